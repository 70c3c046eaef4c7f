/*
 * Tests how typed letters and held keys become commands. Feed or a direct write fills the
 * histories keyS_r and keyS_l and the arrival steps keyL; SetKeyS then decodes the history for the
 * current facing into keyS and keyS1 to keyS5, while CheckKeySTimeout only expires old commands.
 * Further tests cover used-up letters, riders whose mount shares their keys, and computer
 * characters, whose letters last longer.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"

namespace {

// Expected commands by length: s1 is the last letter, s5 the last five, each in typing order.
struct Commands {
  std::string s1, s2, s3, s4, s5;
};

void ExpectCommands(const ObjH& h, const Commands& c, const std::string& label) {
  EXPECT_EQ(h.keyS1, c.s1) << label;
  EXPECT_EQ(h.keyS2, c.s2) << label;
  EXPECT_EQ(h.keyS3, c.s3) << label;
  EXPECT_EQ(h.keyS4, c.s4) << label;
  EXPECT_EQ(h.keyS5, c.s5) << label;
}

using CharKeys = CharTest;

TEST_F(CharKeys, LettersOfConsecutiveStepsDecodeAsOneCommand) {
  auto h = Make("lucas", 0, 0);
  world->clock = 50;
  Feed(*h, "uj");
  for (const char* letter : {"d", "r", "a"}) {
    // The clock jumps from 50 to 100 for the first letter, then goes to 101 and 102. The "uj" is
    // therefore 52 steps old at the last decode and still shows in the four and five letter
    // commands, which do not expire.
    world->clock = world->clock == 50 ? 100 : world->clock + 1;
    Feed(*h, letter);
    h->SetKeyS();
  }
  ExpectCommands(*h, {"a", "ra", "dra", "jdra", "ujdra"}, "facing right");
  EXPECT_EQ(h->keyS, "-----ujdra");
}

TEST_F(CharKeys, ScreenLeftIsForwardWhileFacingLeft) {
  auto h = Make("lucas", 0, 0);
  h->facing = 1;
  Feed(*h, "l");
  h->SetKeyS();
  EXPECT_EQ(h->keyS_r.back(), 'l');
  EXPECT_EQ(h->keyS_l.back(), 'r');
  EXPECT_EQ(h->keyS1, "r");
  h->facing = 0;  // turning decodes the same letters the other way
  h->SetKeyS();
  EXPECT_EQ(h->keyS1, "l");
}

TEST_F(CharKeys, ATrailingDirectionPressLeavesTheCommandBeforeIt) {
  struct Case {
    std::string history;
    std::string s3, s4;
  };
  // A direction pressed last is skipped so that the command typed before it still reads. In
  // "----ajgdru" the final "u" is passed over and keyS3 is "gdr"; in "---gajgadr" the pair "dr" is
  // passed over, leaving "jga".
  const Case cases[] = {
      {"----ajgdru", "gdr", "jgdr"},  // up or down: letters 6-8
      {"---gajgadr", "jga", "ajga"},  // a diagonal press: letters 5-7
      {"---gajgdal", "gda", "jgda"},  // a plain side press: letters 6-8
      {"---gajgdra", "dra", "gdra"},  // any other letter: letters 7-9
      {"---gajgdr-", "dr-", "gdr-"},  // the filler too
  };
  auto h = Make("lucas", 0, 0);
  // Marks all letters as just arrived, so age cannot empty a command here.
  h->keyL.fill(world->clock);
  for (const Case& c : cases) {
    h->keyS_r = c.history;
    h->SetKeyS();
    EXPECT_EQ(h->keyS3, c.s3) << c.history;
    EXPECT_EQ(h->keyS4, c.s4) << c.history;
    // The five letter command is not shifted; it is the plain tail of the history.
    EXPECT_EQ(h->keyS5, c.history.substr(5)) << c.history;
  }
}

TEST_F(CharKeys, LettersStayFreshForFifteenSteps) {
  struct Case {
    int age;  // steps since the "a"; the "g" came one step before it
    std::string s1, s2;
  };
  // Each letter ages by itself, and a two letter command lives only as long as its older one. At
  // age 14 the "a" is 14 steps old but the "g" is 15, so keyS2 is gone while keyS1 remains. One
  // step later both are gone.
  for (const Case& c : {Case{0, "a", "ga"}, Case{13, "a", "ga"}, Case{14, "a", ""}, Case{15, "", ""}}) {
    // A full decode and the expiry check alone must agree at every age.
    for (bool decode : {true, false}) {
      auto h = Make("lucas", 0, 0);
      world->clock = 200;
      Feed(*h, "g");
      world->clock = 201;
      Feed(*h, "a");
      h->SetKeyS();
      world->clock = 201 + c.age;
      if (decode) {
        h->SetKeyS();
      } else {
        h->CheckKeySTimeout();
      }
      const std::string label = "age " + std::to_string(c.age) + (decode ? " decode" : " expiry");
      // The longer commands keep the last letters whatever their age.
      ExpectCommands(*h, {c.s1, c.s2, "-ga", "--ga", "---ga"}, label);
    }
  }
}

TEST_F(CharKeys, OppositeHeldKeysGiveNoDirection) {
  struct Case {
    int bits;
    bool u, d, l, r;
  };
  // Opposites cancel per axis: up, down and left together still give left. Other key bits, such as
  // attack, do not disturb the directions.
  const Case cases[] = {
      {C::_kU, true, false, false, false},           {C::_kU | C::_kD, false, false, false, false},
      {C::_kL | C::_kR, false, false, false, false}, {C::_kD | C::_kR | C::_kA, false, true, false, true},
      {C::_kU | C::_kD | C::_kL, false, false, true, false},
  };
  auto h = Make("lucas", 0, 0);
  for (const Case& c : cases) {
    h->keyP = c.bits;
    h->SetKeyP();
    EXPECT_EQ(h->pU, c.u) << c.bits;
    EXPECT_EQ(h->pD, c.d) << c.bits;
    EXPECT_EQ(h->pL, c.l) << c.bits;
    EXPECT_EQ(h->pR, c.r) << c.bits;
  }
}

TEST_F(CharKeys, AConsumedCommandLeavesTheFiller) {
  auto h = Make("lucas", 0, 0);
  Feed(*h, "a");
  const auto arrived = h->keyL;
  h->InsertDummyKeyS();
  EXPECT_EQ(h->keyS_r.substr(8), "a-");
  EXPECT_EQ(h->keyS_l.substr(8), "a-");
  EXPECT_TRUE(h->keyS_changed);
  // The filler moves the letters but not the arrival steps, so the last slot still holds the step
  // of the "a" and the filler ages by it.
  EXPECT_EQ(h->keyL, arrived);
  h->SetKeyS();
  EXPECT_EQ(h->keyS1, "-");  // the last real letter is still fresh
  world->clock += 15;
  h->CheckKeySTimeout();
  EXPECT_EQ(h->keyS1, "");
}

TEST_F(CharKeys, AJumpTakesTheJAndLeavesTheAttackPending) {
  auto h = Make("lucas", 0, 0);
  Feed(*h, "ja");
  h->InsertDummyKeyA();
  // The filler takes the place of the "j", second from the end, so "a" stays the newest letter and
  // can still start an attack.
  EXPECT_EQ(h->keyS_r.substr(8), "-a");
  EXPECT_EQ(h->keyS_l.substr(8), "-a");
  h->SetKeyS();
  EXPECT_EQ(h->keyS1, "a");
  EXPECT_EQ(h->keyS2, "-a");
}

TEST_F(CharKeys, ARiddenMountConsumesItsRidersLetters) {
  auto horse = Make("horse", 0, -1);
  auto rider = Make("lucas", 0, 0);
  auto other = Make("horse", 0, -1);
  // rod and rid must point at each other for the mount to act on its rider's letters.
  horse->rod = rider.get();
  rider->rid = horse.get();
  Feed(*rider, "a");
  // Feed has set the flag; clearing it shows that the mount's call sets it again.
  rider->keyS_changed = false;
  const std::string mountOwn = horse->keyS_r;
  horse->InsertDummyKeyS();
  EXPECT_EQ(rider->keyS_r.substr(8), "a-");
  EXPECT_TRUE(rider->keyS_changed);
  EXPECT_EQ(horse->keyS_r, mountOwn);
  EXPECT_FALSE(horse->keyS_changed);
  // A broken link (the rider rides another mount) changes nobody's letters.
  rider->rid = other.get();
  const std::string riderNow = rider->keyS_r;
  horse->InsertDummyKeyA();
  EXPECT_EQ(rider->keyS_r, riderNow);
  EXPECT_EQ(horse->keyS_r, mountOwn);
}

TEST_F(CharKeys, AComputersLettersLastFiftySteps) {
  auto h = Make("lucas", 1, -1);
  h->facing = 1;
  // The two histories are deliberately no mirror images: a flipped "uuuuuuuuur" would also end in
  // "l", so what is checked is that each one shifts by one and keeps its own past.
  h->keyS_r = "uuuuuuuuur";
  h->keyS_l = "uuuuuuuuul";
  const int typed = world->clock;
  h->AiInsertKey("a");
  h->AiPressKey(C::_keyG);
  EXPECT_EQ(h->keyS_l, "uuuuuuuula");  // its own previous letters, not the mirror of keyS_r
  EXPECT_EQ(h->keyS_r, "uuuuuuuura");
  // Letters and the held guard key both last through step typed + 49 and are gone at typed + 50,
  // against fifteen steps for fed letters.
  for (int step = typed; step <= typed + 50; ++step) {
    world->clock = step;
    h->KeyInput();
    const bool kept = step < typed + 50;
    EXPECT_EQ(h->keyS1, kept ? "a" : "") << step;
    EXPECT_EQ(h->keyS2, kept ? "la" : "") << step;
    EXPECT_EQ((h->keyP & C::_kG) != 0, kept) << step;
  }
  // Typing lets go of the guard at once.
  h->AiPressKey(C::_keyG);
  h->AiInsertKey("rr");
  // The guard bit drops inside AiInsertKey itself, before the next KeyInput.
  EXPECT_EQ(h->keyP & C::_kG, 0);
  h->KeyInput();
  EXPECT_EQ(h->keyS2, "ll");  // screen right, read facing left
}

TEST_F(CharKeys, ARiddenMountTakesItsRidersKeysUnlessTheRiderIsHurt) {
  auto horse = Make("horse", 0, -1);
  auto rider = Make("lucas", 0, 0);
  horse->rod = rider.get();
  rider->rid = horse.get();
  rider->keyP = C::_kR;
  rider->pR = true;
  rider->keyS = "--------rr";
  rider->keyS1 = "r";
  rider->keyS2 = "rr";
  rider->keyS5 = "---rr";
  horse->KeyInput();
  EXPECT_TRUE(horse->pR);
  EXPECT_EQ(horse->keyP, C::_kR);
  EXPECT_EQ(horse->keyS, "--------rr");
  EXPECT_EQ(horse->keyS2, "rr");
  EXPECT_EQ(horse->keyS5, "");  // not copied
  // A hurt rider stops steering: the mount's copied directions and letters are emptied, not left
  // at their last values.
  rider->ati = C::_hurt;
  horse->KeyInput();
  EXPECT_FALSE(horse->pR);
  EXPECT_EQ(horse->keyS, "");
  EXPECT_EQ(horse->keyS1, "");
  EXPECT_EQ(horse->keyS2, "");
  // A computer mount with nobody on it drops its own directions and letters.
  horse->rod = nullptr;
  // Stale input of the mount's own; with no rider to copy from, KeyInput must clear it, including
  // keyS5, which riding leaves alone.
  horse->pL = true;
  horse->keyS1 = "a";
  horse->keyS5 = "----a";
  horse->KeyInput();
  EXPECT_FALSE(horse->pL);
  EXPECT_EQ(horse->keyS5, "");
}

}  // namespace
