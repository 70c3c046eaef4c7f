#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/Platform.h"
#include "platform/display/Stage.h"

// The scene shown until the game's own shell runs: bitmaps turning, fading
// and blending additively, a line of English and one of traditional Chinese,
// all moved by the frame count, and a marker that follows the pointer.
class DemoScene {
 public:
  explicit DemoScene(Stage& stage);
  void Frame(Platform& platform, int64_t frame);

 private:
  void Layout();

  Stage& stage_;
  std::shared_ptr<DisplayNode> backdrop_;
  std::shared_ptr<DisplayNode> spinner_;
  std::shared_ptr<DisplayNode> fader_;
  std::vector<std::shared_ptr<DisplayNode>> glows_;
  std::shared_ptr<DisplayNode> english_;
  std::shared_ptr<DisplayNode> chinese_;
  std::shared_ptr<DisplayNode> marker_;
  double pointer_x_ = -100, pointer_y_ = -100;
  bool pressed_ = false;
};
