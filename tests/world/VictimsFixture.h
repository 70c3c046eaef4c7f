#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Attack.h"
#include "sprite/Frame.h"
#include "world/World.h"
#include "world/WorldFixture.h"

namespace world_test {

// One hit at a time on one-frame sprites: `attack` is the hit's attack, the
// current hit of `w` is set by Hit, and the shared effects are frames 1..9 of
// "global" (hit spark 1, guard spark 2). Texts are English.
class VictimsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Global::lang = "en";
    auto global = AddSprite("global");
    for (int k = 1; k < 10; ++k) {
      auto fr = std::make_shared<Frame>(*global->frame[0]);
      fr->index = k;
      global->frame.push_back(fr);
    }
    World::hitF = 1;
    World::guardF = 2;
    G::sfx_on = true;
    w.clock = 100;
    attack.hp = 30;
    attack.fall = 60;
    attack.type = World::sfxTypeFist;
    w.right = 10000;
    w.boty2 = 1400;
  }

  // A character of sprite `sprite` on `team`, in army `army` of a battle.
  std::shared_ptr<ObjH> Char(int team, int con = -1, double x = 1000, const std::string& sprite = "hero") {
    auto h = w.CreateObjH(sprite, team, con, -1, static_cast<int>(x), 600, 0);
    h->hp = h->mHp = 1000;
    h->bt_team = team;
    h->aTeam = team;
    return h;
  }
  std::shared_ptr<ObjI> Item(int type, int army, int dura = 1000, double x = 5000, double z = 600) {
    auto s = std::make_shared<ObjI>(std::to_string(++items), &w, Global::sptHash.at("hero"));
    s->type = Spt::ITEM;
    s->ite_type = type;
    s->bt_team = army;
    s->team = s->aTeam = army;
    s->dura = s->dura0 = dura;
    s->mapC = type >= C::_itemType_castle ? 1 : -1;
    w.objOwned.push_back(s);
    return Place(w, s, x, z);
  }
  // The current hit of `attacker` on `victim` as the resolution leaves it for
  // the reactions; hx 0 makes no spark on items.
  void Set(Obj& attacker, Obj& victim, double guard = 0, int hx = 0) {
    w.attacker = &attacker;
    w.victim = &victim;
    w.a1 = &attack;
    w.a2 = clash ? &clashAttack : nullptr;
    w.ainfo = AttackingInfo(0, &victim, 0, 0, hx, 600, -100);
    w.victimG = guard;
    w.sfxType = guard != 0 ? victim.sfxGuard : attack.type;
    w.vhdr = victim.hdr;
    w.vrid = victim.rid;
    w.vcau = victim.cau;
  }
  void HitItem(Obj& attacker, Obj& victim) {
    Set(attacker, victim);
    w.AttackItemVictim();
  }
  int Effects(int frame) const {
    int n = 0;
    for (const auto* list : {&w.objT, &w.objZ}) {
      for (const auto& o : *list) {
        auto* e = dynamic_cast<ObjE*>(o.get());
        if (e && e->startFi == frame) ++n;
      }
    }
    return n;
  }
  bool Queued(int sfx) const {
    for (int id : w.sfxToPlayI) {
      if (id == sfx) return true;
    }
    return false;
  }
  // The last battle-log line without its colour spans.
  static std::string LastLog() {
    if (G::gameLogs.empty()) return "";
    std::string out;
    bool tag = false;
    for (char c : G::gameLogs.back()) {
      if (c == '<') {
        tag = true;
      } else if (c == '>') {
        tag = false;
      } else if (!tag) {
        out += c;
      }
    }
    return out;
  }

  World w;
  Attack attack;
  Attack clashAttack;
  bool clash = false;
  int items = 0;
};

}  // namespace world_test
