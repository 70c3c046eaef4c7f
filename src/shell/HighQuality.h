#pragma once
#include "core/Runtime.h"
#include "platform/display/Stage.h"

// Vector art is rasterised at high quality; the stage itself renders low.
struct HighQualityWhile {
  HighQualityWhile() { Runtime::Get().display->GetStage().quality = StageQuality::High; }
  ~HighQualityWhile() { Runtime::Get().display->GetStage().quality = StageQuality::Low; }
  HighQualityWhile(const HighQualityWhile&) = delete;
  HighQualityWhile& operator=(const HighQualityWhile&) = delete;
};
