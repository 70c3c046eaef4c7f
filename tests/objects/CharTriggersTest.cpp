/*
 * Writes key letters and held sides straight into a character's fields, then checks which move
 * RunKeyTriggers queues and how RunSquadKeys opens, answers and closes the squad command choice.
 * The methods are called directly, without a whole step, so they see just what the test has set. A
 * queued move is read from nextAgi, nextAti and nextAi. Since -1 in nextAi stands for no move, it
 * has to be put back before a second run can be judged.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "stage/Story.h"

namespace {

// With() gives the character its own copies of the action and frame, so the trigger list and
// allowKeyTrigger can change without touching the original objects. The frame member points at the
// copy from the latest With() call, so a test that changes it must do so before building another
// character.
class CharTriggers : public CharTest {
 protected:
  // A character whose current action carries exactly `triggers`.
  std::shared_ptr<ObjH> With(std::vector<std::shared_ptr<A_KeyTgr>> triggers, int team = 0, int con = 0) {
    auto h = Make("lucas", team, con);
    auto a = std::make_shared<Action>(*h->a);
    a->a_keyTgr = std::move(triggers);
    h->a = a;
    frame = std::make_shared<Frame>(*h->f);
    frame->allowKeyTrigger = false;
    h->f = frame;
    // With mHpRed at 1000, a cost in thousandths equals the same number of health points: 100
    // costs 100. Tests can therefore subtract hpCost directly.
    h->mHpRed = 1000;
    h->hp = 1000;
    h->mp = 300;
    h->nextAi = -1;
    return h;
  }
  static std::shared_ptr<A_KeyTgr> Trigger(const std::string& k, int ai, int mp = 0, int hp = 0) {
    auto t = std::make_shared<A_KeyTgr>();
    t->k = k;
    t->kr = World::FlipKey(k);
    // The letter count decides which record is compared: the tests put one letter in keyS1, two in
    // keyS2 and three in keyS3.
    t->kl = static_cast<int>(k.size());
    t->agi = C::_nor;
    t->ati = C::_custom;
    t->ai = ai;
    t->mp = mp;
    t->hp = hp;
    return t;
  }
  std::shared_ptr<Frame> frame;
};

TEST_F(CharTriggers, AMoveFiresWhenItsCostsLeaveManaAndOneHealth) {
  struct Case {
    std::string label;
    double mp, hp;
    int mpCost, hpCost;  // health in thousandths of mHpRed
    double mMp2;
    bool fires;
  };
  // Mana may be spent down to zero (200 - 200), but health must keep at least 1: 101 - 100 fires,
  // while 100.5 - 100 leaves 0.5 and does not. mMp2 is a separate ceiling on the price itself, so
  // a cost of 200 is refused at 150 even with 500 mana in hand.
  const Case cases[] = {
      {"exact mana", 200, 1000, 200, 0, 99999, true},
      {"short of mana", 199, 1000, 200, 0, 99999, false},
      {"leaves 1 health", 200, 101, 0, 100, 99999, true},
      {"would leave less than 1", 200, 100.5, 0, 100, 99999, false},
      {"dearer than allowed", 500, 1000, 200, 0, 150, false},
  };
  for (const Case& c : cases) {
    auto h = With({Trigger("gra", 2, c.mpCost, c.hpCost)});
    h->mp = c.mp;
    h->hp = c.hp;
    h->mMp2 = c.mMp2;
    h->keyS3 = "gra";
    h->RunKeyTriggers();
    EXPECT_EQ(h->nextAi != -1, c.fires) << c.label;
    if (!c.fires) continue;
    EXPECT_EQ(h->nextAti, C::_custom) << c.label;
    EXPECT_EQ(h->nextAi, 2) << c.label;
    EXPECT_DOUBLE_EQ(h->mp, c.mp - c.mpCost) << c.label;
    EXPECT_DOUBLE_EQ(h->hp, c.hp - c.hpCost) << c.label;
    EXPECT_EQ(h->keyS_r.back(), '-') << c.label;
  }
}

TEST_F(CharTriggers, ComputersAndStoryBossesNeverPayHealth) {
  struct Case {
    std::string label;
    int con;
    bool boss;
    double hp;
  };
  // The move costs 50 mana and 150 health. All three pay the mana, 300 down to 250, but just the
  // player drops from 1000 to 850 health.
  for (const Case& c : {Case{"player", 0, false, 850}, Case{"computer", -1, false, 1000},
                        Case{"story boss", 0, true, 1000}}) {
    Global::storyMode = c.boss;
    world->grpForBoss = {};
    auto h = With({Trigger("a", 1, 50, 150)}, 0, c.con);
    if (c.boss) {
      // Being a boss takes three things together here: story mode, a StoryObj with a group number,
      // and that group marked in grpForBoss.
      h->storyO = std::make_shared<StoryObj>();
      h->storyO->grp = 2;
      world->grpForBoss[2] = true;
    }
    h->keyS1 = "a";
    h->RunKeyTriggers();
    EXPECT_EQ(h->nextAi, 1) << c.label;
    EXPECT_EQ(h->mp, 250) << c.label;
    EXPECT_EQ(h->hp, c.hp) << c.label;
  }
}

TEST_F(CharTriggers, LettersMatchByLengthCaseAndFacing) {
  struct Case {
    std::string label;
    std::string k;
    bool atf, rkt, frameAllows;
    int facing;
    std::string s1, s2;
    bool pL, pR;
    bool fires;
    int facingAfter;
  };
  // A lowercase trigger accepts the uppercase letter, but not the reverse. "R" means the side the
  // character faces, so it is answered by pR when facing is 0 and by pL when facing is 1. With
  // atf, a typed "r" also answers "l" and turns the character round.
  const Case cases[] = {
      {"a answers A", "a", false, false, false, 0, "A", "", false, false, true, 0},
      {"A does not answer a", "A", false, false, false, 0, "a", "", false, false, false, 0},
      {"two letters", "ja", false, false, false, 0, "a", "ja", false, false, true, 0},
      {"forward held, right", "R", false, false, false, 0, "", "", false, true, true, 0},
      {"forward held, left", "R", false, false, false, 1, "", "", true, false, true, 1},
      {"backward held", "R", false, false, false, 0, "", "", true, false, false, 0},
      {"mirrored turns", "l", true, false, false, 0, "r", "", false, false, true, 1},
      {"no mirror without atf", "l", false, false, false, 0, "r", "", false, false, false, 0},
      {"key-trigger frame needed", "a", false, true, false, 0, "a", "", false, false, false, 0},
      {"key-trigger frame", "a", false, true, true, 0, "a", "", false, false, true, 0},
  };
  for (const Case& c : cases) {
    auto t = Trigger(c.k, 3);
    t->atf = c.atf;
    t->rkt = c.rkt;
    auto h = With({t});
    // In the normal group a held side turns the character. The "backward held" case would then end
    // up facing the held side, which is the forward case.
    h->agi = C::_gua;  // no turning by held keys
    frame->allowKeyTrigger = c.frameAllows;
    h->facing = c.facing;
    h->keyS1 = c.s1;
    h->keyS2 = c.s2;
    h->pL = c.pL;
    h->pR = c.pR;
    h->RunKeyTriggers();
    EXPECT_EQ(h->nextAi == 3, c.fires) << c.label;
    EXPECT_EQ(h->facing, c.facingAfter) << c.label;
  }
}

TEST_F(CharTriggers, TheFirstFiringTriggerWinsAndAnEmptyCatchIsPassedOver) {
  auto grab = Trigger("a", 7);
  grab->agi = C::_cat;
  grab->atf = true;
  // The catching move comes first but needs a victim in cat, so the search goes on to 8 and stops
  // there; 9 has the same letter and is never reached.
  auto h = With({grab, Trigger("a", 8), Trigger("a", 9)});
  h->keyS1 = "a";
  h->pL = true;  // the normal group turns to the held side
  h->RunKeyTriggers();
  EXPECT_EQ(h->nextAi, 8);
  EXPECT_EQ(h->facing, 1);
  // Holding a victim, the catching move is the first to fire.
  auto v = Make("z_bandit01");
  h->cat = v.get();
  // Clears the move queued by the first run, so that 7 can only come from the second. The letter
  // is not typed again, because keyS1 still answers.
  h->nextAi = -1;
  h->RunKeyTriggers();
  EXPECT_EQ(h->nextAgi, C::_cat);
  EXPECT_EQ(h->nextAi, 7);
}

TEST_F(CharTriggers, TheCommandKeyOpensAChoiceThatOrdersOrTimesOut) {
  auto h = Make("lucas", 0, 0);
  h->keyS_r = "---------c";
  h->keyS1 = "c";
  h->RunSquadKeys();
  EXPECT_EQ(h->commanding, 1);
  // The opening call already counts as a tick, which is why 394 of the 395 remain.
  EXPECT_EQ(h->commandcounter, 394);
  // The record keeps its ten characters: the oldest is dropped and a "-" is added after the "c".
  EXPECT_EQ(h->keyS_r, "--------c-");
  EXPECT_TRUE(Queued(G::sfxCancel));

  struct Case {
    std::string letter;
    bool pL, pR;
    int commanding;
    std::string after;
    int sfx;
  };
  const Case cases[] = {
      {"d", false, false, 2, "-", G::sfxCommand_Come},
      {"u", false, false, 3, "-", G::sfxCommand_Move},
      {"l", true, false, 5, "-", G::sfxCommand_Stay},
      {"r", false, true, 6, "-", G::sfxCommand_Stay},
      {"r", false, false, 1, "r", -1},  // no side held: nothing
      {"a", false, false, 1, "a", -1},  // other letters pass through
  };
  for (const Case& c : cases) {
    world->sfxToPlayI.clear();
    world->sfxToPlayHash.clear();
    h->commanding = 1;
    h->commandcounter = 100;
    h->keyS1 = c.letter;
    h->pL = c.pL;
    h->pR = c.pR;
    h->RunSquadKeys();
    EXPECT_EQ(h->commanding, c.commanding) << c.letter;
    EXPECT_EQ(h->keyS1, c.after) << c.letter;
    // An order restarts the counter at 45 and uses one tick in the same call, leaving 44. Without
    // an order the old count just runs on, from 100 to 99.
    EXPECT_EQ(h->commandcounter, c.commanding == 1 ? 99 : 44) << c.letter;
    EXPECT_EQ(c.sfx >= 0 && Queued(c.sfx), c.sfx >= 0) << c.letter;
  }
  // An order shows for 45 ticks in all, an open choice closes after 395.
  h->commanding = 1;
  h->commandcounter = 45;
  h->keyS1 = "d";
  int ticks = 0;
  while (h->commanding != 0 && ticks < 1000) {
    h->RunSquadKeys();
    // Emptying the letter makes it a single press. A "c" still present in the next call could
    // count as the second press that closes the choice.
    h->keyS1.clear();
    ++ticks;
  }
  EXPECT_EQ(ticks, 45);
  h->commanding = 0;
  h->keyS1 = "c";
  ticks = 0;
  // commanding is still 0 before the first call, so the condition can be tested only after it.
  do {
    h->RunSquadKeys();
    h->keyS1.clear();
    ++ticks;
  } while (h->commanding != 0 && ticks < 1000);
  EXPECT_EQ(ticks, 395);
  // "c" again closes it at once.
  h->keyS1 = "c";
  h->RunSquadKeys();
  h->keyS1 = "c";
  h->RunSquadKeys();
  EXPECT_EQ(h->commanding, 0);
  EXPECT_EQ(h->keyS1, "-");
}

}  // namespace
