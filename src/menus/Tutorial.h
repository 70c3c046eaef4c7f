#pragma once

// Widget ids of the tutorial pages: the block from 20000 up is theirs, so
// clearing it never touches the match's widgets beneath a set opened in a fight.
struct TutorialPage {
  static constexpr int kFirstId = 20000;
  static constexpr int kBackdropId = 20000;
  static constexpr int kNextId = 20002;
  static constexpr int kPrevId = 20003;
  static constexpr int kCrossOrForwardId = 20004;
  static constexpr int kPictureId = 20100;
  static constexpr int kCounterId = 20101;
  static constexpr int kCaptionId = 20103;
  // The width the lesson pictures are drawn for.
  static constexpr double kPictureWidth = 1136;
};
