// Sprite files, read with the pack's global data and reference sprite in place.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzPack.h"
#include "data/Global.h"
#include "sprite/Spt.h"

namespace {
decltype(Global::spt) base_spt;
decltype(Global::sptHash) base_hash;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  const auto& files = fuzzpack::DataFiles();
  Global::LoadGlobalDatFromCompressedBytes(files.at("global.dat"));
  Spt::LoadFromCompressedBytes(files.at("spt_data/model0.spt"), "spt_data/model0.spt");
  base_spt = Global::spt;
  base_hash = Global::sptHash;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzpack::Refusing([&] { Spt::LoadFromCompressedBytes(std::span<const uint8_t>(data, size), "spt_data/fuzz.spt"); });
  // Each input meets the registries as they were.
  Global::spt = base_spt;
  Global::sptHash = base_hash;
  return 0;
}
