/*
 * Builds a small battle for the tests and turns World's ambush and hire lists into strings they
 * can compare. SetUp registers the sprites and fixes the random numbers, Stage replaces the world
 * and empties the character slots, and then Fighter and Structure fill that world. Stage must come
 * first, since both work on GamePlay::world. Calling it again starts over, and references obtained
 * before it should not be used any more.
 */
#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "data/StageRow.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/WorldFixture.h"

namespace world_test {

// A readable form of an ambush list: codes as numbers, troops as
// "unit/mount/price".
inline std::vector<std::string> Ambush(int a) {
  std::vector<std::string> out;
  // Codes and troops share one list, so a group reads as its number followed by its troops, such
  // as "7", "z_infantry01/-/50".
  for (const auto& e : World::bt_ambush_troop[static_cast<size_t>(a)]) {
    if (std::holds_alternative<int>(e)) {
      out.push_back(std::to_string(std::get<int>(e)));
    } else {
      const auto& t = *std::get<std::shared_ptr<Bt_troop>>(e);
      out.push_back(t.spt_id + "/" + t.h.value_or("-") + "/" + std::to_string(t.refill_price));
    }
  }
  return out;
}

// The id, mount and price lists run in parallel, one entry of each per slot. The price loses any
// fraction, and "-" stands for no mount.
inline std::vector<std::string> HireList(int a) {
  const size_t k = static_cast<size_t>(a);
  std::vector<std::string> out;
  for (size_t n = 0; n < World::bt_hire_id[k].size(); ++n) {
    out.push_back(World::bt_hire_id[k][n] + "/" + World::bt_hire_h[k][n].value_or("-") + "/" +
                  std::to_string(static_cast<int>(World::bt_hire_price[k][n])));
  }
  return out;
}

class BattleTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* id : {"horse", "horse_monster", "horse_triceratops"}) AddSprite(id, Spt::HORSE);
    for (const char* id : {"z_villager01", "z_dagger01", "z_bandit01", "z_cavalry01", "z_infantry01", "z_archer01",
                           "z_skull", "z_iceman", "z_swordsman01", "z_axeman"}) {
      AddSprite(id);
    }
    Global::lang = "en";
    // Whatever position rp has, a draw gives 0.5, so runs repeat exactly.
    Global::r.assign(100, 0.5);
    Global::rp = 0;
  }

  // A battle stage of `armies` armies: army a starts at key point a, near the
  // left edge for even armies and near the right edge for odd ones.
  void Stage(const std::string& bgId, int armies, const std::vector<std::string>& strings = {}, int act = 0) {
    auto bg = AddBg(bgId, 1500, 700);
    for (int a = 0; a < armies; ++a) {
      Bg_keypoint k;
      // Armies 0 and 2 share x 300 but stand apart in depth, at z 600 and 800.
      k.x = a % 2 == 0 ? 300 : 2700;
      k.z = 600 + 100 * a;
      bg->keypoint.push_back(k);
      Bg_team_ai t;
      t.start_pt = a;
      bg->team_ai.push_back(t);
    }
    StageRow row;
    row.strings = strings;
    row.backgrounds = {bgId};
    row.length = 9;
    Global::playing_act = act;
    Global::playing_mode = C::mode_battle;
    Global::playing_round = 0;
    auto& cell = Global::stage_setting[static_cast<size_t>(act)][C::mode_battle];
    // Row 0 is the one playing_round 0 selects; other rows already in the cell are left alone.
    if (cell.empty()) cell.resize(1);
    cell[0] = row;
    // A fresh set of slots: the last world's characters are gone with it.
    Global::CreateManList();
    // The next Fighter takes slot 0 again.
    GamePlay::manlist_i = 0;
    Global::gamesetup_hero.clear();
    GamePlay::world = std::make_shared<World>(960, 640);
    GamePlay::world->SetBg(bg);
  }

  // Fills the next slot with a character of `sprite` in army `army`.
  ObjH& Fighter(const std::string& sprite, int army, int con = -1) {
    // A sprite the test has already added is kept, with the values it set.
    if (!Global::sptHash.count(sprite)) AddSprite(sprite);
    auto h = GamePlay::world->CreateObjH(sprite, army, con, con, 1000, 700, 0);
    h->bt_team = army;
    ManList& slot = *Global::manlist[static_cast<size_t>(GamePlay::manlist_i++)];
    slot.exist = true;
    // A plain pointer: the world has to keep the character alive for the slot and for the
    // reference returned.
    slot.mlo = h.get();
    slot.team = army;
    slot.con = con;
    slot.cid = 0;
    slot.charid = sprite;
    // Only army 0's characters are entered as chosen heroes.
    if (army == 0) Global::gamesetup_hero.push_back(sprite);
    return *h;
  }

  ObjI& Structure(int type, int army, int x, int z, int dura0, int facing = 0) {
    // The name comes from x, so a structure at 200 is "s200".
    auto i = Place(*GamePlay::world, std::make_shared<ItemProbe>("s" + std::to_string(x), GamePlay::world.get()), x, z);
    i->ite_type = type;
    i->bt_team = army;
    // All three are equal, so it starts undamaged; a test weakens it by lowering dura alone.
    i->dura0 = i->dura = i->duraFull = dura0;
    i->facing = facing;
    return *i;
  }
};

}  // namespace world_test
