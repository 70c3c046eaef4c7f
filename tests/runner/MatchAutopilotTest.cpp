#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runner/MatchAutopilot.h"
#include "support/PackSprites.h"
#include "world/World.h"

namespace {

constexpr int64_t kTick = 100;

// A field of 0..3000 with the player's lucas at (1500, 600) facing right; each
// case adds what it needs and reads the keys of one tick.
class MatchAutopilotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::platform = &platform.Bundle();
    pack_sprites::Install();
  }
  void TearDown() override {
    Clear();
    Runtime::platform = nullptr;
  }

  // A new field with only the player on it.
  void NewField() {
    Clear();
    world = std::make_shared<World>();
    world->left = 0;
    world->right = 3000;
    world->topy2 = 400;
    world->boty2 = 1000;
    me = Add("lucas", 0, 0, 1500, 600, 0);
  }
  void Clear() {
    me.reset();
    if (world) world->ReleaseAll();
    world.reset();
  }

  std::shared_ptr<ObjH> Add(const std::string& sprite, int team, int con, int x, int z, int facing) {
    auto h = world->CreateObjH(sprite, team, con, -1, x, z, facing);
    EXPECT_TRUE(h) << sprite;
    return h;
  }
  // A foe that faces the player, swinging when `swings`.
  std::shared_ptr<ObjH> Foe(int x, int z, bool swings = false) {
    auto h = Add("z_bandit01", 1, -1, x, z, x > me->x ? 1 : 0);
    if (swings) h->SetA(C::_nor, C::_attack, C::_attack1);
    return h;
  }

  // The lines of the key events of one tick.
  std::vector<std::string> Keys(MatchAutopilot& pilot, int64_t t = kTick) {
    std::vector<MatchKeyEvent> events;
    pilot.Play(*world, me.get(), false, t, events);
    std::vector<std::string> lines;
    for (const auto& e : events) lines.push_back(e.Line());
    return lines;
  }

  HeadlessPlatform platform;
  std::shared_ptr<World> world;
  std::shared_ptr<ObjH> me;
};

// Otherwise, with a foe in reach, it strikes: a special move's attack letter or an attack.
bool Strikes(const std::vector<std::string>& keys) {
  return std::find(keys.begin(), keys.end(), "100 special A") != keys.end() ||
         std::find(keys.begin(), keys.end(), "100 press a") != keys.end();
}

