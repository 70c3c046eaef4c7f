/*
 * Checks what an ObjH takes from its sprite, team and match mode when built, and what SetLevel,
 * SetApp and Reset change later. Objects come from Make, which looks the sprite up in
 * Global::sptHash; none of them is stepped here. Sprites are held by shared pointers, so
 * appearance lists reached through one object are the same lists for another object of that
 * sprite. Mode flags have to be set before Make, since construction reads them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ObjectsFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"

namespace {

class ObjHSetUp : public ObjectsTest {
 protected:
  std::shared_ptr<ObjH> Make(const std::string& id, int team = 1) {
    return std::make_shared<ObjH>("1", world.get(), Global::sptHash.at(id), "com", team);
  }
};

TEST_F(ObjHSetUp, CarryingNeedsThePickedItemActionOfTheHeavyGroup) {
  EXPECT_TRUE(Make("lucas")->heavyAg);
  // The same sprite with its heavy group lacking the picked-item action.
  auto spt = std::make_shared<Spt>(*Global::sptHash.at("lucas"));
  // The sprite and then the group are copied before the entry is nulled, as editing through the
  // shared pointer would change the group for its other holders.
  auto heavy = std::make_shared<ActionGroup>(*spt->actionGroup[C::_hea]);
  heavy->action[C::_basic][C::_picked_item] = nullptr;
  spt->actionGroup[C::_hea] = heavy;
  ObjH h("1", world.get(), spt);
  EXPECT_EQ(h.heavyAg, nullptr);
  EXPECT_EQ(h.normalAg, spt->actionGroup[C::_nor]);
  EXPECT_TRUE(h.have_fall_action);
}

TEST_F(ObjHSetUp, AMountHasTwoLivesInABattleAndThreeElsewhere) {
  for (bool battle : {true, false}) {
    Global::battleMode = battle;
    auto horse = Make("horse");
    EXPECT_TRUE(horse->wasHorse);
    EXPECT_EQ(horse->horseLife, battle ? 2 : 3);
    EXPECT_EQ(horse->type, Spt::HORSE);
  }
  EXPECT_FALSE(Make("lucas")->wasHorse);
  EXPECT_EQ(Make("lucas")->horseLife, 0);
}

TEST_F(ObjHSetUp, RangedSpritesGetTheRangedComputerPair) {
  struct Case {
    std::string id;
    bool ranged;
  };
  for (const Case& c : {Case{"z_dagger01", true}, Case{"shawn", true}, Case{"z_archer01", true},
                        Case{"z_woman01", true}, Case{"z_bandit01", false}, Case{"lucas", false}}) {
    auto h = Make(c.id);
    EXPECT_EQ(h->rn, c.ranged) << c.id;
    EXPECT_EQ(h->AiApproach, c.ranged ? &ObjH::AiApproachRange : &ObjH::AiApproachMelee) << c.id;
    EXPECT_EQ(h->AiAttack, c.ranged ? &ObjH::AiAttackRange : &ObjH::AiAttackMelee) << c.id;
  }
}

TEST_F(ObjHSetUp, LevelsBelowOneCountAsOne) {
  auto h = Make("z_bandit01");
  h->SetLevel(0);
  EXPECT_EQ(h->lv, 1);
  const double base = Global::sptHash.at("z_bandit01")->mHp;
  EXPECT_EQ(h->mHp, std::floor(base * 1.2));  // level 1: the base times hp_mult
  h->SetLevel(7.5);
  EXPECT_EQ(h->lv, 7.5);
  // Growth counts from level 1, so level 7.5 has the exponent 7.5 - 1 = 6.5; the fraction of the
  // level is kept and only the final health is cut down.
  EXPECT_EQ(h->mHp, std::floor(base * std::pow(1.177502, 6.5) * 1.2));
}

TEST_F(ObjHSetUp, AppearanceListsLiveInTheSpriteAndAreShared) {
  auto spt = Global::sptHash.at("z_bandit01");
  auto first = Make("z_bandit01", 0);
  EXPECT_EQ(first->app, "a");  // team-coloured soldier of team 0
  first->SetApp("b");
  auto second = Make("z_bandit01", 1);
  // This letter comes from team 1, not from the SetApp call on the first object; the two objects
  // reach the same list by different ways.
  EXPECT_EQ(second->app, "b");
  EXPECT_EQ(&second->rPA(), &spt->renderedPic.at("b"));
  EXPECT_EQ(&first->rPA(), &second->rPA());
  EXPECT_EQ(&first->rPA_2H(), &spt->renderedPic_2H.at("b"));
  // The sprite's caches are replaced between matches; the lists follow.
  spt->ClearBitmapCache();
  // rPA has to find the list anew after the clearing: a reference kept from before would not
  // follow the replacement.
  EXPECT_TRUE(first->rPA().empty());
  EXPECT_EQ(&first->rPA(), &spt->renderedPic.at("b"));
}

TEST_F(ObjHSetUp, ConstructionAppliesTheSpriteWithTheTeamInPlace) {
  auto h = Make("z_bandit01", 2);
  auto spt = Global::sptHash.at("z_bandit01");
  EXPECT_EQ(h->app, "c");
  EXPECT_EQ(h->aOwner, h.get());
  EXPECT_EQ(h->sfxHurt, spt->sfxHurt);
  EXPECT_EQ(h->sfxGuard, spt->guardSfx);
  EXPECT_EQ(h->keyS, "----------");
  EXPECT_EQ(h->keyL[9], -100);
  EXPECT_EQ(h->gos, -1);
  // The handler table is filled at construction; data-defined actions have no row.
  EXPECT_EQ(h->funcs[C::_basic][C::_stand], &ObjH::A_stand);
  EXPECT_EQ(h->funcs[C::_attack][C::_rotate], &ObjH::A_rotate);
  EXPECT_EQ(h->funcs[C::_hurt][C::_fall4], &ObjH::A_fall1_4);
  EXPECT_TRUE(h->funcs[C::_custom].empty());
}

TEST_F(ObjHSetUp, ResetClearsThePerLifeState) {
  auto h = Make("z_bandit01");
  auto other = Make("lucas");
  // Each field gets a value unlike the one expected after Reset, so a field that Reset skips fails
  // its check.
  h->tg = other.get();
  h->dieCounter = 151;
  h->die = true;
  h->keyS = "---rrjj-aa";
  h->keyL[9] = 40;
  h->goAI = ObjH::cmd_FreeMove;
  h->aOwner = other.get();
  h->bt_team = 2;
  h->half_i = 1;
  h->Reset();
  EXPECT_EQ(h->tg, nullptr);
  EXPECT_EQ(h->dieCounter, 0);
  EXPECT_FALSE(h->die);
  EXPECT_EQ(h->keyS, "----------");
  EXPECT_EQ(h->keyL[9], -100);
  EXPECT_EQ(h->goAI, ObjH::cmd_KeepClose);
  EXPECT_EQ(h->aOwner, h.get());
  EXPECT_EQ(h->bt_team, -1);
  EXPECT_EQ(h->half_i, 2);
}

}  // namespace
