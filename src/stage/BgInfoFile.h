#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/Bg.h"

// The stage file "bgi_data/bg0.bgi": one record holding every stage. Unlike the
// other data files it has no counts, only the magic and that one record.
struct BgInfoFile {
  std::vector<std::shared_ptr<Bg>> bg;

  static std::shared_ptr<BgInfoFile> LoadFromCompressedBytes(const std::vector<uint8_t>& bytes, const std::string& path);
  static void RegisterRequiredClasses();
  static void ReGenObs(BgInfoFile* file);
  static void ReallocateLayersToGroup(BgInfoFile* file);
  // The writer beside the reader, for the data pack and the tests. `amf3` picks
  // the "BgO" form; otherwise records travel as AMF0 under "Bg".
  static std::vector<uint8_t> SaveToCompressedBytes(const BgInfoFile& file, bool amf3);
};
