#pragma once
#include <cstdint>
#include <optional>

#include "platform/api/Display.h"
#include "platform/display/Stage.h"
#include "platform/headless/HeadlessInput.h"

// The stage without a window. A device turn is simulated by TurnDevice: the
// game hears OrientationChanging, may cancel it, and otherwise the turn takes
// effect at the next frame (a turn between landscape and portrait swaps the
// stage's sides and brings a Resize event).
class HeadlessDisplay : public Display {
 public:
  HeadlessDisplay(int width, int height, HeadlessInput& input) : stage_(width, height), input_(input) {}

  Stage& GetStage() override { return stage_; }
  void SetFrameRate(double fps) override;
  double FrameRate() const override { return fps_; }
  Orientation CurrentOrientation() const override { return orientation_; }
  void RequestOrientation(Orientation o) override;
  void CancelOrientationChange() override { pending_.reset(); }

  void TurnDevice(Orientation o);
  // The runner's frame bounds: a turn nobody cancelled takes effect at the
  // start of the frame after the one that heard of it.
  void BeginFrame(int64_t frame);
  void EndFrame(int64_t frame) { next_delivery_ = frame + 1; }
  // Milliseconds one frame lasts at the current rate.
  double FrameDurationMs() const { return 1000.0 / fps_; }

 private:
  void SetOrientation(Orientation o);
  Stage stage_;
  HeadlessInput& input_;
  double fps_ = 30.303;
  Orientation orientation_ = Orientation::Landscape;
  std::optional<Orientation> pending_;
  int64_t pending_frame_ = 0;  // the frame whose events carry the turn
  int64_t next_delivery_ = 0;
};
