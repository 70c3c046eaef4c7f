#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/Pack.h"
#include "stage/Bg.h"

// The stage file "bgi_data/bg0.bgi" and the background pictures it names,
// carried in "lmi_data/bg.lmi".
namespace content {

// Every background id that the catalogue, the snapshots and the stories name.
std::vector<std::string> BackgroundIds();
std::shared_ptr<Bg> BuildStage(const std::string& id);
void WriteStages(const FileSink& out);
// A preview of a background (its layers as the stage shows them).
std::shared_ptr<Bitmap> StagePreview(const std::string& id, int w, int h);

}  // namespace content
