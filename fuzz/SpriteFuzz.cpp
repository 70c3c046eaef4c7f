// Sprite files, read with the pack's global data and reference sprite in place.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzPack.h"
#include "content/CharacterSprites.h"
#include "content/GlobalData.h"
#include "content/Looks.h"
#include "data/Global.h"
#include "sprite/SptFileWriter.h"
#include "sprite/Spt.h"

namespace {
decltype(Global::spt) base_spt;
decltype(Global::sptHash) base_hash;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzpack::Quiet();
  // Only the two files a sprite reads against: generating the whole pack
  // under the sanitizers takes minutes and leaves gigabytes resident.
  const auto global_dat = Global::SaveGlobalDatToCompressedBytes(content::PackAttacks(), content::PackPoints());
  const auto model = WriteSptFile(*content::BuildCharacterSprite(*content::FindCharacter("model0")), RecordForm::Amf3);
  Global::Reset();
  Global::LoadGlobalDatFromCompressedBytes(global_dat);
  Spt::LoadFromCompressedBytes(model, "spt_data/model0.spt");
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
