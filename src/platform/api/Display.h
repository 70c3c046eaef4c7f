#pragma once
#include "platform/api/Input.h"

class Stage;

// The window or screen the stage is shown in.
class Display {
 public:
  virtual ~Display() = default;
  virtual Stage& GetStage() = 0;
  virtual void SetFrameRate(double fps) = 0;
  virtual double FrameRate() const = 0;
  virtual Orientation CurrentOrientation() const = 0;
  virtual void RequestOrientation(Orientation o) = 0;
  // Called by the handler of an OrientationChanging event to keep the current
  // orientation; the change is applied at the next frame unless cancelled.
  virtual void CancelOrientationChange() {}
};
