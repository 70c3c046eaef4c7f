#pragma once
// Private to the SDL backend.
#include "platform/api/Display.h"
#include "platform/display/Stage.h"

// The window's stage and frame rate. A desktop window does not turn: the
// orientation asked for is remembered and reported, the window stays as it is.
class SdlDisplay : public Display {
 public:
  SdlDisplay(int width, int height) : stage_(width, height) {}
  Stage& GetStage() override { return stage_; }
  void SetFrameRate(double fps) override;
  double FrameRate() const override { return fps_; }
  Orientation CurrentOrientation() const override { return orientation_; }
  void RequestOrientation(Orientation o) override { orientation_ = o; }

 private:
  Stage stage_;
  double fps_ = 30.303;
  Orientation orientation_ = Orientation::Landscape;
};
