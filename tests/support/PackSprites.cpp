/*
 * Gives object tests a loaded sprite state at low cost. Read parses the pack on its first call and
 * keeps the results in a static snapshot; Install copies that snapshot back into Global after a
 * reset and rebuilds the lookup tables derived from it.
 */
#include "support/PackSprites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "shell/GameStatics.h"
#include "sprite/Spt.h"
#include "support/PackFiles.h"
#include "support/PackLoad.h"

namespace pack_sprites {
namespace {

// Holds shared pointers, so each Install hands out the same sprite objects and not fresh copies.
struct Snapshot {
  std::vector<std::shared_ptr<Attack>> attack;
  std::vector<std::shared_ptr<PtWithName>> pt;
  std::unordered_map<std::string, std::shared_ptr<Spt>> sptHash;
  std::unordered_map<std::string, LoadSlot<Spt>> spt;
};

const Snapshot& Read() {
  static const Snapshot snapshot = [] {
    ResetGameStatics();
    std::vector<std::string> failed;
    trace::SetSink([](const std::string&) {});
    try {
      Global::LoadGlobalDatFromCompressedBytes(ReadPackFile("global.dat"));
      for (const std::string& id : PackSpriteOrder()) {
        const std::string path = "spt_data/" + id + ".spt";
        Global::SptFilesToLoad_push(id);
        Spt::LoadFromCompressedBytes(ReadPackFile(path), path);
      }
      Global::AfterSptLoaded();
    } catch (const std::exception& e) {
      failed.push_back(e.what());
    }
    trace::SetSink(nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failed.empty()) << failed.front();
    return Snapshot{Global::attack, Global::pt, Global::sptHash, Global::spt};
  }();
  return snapshot;
}

}  // namespace

void Install() {
  // Must come before the reset: the first call fills Global itself while reading, and the reset
  // then clears that away.
  const Snapshot& s = Read();
  ResetGameStatics();
  Global::attack = s.attack;
  Global::pt = s.pt;
  trace::SetSink([](const std::string&) {});
  Global::GenerateAttackHash();
  Global::GeneratePtHash();
  trace::SetSink(nullptr);
  Global::globalDatLoaded = true;
  Global::sptHash = s.sptHash;
  Global::spt = s.spt;
  Global::GenerateIteHash();
  Spt::globalSpt = Global::sptHash["global"];
  Spt::itemSpt = Global::sptHash["item"];
  for (auto& [id, sprite] : Global::sptHash) {
    // The caches sit in the shared sprite objects and so outlive a registry reset.
    if (sprite) sprite->ClearBitmapCache();
  }
}

}  // namespace pack_sprites