TEST_F(MatchAutopilotTest, ItGuardsALoneSwingAndAShotButFightsAPack) {
  struct Case {
    const char* label;
    std::function<void()> field;
    bool guards;
  };
  const std::vector<Case> cases = {
      {"a lone foe swinging at it", [this] { Foe(1650, 600, true); }, true},
      {"a shot flying at it",
       [this] {
         auto shot = world->CreateObjI("blast_energy", 1, -1, 1800, 0, 600, 1);
         ASSERT_TRUE(shot);
         shot->aTeam = 1;
         shot->vx = -24;
       },
       true},
      {"two foes swinging",
       [this] {
         Foe(1650, 600, true);
         Foe(1750, 600, true);
       },
       false},
      {"a foe swinging while facing away",
       [this] {
         auto foe = Foe(1650, 600, true);
         foe->facing = 0;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewField();
    c.field();
    MatchAutopilot pilot(1);
    const auto keys = Keys(pilot);
    if (c.guards) {
      EXPECT_EQ(keys, std::vector<std::string>{"100 press g"});
    } else {
      EXPECT_TRUE(Strikes(keys)) << ::testing::PrintToString(keys);
    }
  }
}

TEST_F(MatchAutopilotTest, FoesOnBothSidesMakeItLeapOverTheFewerWhenThereIsRoom) {
  struct Case {
    const char* label;
    int meX;
    std::vector<int> foes;  // their x, all in its line
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"one left, two right", 1500, {1300, 1700, 1750}, {"100 press l", "100 press j"}},
      {"two left, one right", 1500, {1300, 1250, 1700}, {"100 press r", "100 press j"}},
      // One each: over the nearer.
      {"one each, the right one nearer", 1500, {1300, 1650}, {"100 press r", "100 press j"}},
      // Over the left it would land beyond the bound.
      {"one left, two right, the bound behind", 200, {100, 400, 450}, {}},
      // The fewer stand too far to leap over.
      {"one left far, two right", 1500, {1200, 1700, 1750}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewField();
    me->x = c.meX;
    for (int x : c.foes) Foe(x, 600);
    MatchAutopilot pilot(1);
    const auto keys = Keys(pilot);
    if (c.keys.empty()) {
      EXPECT_TRUE(std::find(keys.begin(), keys.end(), "100 press j") == keys.end()) << ::testing::PrintToString(keys);
    } else {
      EXPECT_EQ(keys, c.keys);
    }
    // A leap holds its side for its whole length: the jump is let go, nothing else.
    if (!c.keys.empty()) {
      EXPECT_EQ(Keys(pilot, kTick + 1), std::vector<std::string>{"101 release j"});
    }
  }
}

// A health potion lies right and down of it at (2000, 700), a team-mate left
// and up at (1000, 500).
TEST_F(MatchAutopilotTest, ItWalksToAPotionThatHelpsElseToAKneelingHirelingWhenNoFoeIsNear) {
  enum class Goes { ToPotion, ToHireling, Elsewhere };
  struct Case {
    const char* label;
    const char* potion;  // or none
    double hpShare, mpShare;
    int mate;  // 0 none, 1 a hireling on its knees, 2 one standing, 3 a scene's actor on its knees
    int foeX;  // 0 none
    Goes goes;
  };
  const Case cases[] = {
      {"hurt, a health potion", "potion_red", 0.5, 1, 0, 0, Goes::ToPotion},
      {"unhurt, a health potion", "potion_red", 0.9, 1, 0, 0, Goes::Elsewhere},
      {"short of mana, a mana potion", "potion_blue", 1, 0.2, 0, 0, Goes::ToPotion},
      {"full of mana, a mana potion", "potion_blue", 1, 0.9, 0, 0, Goes::Elsewhere},
      {"hurt, a health potion, a foe near", "potion_red", 0.5, 1, 0, 1700, Goes::Elsewhere},
      {"hurt, a health potion, a foe far", "potion_red", 0.5, 1, 0, 2900, Goes::ToPotion},
      {"a hireling", nullptr, 1, 1, 1, 0, Goes::ToHireling},
      {"a hireling, a foe far", nullptr, 1, 1, 1, 2900, Goes::ToHireling},
      {"a hireling, a foe near", nullptr, 1, 1, 1, 1700, Goes::Elsewhere},
      {"hurt, a health potion and a hireling", "potion_red", 0.5, 1, 1, 0, Goes::ToPotion},
      {"unhurt, a health potion and a hireling", "potion_red", 0.9, 1, 1, 0, Goes::ToHireling},
      {"a team-mate standing", nullptr, 1, 1, 2, 0, Goes::Elsewhere},
      {"a scene's actor kneeling", nullptr, 1, 1, 3, 0, Goes::Elsewhere},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewField();
    if (c.potion) {
      ASSERT_TRUE(world->CreateObjI(c.potion, -1, -1, 2000, 0, 700));
    }
    if (c.mate) {
      auto mate = Add("z_villager01", 0, c.mate == 3 ? -2 : -1, 1000, 500, 0);
      if (c.mate != 2) mate->SetA(C::_nor, C::_basic, C::_kneel);
    }
    me->hp = me->mHp * c.hpShare;
    me->mp = me->mMp * c.mpShare;
    if (c.foeX) Foe(c.foeX, 600);
    MatchAutopilot pilot(1);
    const auto keys = Keys(pilot);
    const std::vector<std::string> toPotion = {"100 press r", "100 press d"}, toMate = {"100 press l", "100 press u"};
    EXPECT_EQ(keys == toPotion, c.goes == Goes::ToPotion) << ::testing::PrintToString(keys);
    EXPECT_EQ(keys == toMate, c.goes == Goes::ToHireling) << ::testing::PrintToString(keys);
  }
}

// vivian's moves: ball "grA" (60 mana), supersword "guA" (100), heal "gdA" (250).
TEST_F(MatchAutopilotTest, AHealerHealsOnlyWhenHurt) {
  struct Case {
    double hpShare;
    const char* typed;  // the depth key of the move it types
  };
  const Case cases[] = {{0.5, "100 press d"}, {0.9, "100 press u"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hpShare);
    NewField();
    me = Add("vivian", 0, 0, 1500, 600, 0);
    me->hp = me->mHp * c.hpShare;
    me->mp = 300;
    me->mMp = 300;
    Foe(1650, 600);
    MatchAutopilot pilot(1);
    const auto keys = Keys(pilot);
    EXPECT_TRUE(Strikes(keys)) << ::testing::PrintToString(keys);
    EXPECT_NE(std::find(keys.begin(), keys.end(), c.typed), keys.end()) << ::testing::PrintToString(keys);
  }
}

}  // namespace
