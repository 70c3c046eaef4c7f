/*
 * Loads the full pack outside a match and records what went wrong instead of stopping.
 * LoadWholePack resets the statics, reads global data, derives the sprite order from it, then runs
 * the sprite and limb steps in turn. Each read passes through Guarded, while a trace sink collects
 * the messages. DecodeQueuedPictures is a separate step that works on the picture list left in
 * Global.
 */
#include "support/PackLoad.h"

#include <algorithm>
#include <exception>
#include <set>

#include "support/PackFiles.h"
#include "content/Pack.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "shell/GameStatics.h"
#include "sprite/LimbInfoFile.h"
#include "sprite/Spt.h"

namespace {

// References first: a sprite borrows poses only from sprites already registered.
void Visit(const std::string& id, std::set<std::string>& seen, std::vector<std::string>& order) {
  // Marked before its references are visited, so a cycle ends: if A lists B and B lists A,
  // starting at A gives the order B, A.
  if (!seen.insert(id).second) return;
  auto row = Global::SptRefList.find(id);
  if (row != Global::SptRefList.end() && row->second) {
    for (const std::string& ref : *row->second) Visit(ref, seen, order);
  }
  order.push_back(id);
}

}  // namespace

std::vector<std::string> PackSpriteOrder() {
  std::vector<std::string> ids;
  for (const auto& [key, list] : Global::SptRefList)
    if (key.find('/') == std::string::npos) ids.push_back(key);
  // Sorting makes the result independent of the table's own iteration order.
  std::sort(ids.begin(), ids.end());
  std::set<std::string> seen;
  std::vector<std::string> order;
  // Item pieces name actions of "global", so it comes first as in a match.
  Visit("global", seen, order);
  for (const std::string& id : ids) Visit(id, seen, order);
  return order;
}

namespace {

template <class Read>
void Guarded(PackLoad& out, const std::string& path, Read read) {
  // A file that is missing or fails to parse adds one entry to `errors`, and the load carries on
  // with the next file.
  try {
    read(ReadPackFile(path));
  } catch (const std::exception& e) {
    out.errors.push_back(path + ": " + e.what());
  }
}

}  // namespace

PackLoad LoadWholePack() {
  ResetGameStatics();
  PackLoad out;
  trace::SetSink([&out](const std::string& line) { out.traced.push_back(line); });

  Guarded(out, "global.dat", [](const std::vector<uint8_t>& b) { Global::LoadGlobalDatFromCompressedBytes(b); });
  // The order comes from SptRefList, so global.dat has to be read first.
  out.spriteOrder = PackSpriteOrder();
  for (const std::string& id : out.spriteOrder) {
    const std::string path = "spt_data/" + id + ".spt";
    Global::SptFilesToLoad_push(id);
    Guarded(out, path, [&path](const std::vector<uint8_t>& b) { Spt::LoadFromCompressedBytes(b, path); });
  }
  Global::AfterSptLoaded();
  for (const std::string& path : content::LimbFilePaths()) {
    Guarded(out, path, [&path](const std::vector<uint8_t>& b) { LimbInfoFile::LoadFromCompressedBytes(b, path); });
  }
  Global::AfterLmiLoaded();
  // The sink refers to the local `out`, so it must be removed before the function returns.
  trace::SetSink(nullptr);
  return out;
}

void DecodeQueuedPictures() {
  for (const auto& [path, same] : Global::bmpFilesToLoad) Global::LoadBitmapData(path);
  Global::RunPngDecodes();
}
