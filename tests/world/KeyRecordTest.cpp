/*
 * Feeds key presses into a World and checks the per-step records they leave in the man-list slots,
 * then how a character reads those records. A record is a letter string `ks` and a bit mask `kp`,
 * both indexed by step, with `klen` as their length. Presses go in as codes looked up in
 * `Global::keys`, so they take the path of a real key event. The clock decides which step a press
 * lands in, and the record must already cover that step. The last test covers building a
 * `Bt_troop` instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Trace.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/WorldFixture.h"

namespace world_test {
namespace {

class KeyRecordTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Global::InitKeys();
    world = std::make_unique<World>(960, 640);
    ManList& p1 = Slot(0);
    p1.exist = true;
    p1.con = 0;
    p1.cid = 0;
    p1.team = 0;
    ManList& enemy = Slot(12);
    enemy.exist = true;
    enemy.team = 1;
    // The records are emptied before they are filled, so that step 0 is the first entry. With the
    // clock not yet moved, the two fills together leave `klen` at 1.
    for (auto& s : Global::manlist) s->ResetKey();
    world->FillKeys0();
    world->FillKeys();
  }
  ManList& Slot(int n) { return *Global::manlist[n]; }
  static uint32_t Code(int key) { return static_cast<uint32_t>(Global::keys[0][key]); }
  void Press(int key) { world->OnKeyDownWithCode(Code(key)); }
  void Release(int key) { world->OnKeyUpWithCode(Code(key)); }
  // One world step's end: the clock moves on and the records grow.
  void NextStep() {
    // The clock has to move before the fill: the record grows to cover the new step, and later
    // presses land there.
    ++world->clock;
    world->FillKeys();
  }
  std::unique_ptr<World> world;
};

TEST_F(KeyRecordTest, TheFirstPressOfAMatchLandsInStepZero) {
  EXPECT_EQ(Slot(0).klen, 1);
  Press(C::_keyA);
  EXPECT_EQ(Slot(0).ks[0], "a");
  EXPECT_EQ(Slot(0).kp[0], C::_kA);
}

TEST_F(KeyRecordTest, PressingAnOppositeDirectionReleasesTheOtherOne) {
  Press(C::_keyR);
  Press(C::_keyL);
  Press(C::_keyU);
  Press(C::_keyD);
  EXPECT_EQ(Slot(0).ks[0], "rlud");
  // The left press clears the bit of right and the down press clears the bit of up, while the
  // letters of the four presses stay in order.
  EXPECT_EQ(Slot(0).kp[0], C::_kL | C::_kD);
}

TEST_F(KeyRecordTest, AHeldKeyGivesItsLetterOnceAndItsBitUntilReleased) {
  Press(C::_keyG);
  Press(C::_keyG);
  EXPECT_EQ(Slot(0).ks[0], "g");
  NextStep();
  NextStep();
  EXPECT_EQ(Slot(0).klen, 3);
  EXPECT_EQ(Slot(0).ks[2], "");
  EXPECT_EQ(Slot(0).kp[2], C::_kG);
  // The key is still held from step 0, so another press adds no letter even in a new step. The
  // release clears the bit, and step 3 starts without it.
  Press(C::_keyG);
  EXPECT_EQ(Slot(0).ks[2], "");
  Release(C::_keyG);
  NextStep();
  EXPECT_EQ(Slot(0).kp[3], 0);
}

TEST_F(KeyRecordTest, PressReleasePressInOneStepGivesTwoLetters) {
  Press(C::_keyJ);
  Release(C::_keyJ);
  Press(C::_keyJ);
  EXPECT_EQ(Slot(0).ks[0], "jj");
  EXPECT_EQ(Slot(0).kp[0], C::_kJ);
}

TEST_F(KeyRecordTest, AStepTakesEightLettersAndRefusesTheNinth) {
  for (int k = 0; k < 9; ++k) {
    Press(C::_keyA);
    Release(C::_keyA);
  }
  EXPECT_EQ(Slot(0).ks[0], "aaaaaaaa");
  // The letter limit holds for special codes too. After the next step the string is empty again,
  // so "J" goes in, but without a held bit.
  world->OnKeyDownWithSpecialCode("A");
  EXPECT_EQ(Slot(0).ks[0], "aaaaaaaa");
  NextStep();
  world->OnKeyDownWithSpecialCode("J");
  EXPECT_EQ(Slot(0).ks[1], "J");
  EXPECT_EQ(Slot(0).kp[1], 0);
}

TEST_F(KeyRecordTest, OnlyPlayerAndTeamZeroSlotsGrowAndUnboundCodesDoNothing) {
  NextStep();
  EXPECT_EQ(Slot(0).klen, 2);
  EXPECT_EQ(Slot(12).klen, 1);
  world->OnKeyDownWithCode(299);
  world->OnKeyDownWithCode(100000);
  EXPECT_EQ(Slot(0).ks[1], "");
}

TEST_F(KeyRecordTest, TheFeedShiftsTheCharactersLettersMirrorAndSteps) {
  auto hero = Hero(*world, 500, 600, 0, 0);
  Slot(0).mlo = hero.get();
  NextStep();
  NextStep();
  Press(C::_keyD);
  Press(C::_keyR);
  Press(C::_keyA);
  EXPECT_TRUE(world->KeySynched());
  EXPECT_EQ(hero->keyS_r, "-------dra");
  EXPECT_EQ(hero->keyS_l, "-------dla");
  EXPECT_TRUE(hero->keyS_changed);
  EXPECT_EQ(hero->keyP, C::_kD | C::_kR | C::_kA);
  EXPECT_TRUE(hero->keyP_changed);
  // The three letters were pressed in step 2, so the last three places hold 2. The seven places
  // without a letter hold "-" and -100.
  const std::array<int, 10> steps{-100, -100, -100, -100, -100, -100, -100, 2, 2, 2};
  EXPECT_EQ(hero->keyL, steps);
}

TEST_F(KeyRecordTest, ClearKeyReleasesTheLocalPlayersHeldKeysFromThenOn) {
  Press(C::_keyR);
  Slot(12).kp[0] = C::_kA;
  world->ClearKey();
  EXPECT_EQ(Slot(0).kp[0], 0);
  EXPECT_EQ(Slot(0).ks[0], "r");
  EXPECT_EQ(Slot(12).kp[0], C::_kA);
}

TEST_F(KeyRecordTest, SceneKeysReachTheLocalSlotsWhoseRecordCoversTheStep) {
  // With con -1 and team 3 the helper does not grow, so at step 1 its record has no entry to write
  // to and must stay as it is.
  ManList& helper = Slot(1);  // a local slot the fill leaves one step long
  helper.exist = true;
  helper.con = -1;
  helper.team = 3;
  world->FillKeys0();
  NextStep();
  ASSERT_EQ(helper.klen, 1);
  world->OnKeyDownWithCode(13);  // outside a scene: nothing
  EXPECT_EQ(Slot(0).ks[1], "");
  world->playingDrama = true;
  for (int k = 0; k < 8; ++k) {
    Press(C::_keyA);
    Release(C::_keyA);
  }
  world->OnKeyDownWithCode(13);
  world->OnKeyDownWithCode(27);
  world->OnKeyDownWithCode(14);
  EXPECT_EQ(Slot(0).ks[1], "aaaaaaaaag");  // no letter limit
  EXPECT_EQ(Slot(0).kp[1], 0);             // and no held bit
  EXPECT_EQ(helper.ks.size(), 1u);
  EXPECT_EQ(helper.ks[0], "");
}

TEST_F(KeyRecordTest, ATroopOfAnUnloadedSpriteIsTracedAndHasNoSprite) {
  std::vector<std::string> lines;
  trace::SetSink([&](const std::string& l) { lines.push_back(l); });
  Bt_troop missing("z_nobody");
  Bt_troop known("hero");
  // The sink captures `lines` by reference, so it is removed before that vector goes out of scope.
  trace::SetSink(nullptr);
  EXPECT_FALSE(missing.spt);
  EXPECT_EQ(lines, std::vector<std::string>{"Error! Spt:'z_nobody' not found."});
  EXPECT_EQ(known.spt, Global::sptHash.at("hero"));
  EXPECT_EQ(known.id, -1);
  EXPECT_EQ(known.num, 0);
  EXPECT_EQ(known.reserved, 0);
}

}  // namespace
}  // namespace world_test
