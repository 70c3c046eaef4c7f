/*
 * Keeps the frame rate and changes the orientation, at once when the game requests it and a frame
 * later when the device is turned. Both ways end in SetOrientation, which resizes the stage only
 * when portrait and landscape swap.
 */
#include "platform/headless/HeadlessDisplay.h"

#include <string>

#include "platform/api/Trace.h"
#include "platform/headless/FrameRate.h"

namespace {
bool IsPortrait(Orientation o) { return o == Orientation::Portrait || o == Orientation::PortraitUpsideDown; }
}  // namespace

void HeadlessDisplay::SetFrameRate(double fps) {
  double accepted = AcceptFrameRate(fps, fps_);
  if (accepted != fps) trace::Write("display: frame rate " + std::to_string(fps) + " refused or clamped");
  fps_ = accepted;
}

void HeadlessDisplay::RequestOrientation(Orientation o) {
  pending_.reset();
  SetOrientation(o);
}

void HeadlessDisplay::TurnDevice(Orientation o) {
  pending_ = o;
  // A turn during frame 5 stores 5 here: BeginFrame(5) would leave it pending and BeginFrame(6)
  // applies it, so the game has frame 5 to cancel.
  pending_frame_ = next_delivery_;
  InputEvent e{InputEventKind::OrientationChanging};
  e.orientation = o;
  input_.Push(e);
}

void HeadlessDisplay::BeginFrame(int64_t frame) {
  next_delivery_ = frame;
  if (!pending_ || pending_frame_ >= frame) return;
  Orientation o = *pending_;
  pending_.reset();
  SetOrientation(o);
}

void HeadlessDisplay::SetOrientation(Orientation o) {
  bool was_portrait = IsPortrait(orientation_);
  orientation_ = o;
  if (was_portrait == IsPortrait(o)) return;
  stage_.SetSize(stage_.Height(), stage_.Width());
  input_.Push(InputEvent{InputEventKind::Resize});
}
