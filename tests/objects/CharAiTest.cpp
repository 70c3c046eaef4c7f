/*
 * Checks the computer player's decisions by calling ObjH's routines directly on hand-placed
 * characters. Chance is scripted: the shared random table is filled with chosen draws, so a
 * decision that hangs on a probability becomes a yes or no at an exact limit, and the table's read
 * position shows whether a routine drew at all. A typical test places characters, sets a target
 * with its offsets, calls a routine and reads what it left behind: held direction keys, the guard
 * bit, the order, or letters at the end of the typed history. Much of the input is static or world
 * state, so it must be set before the call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjE.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "stage/Bg.h"
#include "world/World.h"

namespace {

// The computer player on the pack's sprites ("lucas", "taylor" heroes,
// "z_bandit01" a soldier, "horse" a mount). Every object stands in one region
// that sees itself; the shared random table reads 0.5 unless a test sets it.
class CharAiTest : public CharTest {
 protected:
  // The difficulty values, list pointers and regions are statics, so they are written afresh
  // before each test. The base SetUp has to run first, because the addresses of world's own lists
  // are taken here.
  void SetUp() override {
    CharTest::SetUp();
    ObjH::diff01 = 0.2;
    ObjH::diff02 = 0.4;
    ObjH::diff30_add1 = 61;
    ObjH::wobj = &world->obj;
    ObjH::wobjZ = &world->objZ;
    Bg_region all;
    all.x = all.z = -9999;
    all.x2 = all.z2 = 999999;
    // The list is indexed by region number. Its single true makes region 0 near to itself, which
    // keeps the fourfold distance penalty away from tests that add no second region.
    all.near = {true};
    Obj::region = {all};
  }
  // Health starts full at 1000 so that a test can express a share by setting hp alone: 400 is
  // below half. The default z puts characters at one depth, leaving distance to x, and the default
  // con of -1 makes a computer player. Note that Make takes con before x and z, while here it
  // comes last.
  std::shared_ptr<ObjH> Live(const std::string& sptId, int team, int x, int z = 600, int con = -1) {
    auto h = Make(sptId, team, con, x, z);
    h->hp = h->mHp = h->mHpRed = 1000;
    h->st = 1000;
    return h;
  }
  // The draws ahead: `first` ones as given, then `rest` for all others.
  static void Draws(const std::vector<double>& first, double rest = 0.5) {
    // Refilling the whole table wipes what an earlier case scripted, and resetting rp makes r[0]
    // the next draw. Because rp starts at 0, a test can also read it afterwards: still 0 means
    // that no draw was taken. The list in `first` must not be longer than the table.
    Global::r.assign(Global::random_table_size, rest);
    for (size_t k = 0; k < first.size(); ++k) Global::r[k] = first[k];
    Global::rp = 0;
  }
  // Aims `h` at `target` as the AI's run leaves the offsets.
  static void Aim(ObjH& h, Obj& target, int dx, int dz = 0) {
    // The offsets are given by hand and need not match where the two objects stand, which lets a
    // table row vary the distance without moving anyone. They run from the character to the
    // target, so a negative dx is a target on its left. The absolute values and their sum must be
    // set along with them, since a routine called alone does not get them from the AI's run.
    h.tg = &target;
    h.tgdx = dx;
    h.tgdz = dz;
    h.tgdxA = std::abs(dx);
    h.tgdzA = std::abs(dz);
    h.tgdxzA = h.tgdxA + h.tgdzA;
  }
  // A sprite `id` whose standing action offers one special move (`k`,
  // mirrored `kr`) into its custom action 0, installed among the sprites.
  struct OneMove {
    TinySprite tiny;
    std::shared_ptr<Action> action;
    std::shared_ptr<A_KeyTgr> move = std::make_shared<A_KeyTgr>();
    // The move is reached by three links that must agree: the standing action lists it, its agi,
    // ati and ai name custom action 0 of group 0, and that action exists in the same sprite.
    // Registering the sprite under its id lets Live build a character from it by name.
    OneMove(const std::string& id, const std::string& k, const std::string& kr) : tiny(id) {
      auto stand = tiny.AddAction(0, C::_basic, C::_stand, 1);
      action = tiny.AddAction(0, C::_custom, 0, 1);
      move->k = k;
      move->kr = kr;
      move->agi = 0;
      move->ati = C::_custom;
      move->ai = 0;
      stand->a_keyTgr.emplace(std::vector<std::shared_ptr<A_KeyTgr>>{move});
      Global::sptHash[id] = tiny.spt;
    }
    // The hash is static and outlives the test, so the entry is taken out again when the helper
    // leaves its scope.
    ~OneMove() { Global::sptHash.erase(tiny.spt->id); }
  };
  // The newest letter stands at the end of the history. The string must not be empty, so tests
  // fill it with ten dashes before they look for a typed letter.
  static char LastLetter(const ObjH& h) { return h.keyS_r.back(); }
  // The character's current action without special moves, so that no move is typed.
  static void NoMoves(ObjH& h) {
    // The list is dropped from a copy, because the action is shared and changing it in place would
    // reach whoever else uses it. The copy holds just as long as h.a is not replaced.
    auto plain = std::make_shared<Action>(*h.a);
    plain->a_keyTgr.reset();
    h.a = plain;
  }
};

TEST_F(CharAiTest, AFreeCharacterChoosesByTwoDrawsAndTheNearestEnemy) {
  struct Case {
    const char* what;
    bool holding;        // a far target is held already
    double first, second;
    bool nearChosen;
  };
  // The first draw is compared with diff01, and 0.2 itself does not pass, so the second draw
  // decides against a limit between 0.0327 and 0.0328. With a target held the first comparison is
  // skipped: the first draw meets the small limit at once, and the 0.9 behind it has no say.
  const Case cases[] = {
      {"no target, a first draw above 0.2", false, 0.5, 0.9, true},
      {"no target, a first draw of 0.2, a second of 0.0327", false, 0.2, 0.0327, true},
      {"no target, a first draw of 0.2, a second of 0.0328", false, 0.2, 0.0328, false},
      {"a target held, a draw of 0.0327", true, 0.0327, 0.9, true},
      {"a target held, a draw of 0.0328", true, 0.0328, 0.9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto me = Live("lucas", 0, 800);
    // The foes stand 300 and 1200 away. Holding the far one makes a kept target distinguishable
    // from a fresh choice, which takes the near one.
    auto nearFoe = Live("taylor", 1, 1100);
    auto farFoe = Live("taylor", 1, 2000);
    me->tg = c.holding ? farFoe.get() : nullptr;
    Draws({c.first, c.second});
    me->AI();
    EXPECT_EQ(me->goAI, ObjH::cmd_FreeMove) << "without a commander it moves freely";
    EXPECT_EQ(me->tg, c.nearChosen ? nearFoe.get() : (c.holding ? farFoe.get() : nullptr));
    // The characters entered the world's lists when they were made. Left there, they would be
    // candidates in the next case's scan.
    for (auto* o : {me.get(), nearFoe.get(), farFoe.get()}) world->RemoveObjFromObjAndObjZ(o);
  }
}

TEST_F(CharAiTest, ScanDistancesFavourTheLaterObjectInvadersAndNearRegions) {
  // Two enemies equally far: the one later in the list wins.
  {
    auto me = Live("lucas", 0, 1000);
    auto left = Live("taylor", 1, 700);
    auto right = Live("taylor", 1, 1300);
    // ChooseTarget is called without AI(), which would otherwise settle the order first, so the
    // order is given by hand.
    me->goAI = ObjH::cmd_FreeMove;
    me->ChooseTarget();
    EXPECT_EQ(me->tg, right.get());
    for (auto* o : {me.get(), left.get(), right.get()}) world->RemoveObjFromObjAndObjZ(o);
  }
  // An enemy that struck our castle within 300 steps counts forty times nearer.
  for (int ago : {299, 300}) {
    SCOPED_TRACE(ago);
    auto me = Live("lucas", 0, 1000);
    // The invader's `invading` names the team whose castle was struck, and it has to equal this
    // character's bt_team for the bonus to count.
    me->bt_team = 0;
    // The invader is 4000 away and the other foe 400. Struck 299 steps ago, the invader counts as
    // 4000 / 40 = 100 and wins; at 300 steps the bonus is gone and 4000 loses to 400.
    auto invader = Live("taylor", 1, 5000);
    invader->invading = 0;
    invader->invadingClock = world->clock - ago;
    auto nearFoe = Live("taylor", 1, 1400);
    me->goAI = ObjH::cmd_FreeMove;
    me->ChooseTarget();
    EXPECT_EQ(me->tg, ago < 300 ? invader.get() : nearFoe.get());
    for (auto* o : {me.get(), invader.get(), nearFoe.get()}) world->RemoveObjFromObjAndObjZ(o);
  }
  // A region that is not near counts four times farther (free movers only look there).
  Obj::region.resize(2);
  Obj::region[0].near = {true, false};
  auto me = Live("lucas", 0, 1000);
  auto beyond = Live("taylor", 1, 1300);
  beyond->bt_region = 1;
  auto here = Live("taylor", 1, 2100);
  me->goAI = ObjH::cmd_FreeMove;
  me->ChooseTarget();
  EXPECT_EQ(me->tg, here.get()) << "300 x 4 is farther than 1100";
  // Under an order the search is centred on the go point. The foe at 1300 is well within reach of
  // gox 1000, so its region alone keeps it from being chosen once the other foe has been moved
  // away.
  me->goAI = ObjH::cmd_Stay;
  me->gox = 1000;
  here->x = 9000;  // out of the go point's reach
  me->ChooseTarget();
  EXPECT_EQ(me->tg, nullptr) << "under an order a region that is not near is not looked at";
}

TEST_F(CharAiTest, MountsAndItemsAreWeighedOnlyByThoseWhoCanUseThem) {
  // Seen from x 1000 the potion is 100 away, the mount 300 and the box 400. The nearest thing is
  // thus the one that must be passed over, and the mount beats the box for whoever looks at
  // mounts.
  auto mount = Live("horse", -1, 1300);
  auto box = world->CreateObjI("box", -1, -1, 1400, 0, 600);
  auto potion = world->CreateObjI("potion_red", -1, -1, 1100, 0, 600);
  ASSERT_TRUE(box && potion);
  ASSERT_LT(box->ite_type, C::_itemType_blast);
  struct Case {
    const char* sprite;
    bool withoutCarrying;
    bool mountChosen;
  };
  const Case cases[] = {
      {"lucas", false, true},
      {"z_bandit01", false, false},  // a soldier never looks at mounts
      {"lucas", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + (c.withoutCarrying ? " that cannot carry" : ""));
    auto me = Live(c.sprite, 0, 1000);
    if (c.withoutCarrying) me->heavyAg = nullptr;
    me->goAI = ObjH::cmd_FreeMove;
    Draws({}, 0.1);
    me->ChooseTarget();
    EXPECT_EQ(me->tg == mount.get(), c.mountChosen);
    // Beside the final choice in tg, the scan leaves the best mount in tgh and the best item in
    // tgi. Both are checked, because a candidate that lost to a nearer one would not show in tg.
    EXPECT_EQ(me->tgh, me->isSoldier ? nullptr : mount.get());
    EXPECT_EQ(me->tgi, me->heavyAg ? static_cast<Obj*>(box.get()) : nullptr) << "potions are never chosen";
    world->RemoveObjFromObjAndObjZ(me.get());
  }
  // With the mount taken, a carrier goes for the item.
  auto rider = Live("lucas", 0, 1300);
  // A set rod marks the mount as taken. It still stands nearer than the box, so choosing the box
  // proves that it was skipped.
  mount->rod = rider.get();
  auto me = Live("lucas", 0, 1000);
  me->goAI = ObjH::cmd_FreeMove;
  ASSERT_TRUE(me->heavyAg) << "the pack's heroes carry";
  Draws({}, 0.1);
  me->ChooseTarget();
  EXPECT_EQ(me->tg, box.get());
  // The box remains in the world and in reach; standing on something is the one change between the
  // two calls.
  me->standOn = box.get();
  me->ChooseTarget();
  EXPECT_EQ(me->tg, nullptr) << "standing on something, it looks at no item";
}

TEST_F(CharAiTest, ACommandersDeathFreesTheCharacterForGoodOutsideBattle) {
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "battle" : "story");
    Global::battleMode = battle;
    auto leader = Live("lucas", 0, 1000, 600, 0);
    auto me = Live("z_bandit01", 0, 900);
    me->commanderObj = leader.get();
    me->goAI = ObjH::cmd_KeepClose;
    leader->die = true;
    me->AI();
    EXPECT_EQ(me->goAI, battle ? ObjH::cmd_KeepClose : ObjH::cmd_FreeMove);
    // Bringing the leader back does not restore the old order: once freed in a story the character
    // stays free, while in battle the order was kept all along.
    leader->die = false;
    me->AI();
    EXPECT_EQ(me->goAI, battle ? ObjH::cmd_KeepClose : ObjH::cmd_FreeMove);
    for (auto* o : {me.get(), leader.get()}) world->RemoveObjFromObjAndObjZ(o);
  }
}

TEST_F(CharAiTest, TheGoPointComesFirstFromFartherAwayWhenRiding) {
  struct Case {
    int away;
    bool riding, approach;
  };
  // The limit is exclusive on foot: 1201 starts the approach and 1200 does not. Riding, 1300 is
  // still too near although it would do on foot, and 1801 is enough.
  const Case cases[] = {{1201, false, true}, {1200, false, false}, {1300, true, false}, {1801, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.away) + (c.riding ? " riding" : " on foot"));
    auto leader = Live("lucas", 0, 1000 + c.away, 600, 0);
    auto me = Live("taylor", 0, 1000);
    me->commanderObj = leader.get();
    std::shared_ptr<ObjH> mount;
    if (c.riding) {
      mount = Live("horse", 0, 1000);
      // Rider and mount point at each other, rid one way and rod the other, and both links have to
      // be set for the pair to be consistent.
      me->rid = mount.get();
      mount->rod = me.get();
    }
    me->AI();
    EXPECT_EQ(me->approachGoPoint, c.approach);
    EXPECT_EQ(me->gox, 1000 + c.away) << "keeping close, the go point is the commander";
    for (auto* o : {me.get(), leader.get(), mount.get()}) {
      if (o) world->RemoveObjFromObjAndObjZ(o);
    }
  }
}

TEST_F(CharAiTest, ApproachesPressTowardWhereTheTargetCanBeReached) {
  auto foe = Live("taylor", 1, 800);
  // A rider facing its target at the left stage end presses right.
  world->left = 1000;
  // With the stage starting at 1000, the foe at 800 lies beyond its left end. At 1100 the rider is
  // 100 from that end and presses right, away from the foe; at 1300 there is room and it presses
  // left toward it.
  for (int x : {1100, 1300}) {
    SCOPED_TRACE(x);
    auto me = Live("lucas", 0, x);
    auto mount = Live("horse", 0, x);
    me->rid = mount.get();
    mount->rod = me.get();
    me->facing = 1;
    Aim(*me, *foe, 800 - x);
    ObjH::faceTg = true;
    EXPECT_TRUE(me->AiApproachMelee());
    EXPECT_EQ(me->pR, x < 1200);
    EXPECT_EQ(me->pL, x >= 1200);
  }
  world->left = 0;
  // A ranged character stops at 450, alone as beside a teammate; one allowed
  // past the scroll limits (a story's foe) first comes 150 inside them,
  // whatever its target.
  world->right = 3000;
  struct Range {
    const char* label;
    bool friendNear, outer;
    int x, dx, facing;
    bool right, left;
  };
  // With limits 0 and 3000 the margins are 2850 and 150, and standing exactly on one needs no key.
  // The limit rows keep the target within 450, where a character held inside the limits presses
  // nothing, so a pressed key comes from the margin alone. At 2900 with a target 300 to the right
  // it still presses left.
  const Range ranges[] = {
      {"alone", false, false, 1000, 451, 0, true, false},
      {"alone", false, false, 1000, 450, 0, false, false},
      {"beside a teammate", true, false, 1000, 451, 0, true, false},
      {"beside a teammate", true, false, 1000, 450, 0, false, false},
      {"past the right limit", false, true, 2851, -300, 1, false, true},
      {"past the right limit, its target beyond it", false, true, 2900, 300, 0, false, true},
      {"at the right limit's margin", false, true, 2850, -300, 1, false, false},
      {"past the right limit, held inside them", false, false, 2900, -300, 1, false, false},
      {"past the left limit", false, true, 149, -50, 1, true, false},
      {"at the left limit's margin", false, true, 150, -50, 1, false, false},
  };
  for (const Range& c : ranges) {
    SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.x) + ", the target " + std::to_string(c.dx) + " away");
    auto me = Live("lucas", 0, c.x);
    me->withFriend = c.friendNear;
    me->outerBound = c.outer;
    me->facing = c.facing;
    Aim(*me, *foe, c.dx);
    // Constant draws leave the row's own values as the only thing that can change the outcome.
    Draws({}, 0.1);
    EXPECT_TRUE(me->AiApproachRange());
    EXPECT_EQ(me->pR, c.right);
    EXPECT_EQ(me->pL, c.left);
  }
  // A castle is approached toward its door, offset by 1.315 of the depth behind it.
  auto castle = std::make_shared<ObjI>("castle", world.get(), Global::sptHash.at("item"));
  // The castle is built on the plain item sprite and made a castle by its type. The shared pointer
  // here must outlive the loop, as Aim stores a bare pointer to it.
  castle->ite_type = C::_itemType_castle;
  castle->team = 1;
  struct Castle {
    int facing, dx;
    int doorDx;
    bool right;
  };
  // The door lies 232 nearer than the castle's own point on either side: -500 + 232 = -268 and 500
  // - 232 = 268, while the depth offset of -100 becomes 0. The routine rewrites tgdx and tgdz in
  // place, so later steps see the door. At this distance the key pressed leads away from the door.
  for (const Castle& c : {Castle{1, -500, -268, true}, Castle{0, 500, 268, false}}) {
    SCOPED_TRACE(c.facing);
    castle->facing = c.facing;
    auto me = Live("lucas", 0, 1000);
    Aim(*me, *castle, c.dx, -100);
    Draws({}, 0.1);
    me->AiApproachCastle();
    EXPECT_EQ(me->tgdx, c.doorDx);
    EXPECT_EQ(me->tgdz, 0);
    EXPECT_EQ(me->pR, c.right);
    EXPECT_EQ(me->pL, !c.right);
  }
}

TEST_F(CharAiTest, MeleeAttacksWaitInADuelAndReachFartherOnTheRun) {
  auto foe = Live("taylor", 1, 1200);
  auto me = Live("lucas", 0, 1000);
  // Without special moves, a draw or a letter can come only from the plain attack decision that
  // this test measures.
  NoMoves(*me);
  ObjH::faceTg = true;
  Global::playing_mode = C::mode_duel;
  foe->SetA(C::_nor, C::_hurt, C::_lie);
  Aim(*me, *foe, 100);
  for (int step : {200, 201}) {
    world->clock = step;
    Draws({}, 0.1);
    me->AiAttackMelee();
    EXPECT_EQ(Global::rp == 0, step > 200) << "after step 200 a lying target gets no decision at all";
    // The read position is put back so that the next check counts the ranged routine's draws
    // alone, not those of the melee call before it.
    Global::rp = 0;
    me->AiAttackRange();
    EXPECT_GT(Global::rp, 0) << "the ranged attack has no pause";
  }
  // The clock stays at 201 and the mode stays a duel, so the foe must stand again; a lying one
  // would still suppress the melee decision and spoil the reach cases.
  foe->SetA(C::_nor, C::_basic, C::_stand);
  struct Reach {
    bool running;
    int dx;
    bool attacks;
  };
  const int m = me->meleeDx;
  // The reach is exclusive: standing, meleeDx - 1 attacks and meleeDx does not. Running adds 170,
  // so meleeDx + 169 still attacks.
  for (const Reach& c : {Reach{false, m - 1, true}, Reach{false, m, false}, Reach{true, m + 169, true},
                         Reach{true, m + 170, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + (c.running ? " running" : " standing"));
    // The action numbers are written directly instead of through SetA, which leaves the move-free
    // action from NoMoves in place.
    me->ati = C::_basic;
    me->ai = c.running ? C::_run : C::_stand;
    me->keyS_r = "----------";
    Aim(*me, *foe, c.dx);
    Draws({}, 0.1);
    me->AiAttackMelee();
    EXPECT_EQ(LastLetter(*me) == 'a', c.attacks);
  }
}

// A ranged character on foot shoots from below 500 only, in the air as on
// the ground, and not at all from past the scroll limits where no view goes.
TEST_F(CharAiTest, ARangedCharacterShootsOnlyFromWhereTheViewShowsIt) {
  world->left = 0;
  world->right = 3000;
  auto foe = Live("taylor", 1, 1500);
  struct Case {
    const char* label;
    int x, dx;
    bool air, outer;
    bool shoots;
  };
  // The first four rows show 500 as an exclusive limit that height does not change. In the last
  // two the target is 300 away, well in range, and the position alone decides: 2900 is too close
  // to the limit of 3000, 2800 is not.
  const Case cases[] = {
      {"on the ground", 1000, 499, false, false, true},  {"on the ground", 1000, 500, false, false, false},
      {"in the air", 1000, 499, true, false, true},      {"in the air", 1000, 500, true, false, false},
      {"past the right limit", 2900, -300, false, true, false},
      {"inside the right limit", 2800, -300, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + ", " + std::to_string(c.dx) + " away");
    auto me = Live("shawn", 0, c.x);
    NoMoves(*me);
    me->outerBound = c.outer;
    me->facing = c.dx > 0 ? 0 : 1;
    // Smaller y is higher, so this lifts the character 100 above its landing height.
    if (c.air) me->y = me->landY - 100;
    me->keyS_r = "----------";
    Aim(*me, *foe, c.dx);
    Draws({}, 0.1);
    me->AiAttackRange();
    EXPECT_EQ(LastLetter(*me) == 'a', c.shoots);
    world->RemoveObjFromObjAndObjZ(me.get());
  }
}

TEST_F(CharAiTest, AHealingMoveIsPolledAtMostOnceEvery30Steps) {
  OneMove healer("healer", "dA", "dA");
  // These two serve as the reach of the healing box in x and z. A teammate 200 away is inside, and
  // one exactly 300 away is already outside.
  healer.action->aix1 = 300;
  healer.action->aiz1 = 100;
  auto& move = healer.move;
  move->pollhp = 50;
  auto me = Live("healer", 0, 1000);
  auto mate = Live("lucas", 0, 1200);
  me->SetA(C::_nor, C::_basic, C::_stand);
  me->hp = 400;  // below half: it heals itself
  // The history holds ten letters, so the part from index 8 is the last two, the length of "dA".
  auto typed = [&] { return me->keyS_r.substr(8) == "dA"; };
  EXPECT_FALSE(me->AiAttackMove()) << "healing itself is typed yet reported as no move";
  EXPECT_TRUE(typed());
  EXPECT_EQ(me->pollWait, world->clock + 30);
  me->keyS_r = "----------";
  // One step before the wait ends its health is still low, so the silence can come only from
  // pollWait.
  world->clock += 29;
  EXPECT_FALSE(me->AiAttackMove());
  EXPECT_FALSE(typed());
  world->clock += 1;
  // Its own health is restored so that healing itself is no longer due and the low teammate is the
  // only reason left to type the move.
  me->hp = 1000;
  mate->hp = 400;
  EXPECT_TRUE(me->AiAttackMove()) << "a low teammate within the move's box";
  EXPECT_TRUE(typed());
  world->clock += 30;
  mate->x = mate->ix = 1300;  // 300 away: outside the box
  EXPECT_FALSE(me->AiAttackMove());
  // A move whose action is missing polls nothing and does not fail.
  world->clock += 30;
  mate->x = mate->ix = 1200;
  // The teammate is back in the box, still low, and the wait is over, so a poll would succeed but
  // for the action number that the sprite does not have.
  move->ai = 7;
  me->keyS_r = "----------";
  EXPECT_FALSE(me->AiAttackMove());
  EXPECT_FALSE(typed());
}

TEST_F(CharAiTest, SquadOrdersReachTheAddressedHalfAndLeaveOneMarker) {
  // Markers are made from the frame in gopointF. Pointing it at the dust frame lets the Effects
  // helper find them.
  World::gopointF = kDustF;
  auto leader = Live("lucas", 0, 1000, 600, 0);
  auto first = Live("z_bandit01", 0, 800);
  auto second = Live("z_bandit01", 0, 700);
  auto stranger = Live("z_bandit01", 1, 900);
  for (auto* m : {first.get(), second.get(), stranger.get()}) m->commanderObj = leader.get();
  first->half_i = 1;
  second->half_i = 2;
  first->goAI = second->goAI = ObjH::cmd_KeepClose;
  // The 111 is a sentinel: it would be overwritten if an order for the other half reached this
  // soldier.
  first->gox = 111;
  World::last_command_ai_half = ObjH::cmd_KeepClose;

  // With 2 here an order goes to the soldiers whose half_i is 2, and the record kept for half 1
  // stays as it was. With 1, further down, both halves obey.
  G::keyC_whole = 2;
  leader->CommandMove();
  EXPECT_EQ(second->goAI, ObjH::cmd_FreeMove);
  EXPECT_EQ(first->goAI, ObjH::cmd_KeepClose);
  EXPECT_EQ(first->gox, 111);
  EXPECT_EQ(stranger->goAI, ObjH::cmd_KeepClose) << "another team is no squad";
  EXPECT_EQ(World::last_command_ai, ObjH::cmd_FreeMove);
  EXPECT_EQ(World::last_command_ai_half, ObjH::cmd_KeepClose);

  leader->CommandCome(1000, 600);
  EXPECT_EQ(second->goAI, ObjH::cmd_Come);
  EXPECT_EQ(first->goAI, ObjH::cmd_FreeMove) << "half 1 stops following";

  // Counts a team's markers that are still valid. Effects can return objects already flagged as
  // deleted, so a replaced marker has to be filtered out here.
  auto live = [&](int team) {
    std::vector<ObjE*> out;
    for (ObjE* e : Effects(kDustF)) {
      if (!e->deleted && e->team == team) out.push_back(e);
    }
    return out;
  };
  // A marker of another team, placed beforehand, shows that a go order clears old markers of its
  // own team alone.
  auto otherTeams = world->AddObjT(kDustF, 10, 10, 0, 0, 1, World::gopointBlend, false);
  otherTeams->team = 1;
  G::keyC_whole = 1;
  leader->CommandGo(1500, 650);
  // The second order replaces the first one's marker, so a single one is left, at 1800, and the
  // soldiers' go points follow it.
  leader->CommandGo(1800, 700);
  ASSERT_EQ(live(0).size(), 1u);
  EXPECT_EQ(live(0)[0]->x, 1800);
  EXPECT_EQ(live(1).size(), 1u);
  EXPECT_EQ(G::command_label_x, 1800);
  for (auto* m : {first.get(), second.get()}) {
    EXPECT_EQ(m->goAI, ObjH::cmd_GoThere);
    EXPECT_EQ(m->gox, 1800);
    EXPECT_EQ(m->goz, 700);
  }
  EXPECT_EQ(World::last_command_ai_half, ObjH::cmd_Stay);
  leader->CommandMove();
  EXPECT_EQ(live(0).size(), 1u) << "the move order touches no marker";
}

TEST_F(CharAiTest, TheRegionWalkHeadsForKeyPointsOrTheMiddleOfAnUnlinkedRegion) {
  Bg_region here, there;
  here.x = 0;
  here.x2 = 1999;
  here.z = 0;
  here.z2 = 2000;
  there.x = 2000;
  there.x2 = 4000;
  there.mx = 3000;
  there.mz = 900;
  // Both lists are indexed by the region to reach and hold key point numbers, with -1 for no link.
  // From region 0 to region 1 the way leads through point 0, then point 1.
  here.to1 = {-1, 0};
  here.to2 = {-1, 1};
  Obj::region = {here, there};
  Obj::keypoint.resize(2);
  Obj::keypoint[0].x = 1000;
  Obj::keypoint[0].z = 600;
  Obj::keypoint[1].x = 2200;
  Obj::keypoint[1].z = 600;
  struct Case {
    int x;
    bool linked;
    int dx, dz;
  };
  // Offsets are measured from the character at z 600. From 200 the first point gives 1000 - 200 =
  // 800; from 900 it is 100 away, so the second gives 2200 - 900 = 1300. Without a link the middle
  // at (3000, 900) gives 2800 and 300.
  const Case cases[] = {
      {200, true, 800, 0},    // toward the first key point
      {900, true, 1300, 0},   // within 500 of it: toward the second
      {200, false, 2800, 300},  // no link: the middle of region 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    // Obj::region holds copies of the two local regions, so the links are changed there and not in
    // `here`.
    Obj::region[0].to1 = {-1, c.linked ? 0 : -1};
    Obj::region[0].to2 = {-1, c.linked ? 1 : -1};
    auto me = Live("lucas", 0, c.x);
    Draws({0.5});
    EXPECT_FALSE(me->AiApproachRegion(1));
    EXPECT_EQ(me->tgdx, c.dx);
    EXPECT_EQ(me->tgdz, c.dz);
    EXPECT_FALSE(me->pR || me->pL) << "a draw of 0.33 or more changes no key";
    // The offsets are found whatever the draw; the low draw now lets the walk act on them, and a
    // positive tgdx becomes the right key.
    Draws({0.1});
    me->AiApproachRegion(1);
    EXPECT_TRUE(me->pR);
    world->RemoveObjFromObjAndObjZ(me.get());
  }
}

TEST_F(CharAiTest, ARidersHopAgainstTheFlowIsOnlyBarredForMeleeSoldiers) {
  struct Case {
    const char* sptId;
    bool ranged;
    bool hops;
  };
  // The three rows separate the two conditions: a ranged soldier hops and so does a melee hero, so
  // it takes both being a soldier and fighting in melee to bar it.
  for (const Case& c : {Case{"z_archer01", true, true}, Case{"z_bandit01", false, false}, Case{"lucas", false, true}}) {
    SCOPED_TRACE(c.sptId);
    auto foe = Live("taylor", 1, 700);
    auto me = Live(c.sptId, 0, 1000);
    auto mount = Live("horse", 0, 1000);
    me->rid = mount.get();
    mount->rod = me.get();
    mount->ati = C::_basic;
    mount->ai = C::_run;
    // Both face right, the target close behind: no turn, keep riding.
    Aim(*me, *foe, -300);
    ObjH::faceTg = false;
    me->keyS_r = "----------";
    // The first draw is low enough for the hop. The rest are 0.9, so that a later decision needing
    // a low draw does not type another letter over it.
    Draws({0.02}, 0.9);
    c.ranged ? me->AiApproachRange() : me->AiApproachMelee();
    EXPECT_EQ(LastLetter(*me) == 'j', c.hops);
    for (auto* o : {me.get(), foe.get(), mount.get()}) world->RemoveObjFromObjAndObjZ(o);
  }
}

TEST_F(CharAiTest, AMoveIsTypedAsItsBoxAndFacingAllow) {
  OneMove mover("mover", "rrA", "llA");
  auto& strike = mover.action;
  // The first pair bounds dx when facing right and the b pair when facing left, as mirror images.
  // The depth range excludes its upper end: a dz of 50 is outside.
  strike->aix1 = 100;
  strike->aix2 = 400;
  strike->aix1b = -400;
  strike->aix2b = -100;
  strike->aiz1 = -50;
  strike->aiz2 = 50;
  auto& move = mover.move;
  move->mp = 10;
  auto me = Live("mover", 0, 1000);
  me->SetA(C::_nor, C::_basic, C::_stand);
  me->mp = 100;
  auto foe = Live("taylor", 1, 1200);
  struct Case {
    const char* what;
    int pollhp, facing, dx, dz;
    double mp;
    const char* typed;  // "" none
  };
  // The last row has its target on the right while facing left, which fails for an attack move
  // three rows above. The move for itself is typed all the same, so neither the box nor the mirror
  // applies to it. Unlike the healer's self-heal, this one is reported as a move.
  const Case cases[] = {
      {"an attack move facing right inside its box", 0, 0, 200, 0, 100, "rrA"},
      {"facing left it reads the left box and types the mirror", 0, 1, -200, 0, 100, "llA"},
      {"facing left, the right box does not count", 0, 1, 200, 0, 100, ""},
      {"outside the depth range", 0, 0, 200, 50, 100, ""},
      {"a move it cannot pay", 0, 0, 200, 0, 9, ""},
      {"a move for itself, typed unmirrored facing left", -50, 1, 200, 0, 100, "rrA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    move->pollhp = c.pollhp;
    me->facing = c.facing;
    me->mp = c.mp;
    me->hp = c.pollhp < 0 ? 400 : 1000;  // below half: the self move is due
    me->keyS_r = "----------";
    Aim(*me, *foe, c.dx, c.dz);
    Draws({0.5});
    const bool reported = me->AiAttackMove();
    EXPECT_EQ(reported, std::string(c.typed) != "");
    EXPECT_EQ(me->keyS_r.substr(7), std::string(c.typed).empty() ? "---" : c.typed);
  }
}

TEST_F(CharAiTest, TheGuardAnswersDashesAndAttacksAndAFallenCharacterRecovers) {
  auto foe = Live("taylor", 1, 1200);
  struct Guard {
    const char* what;
    bool dash, foeAttacks, startHeld;
    std::vector<double> draws;
    bool held;
  };
  // A dash raises the guard on a draw below 0.3. When that fails, a second draw below 0.1 releases
  // a guard already held if the target is not attacking, which is why that row starts with the key
  // down. Against an attack a draw below 0.1 raises it.
  const Guard guards[] = {
      {"a dash and a draw below 0.3", true, false, false, {0.29}, true},
      {"a dash, a draw of 0.3, then one below 0.1 against a standing target", true, false, true, {0.3, 0.09}, false},
      {"a draw below 0.1 against an attack", false, true, false, {0.09}, true},
      {"a draw of 0.1 changes nothing", false, true, false, {0.1}, false},
  };
  for (const Guard& c : guards) {
    SCOPED_TRACE(c.what);
    auto me = Live("lucas", 0, 1000);
    me->SetA(C::_nor, C::_basic, C::_stand);
    foe->ati = c.foeAttacks ? C::_attack : C::_basic;
    me->keyP = c.startHeld ? C::_kG : 0;
    Aim(*me, *foe, 200);
    ObjH::tgDash = c.dash;
    Draws(c.draws, 0.9);
    me->AiDefend();
    EXPECT_EQ((me->keyP & C::_kG) != 0, c.held);
    EXPECT_EQ(me->pR, c.held) << "the guard faces the target";
    world->RemoveObjFromObjAndObjZ(me.get());
  }
  // The flag is static and would carry the last dash into the recovery cases.
  ObjH::tgDash = false;
  // Lying: a chance of 0.125, then the roll by a draw that a near target divides by 3.
  struct Recovery {
    int away;
    double chance, roll;
    const char* typed;
  };
  // The first draw must be below 0.125, which 0.125 itself is not. The second picks the keys in
  // steps, and from 0.25 on nothing is typed. A target 300 away divides it by 3: 0.74 becomes
  // about 0.247 and still jumps, 0.75 becomes 0.25 and does not.
  const Recovery recoveries[] = {
      {1000, 0.12, 0.04, "ll"}, {1000, 0.12, 0.09, "rr"}, {1000, 0.12, 0.14, "uu"}, {1000, 0.12, 0.19, "dd"},
      {1000, 0.12, 0.24, "-j"}, {1000, 0.12, 0.25, "--"}, {1000, 0.125, 0.01, "--"}, {300, 0.12, 0.74, "-j"},
      {300, 0.12, 0.75, "--"},
  };
  for (const Recovery& c : recoveries) {
    SCOPED_TRACE(std::to_string(c.away) + " away, roll " + std::to_string(c.roll));
    auto me = Live("lucas", 0, 1000);
    me->ati = C::_hurt;
    me->ai = C::_lie;
    me->keyS_r = "----------";
    Aim(*me, *foe, c.away);
    Draws({c.chance, c.roll}, 0.9);
    me->AiDefend();
    EXPECT_EQ(me->keyS_r.substr(8), c.typed);
    world->RemoveObjFromObjAndObjZ(me.get());
  }
}

TEST_F(CharAiTest, ArrivalEndsTheWalkAndAStopRegionFreesTheCharacter) {
  struct Case {
    int order, gos;
    int ends;
    int lowered;  // times the army counter drops
  };
  // A walk to a point ends in Stay and lowers the counter once. If the stop region is the one the
  // soldier stands in, it is freed instead and the counter drops a second time. The other two
  // orders leave the counter alone.
  const Case cases[] = {
      {ObjH::cmd_GoThere, -1, ObjH::cmd_Stay, 1},
      {ObjH::cmd_GoThere, 0, ObjH::cmd_FreeMove, 2},
      {ObjH::cmd_Come, -1, ObjH::cmd_KeepClose, 0},
      {ObjH::cmd_GoThereThenFree, -1, ObjH::cmd_FreeMove, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.order) + " stop region " + std::to_string(c.gos));
    auto me = Live("z_bandit01", 0, 1000);
    me->bt_team = 0;
    me->bt_region = me->gor = 0;
    me->gos = c.gos;
    me->hasCommander = true;
    me->approachGoPoint = true;
    me->goAI = c.order;
    // ApproachGoPoint is called alone, so the offsets to the go point are supplied by hand, signed
    // and absolute. In the goal region, 600 by 300 still counts as arrived.
    me->godx = 600;
    me->godz = 300;
    me->godxA = 600;
    me->godzA = 300;
    World::bt_cn.assign(4, 1000);
    me->ApproachGoPoint();
    EXPECT_FALSE(me->approachGoPoint);
    EXPECT_EQ(me->goAI, c.ends);
    // The counter is indexed by bt_team. One drop is the sprite's soldierQ plus 15, so the
    // expected value follows the pack's data.
    EXPECT_EQ(World::bt_cn[0], 1000 - c.lowered * (me->spt->soldierQ + 15));
    world->RemoveObjFromObjAndObjZ(me.get());
  }
}

}  // namespace
