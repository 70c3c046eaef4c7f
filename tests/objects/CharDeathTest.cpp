/*
 * Checks what a tick does to a character already beaten, over the story, battle and versus modes.
 * Live makes a healthy character, Beat jumps it to the count at which the beaten step acts, and
 * Step runs the tick that then drops items, calls a backup, hands over a player's slot, sends the
 * character back or takes it off the field. The mode flags in Global pick the path, and slots,
 * logs and lists are read afterwards. The static list pointers in ObjH must refer to this test's
 * world before a step runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// The step of beaten characters on the pack's sprites: "lucas" and "taylor"
// are heroes, "z_bandit01" a soldier, "horse" a mount. The shared random table
// reads 0.5 everywhere.
class CharDeathTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    // The base set-up comes first because the pointers below refer to its world. The slots must
    // exist before Seat can fill them, and Logged searches for English texts.
    Global::CreateManList();
    Global::lang = "en";
    ObjH::wobj = &world->obj;
    ObjH::wobjZ = &world->objZ;
  }

  // A character in both lists at full health.
  std::shared_ptr<ObjH> Live(const std::string& sptId, int team = 1, int con = -1, int x = 800, int z = 600) {
    auto h = Make(sptId, team, con, x, z);
    h->hp = h->mHp = h->mHpRed = 1000;
    h->mp = h->mMp = 100;
    h->mSt = 500;
    return h;
  }
  // The three values go together: 151 is where the count of a beaten character stands when its
  // tick starts to act, so one Step shows the outcome without the ticks before it.
  static void Beat(ObjH& h) {
    h.hp = 0;
    h.die = true;
    h.dieCounter = 151;
  }
  // Off the field, as a reserve waits.
  void Park(ObjH& h) {
    // Both lists have to lose the character, and inObjZ has to follow by hand. The caller's
    // pointer keeps the object alive meanwhile.
    world->RemoveObjFromObj(&h);
    auto& z = world->objZ;
    z.erase(std::remove_if(z.begin(), z.end(), [&](const auto& o) { return o.get() == &h; }), z.end());
    h.inObjZ = false;
  }
  // Slot n holds `h`.
  std::shared_ptr<ManList> Seat(int n, ObjH& h) {
    // Slot and character point at each other. con and team are copied here, so they must be set on
    // the character before it is seated.
    auto slot = Global::manlist[n];
    slot->exist = true;
    slot->mlo = &h;
    slot->con = h.con;
    slot->team = h.team;
    h.ml = slot;
    return slot;
  }
  std::shared_ptr<ObjH> Hireling(int lives, int x) {
    auto h = Live("z_bandit01", 0, -1, x);
    h->storyO = std::make_shared<StoryObj>();
    h->storyO->toHire = true;
    h->horseLife = lives;
    return h;
  }
  int Items(const std::string& name) const {
    int n = 0;
    for (const auto& o : world->obj) {
      if (dynamic_cast<ObjI*>(o.get()) && o->agi == Global::iteHash.at(name)) ++n;
    }
    return n;
  }
  static bool Logged(const std::string& text) {
    return std::any_of(G::gameLogs.begin(), G::gameLogs.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

TEST_F(CharDeathTest, AVsEnemyStaysInContactTill185WhileBackupsWaitAndTheBackupDropsInOnTheFarSide) {
  Global::vsMode = true;
  Global::playing_mode = C::mode_duel;
  auto player = Live("lucas", 0, 0, 500);
  Seat(0, *player);
  auto enemy = Live("taylor", 1, -1, 1000, 640);
  auto first = Live("z_bandit01", 1, -1, 0);
  auto second = Live("z_bandit01", 1, -1, 0);
  for (auto* b : {first.get(), second.get()}) {
    Park(*b);
    world->objComputerBackup.push_back(std::static_pointer_cast<ObjH>(b->shared_from_this()));
  }
  Beat(*enemy);
  Step(enemy);
  EXPECT_TRUE(first->inObj && first->inObjZ);
  EXPECT_EQ(first->x, 1000 + 2700) << "the player stands to the left: the backup comes from the right";
  EXPECT_EQ(first->iz, enemy->iz);
  EXPECT_EQ(first->iy, -500);
  EXPECT_EQ(first->ai, C::_jump);
  EXPECT_TRUE(Logged(" comes in. "));
  EXPECT_EQ(world->objComputerBackup.size(), 1u);
  // As long as a backup is waiting the enemy stays in the contact list: at count 185 it is still
  // there, and the following step takes it out.
  while (enemy->dieCounter < 185) {
    EXPECT_TRUE(enemy->inObj) << enemy->dieCounter;
    Step(enemy);
  }
  EXPECT_TRUE(enemy->inObj);
  Step(enemy);
  EXPECT_FALSE(enemy->inObj);

  // The player now stands to the right of the next one to fall.
  player->x = 3000;
  auto next = Live("taylor", 1, -1, 1000);
  Beat(*next);
  Step(next);
  EXPECT_EQ(second->x, 1000 - 2700);
  EXPECT_TRUE(Logged("This is their last backup"));
  // The step before brought in the last backup, so the list is empty and this enemy leaves at once
  // instead of counting to 185.
  Step(next);
  EXPECT_FALSE(next->inObj) << "no backup waits any more";
}

TEST_F(CharDeathTest, AHirelingComesBackNearAHeroUntilItsLivesAreSpent) {
  Global::storyMode = true;
  Global::playing_mode = C::mode_story;
  auto hero = Live("lucas", 0, 0, 800, 600);
  auto hireling = Hireling(3, 200);
  // Three lives allow two returns: 3 goes to 2 and then to 1, each time with hp refilled and the
  // count cleared. The label shows "x 2" and is empty for the final life.
  for (int lives : {2, 1}) {
    Beat(*hireling);
    Step(hireling);
    EXPECT_EQ(hireling->horseLife, lives);
    EXPECT_EQ(hireling->dieCounter, 0);
    EXPECT_EQ(hireling->x, 800) << "draws of 0.5 put it on the hero";
    EXPECT_EQ(hireling->z, 600);
    EXPECT_EQ(hireling->iy, -500);
    EXPECT_EQ(hireling->hp, hireling->mHp);
    EXPECT_TRUE(hireling->inObj);
    EXPECT_EQ(hireling->commanderObj, hero.get());
    EXPECT_EQ(hireling->displayName, lives > 1 ? "x 2" : "");
  }
  // The third defeat takes horseLife from 1 to 0, and then the count is left at 151 instead of
  // being cleared.
  Beat(*hireling);
  Step(hireling);
  EXPECT_EQ(hireling->horseLife, 0);
  EXPECT_EQ(hireling->dieCounter, 151);
  EXPECT_FALSE(hireling->inObj);

  // With no hero of its side in the contact list every life goes at once.
  world->RemoveObjFromObj(hero.get());
  auto alone = Hireling(3, 200);
  Beat(*alone);
  const int rp = Global::rp;
  Step(alone);
  EXPECT_EQ(alone->horseLife, 0);
  EXPECT_EQ(Global::rp, rp) << "no place is drawn";
}

TEST_F(CharDeathTest, ABattleMemberReturnsAtTheCampOfItsRegionBeforeAFartherCastle) {
  Global::battleMode = true;
  World::bt_lose.assign(4, false);
  auto troop = std::make_shared<Bt_troop>("z_bandit01");
  troop->reserved = 1;
  troop->born_time = world->clock - 1;
  auto member = Live("z_bandit01", 0, -1, 1000, 600);
  member->bt_troop = troop;
  member->bt_team = 0;
  member->bt_region = 1;
  auto structure = [&](int type, int x, int region) {
    auto s = std::make_shared<ObjI>("castle", world.get(), Global::sptHash.at("item"));
    s->ite_type = type;
    s->team = s->bt_team = 0;
    s->bt_region = region;
    s->dura0 = 100;
    s->x = x;
    s->z = 600;
    world->obj.push_back(s);
    return s;
  };
  // Own army's camp in the region at dx 200: 200 / 20 - 1500; own castle
  // elsewhere at dx 1000: 1000 x 5 - 1500.
  auto castle = structure(C::_itemType_castle, 2000, 2);
  // The camp scores 10 - 1500 = -1490 and the castle 5000 - 1500 = 3500; the lower score wins. The
  // castle goes into the list first, so the camp does not win by its place in it.
  auto camp = structure(C::_itemType_camp, 1200, 1);
  Beat(*member);
  member->dieCounter = 152;  // waiting for its troop's next return
  Step(member);
  EXPECT_EQ(member->dieCounter, 0);
  EXPECT_EQ(member->rebornCastle, camp.get());
  EXPECT_EQ(member->x, 1200) << "draws of 0.5 put it on the camp";
}

TEST_F(CharDeathTest, TheBeatenTickCountsAndDropsOnceWhileTheCharacterWaitsAt151) {
  Global::storyMode = true;
  Global::playing_mode = C::mode_mission;
  Global::get_potion_every_defeat = 1;
  auto player = Live("lucas", 0, 0, 4000);
  Seat(0, *player);
  world->left = 3000;
  world->right = 9000;
  world->sclX2 = 5000;
  auto enemy = Live("taylor", 1, -1, 3100);
  auto mount = Live("horse", 1, -1, 3100);
  // Both ends of the bond are set. The living mount holds its owner at 151, which lets the five
  // steps below run over the same state.
  enemy->ownHorse = mount.get();
  mount->horseOwner = enemy.get();
  Beat(*enemy);
  for (int k = 0; k < 5; ++k) Step(enemy);
  EXPECT_EQ(enemy->dieCounter, 151) << "it waits for its mount";
  // Five steps but one kill, one potion and one shift of the bounds by 1000: 3000 to 2000 and 9000
  // to 8000.
  EXPECT_EQ(world->enemyKilledCount, 1);
  EXPECT_EQ(Items("potion_blue") + Items("potion_red"), 1);
  EXPECT_EQ(world->left, 2000);
  EXPECT_EQ(world->right, 8000);
}

TEST_F(CharDeathTest, TheLastMemberOfAGroupDropsItsPotionAtItsPace) {
  Global::storyMode = true;
  Global::playing_mode = C::mode_story;
  struct Case {
    const char* potion;
    int last, clock;
    bool dropped;
  };
  // A drop needs more than a set number of ticks since the last one of its kind. At clock 1000 a
  // red or puppet potion last dropped at 10 is 990 old and held back, at 9 it is 991 and falls;
  // blue turns between 330 and 331.
  const Case cases[] = {
      {"potion_red", 10, 1000, false},      {"potion_red", 9, 1000, true},
      {"potion_puppet_hp", 10, 1000, false}, {"potion_puppet_hp", 9, 1000, true},
      {"potion_blue", 670, 1000, false},    {"potion_blue", 669, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.potion) + " last " + std::to_string(c.last));
    world->last_red_potion = world->last_blue_potion = world->last_puppet_hp = c.last;
    world->clock = c.clock;
    const int before = Items(c.potion);
    auto enemy = Live("z_bandit01", 1);
    enemy->storyO = std::make_shared<StoryObj>();
    enemy->storyO->po = c.potion;
    Beat(*enemy);
    Step(enemy);
    EXPECT_EQ(Items(c.potion) - before, c.dropped ? 1 : 0);
    const int last = std::string(c.potion) == "potion_blue"  ? world->last_blue_potion
                     : std::string(c.potion) == "potion_red" ? world->last_red_potion
                                                             : world->last_puppet_hp;
    // Only a real drop moves the mark to the clock; a refused one leaves it as it was.
    EXPECT_EQ(last, c.dropped ? c.clock : c.last);
    EXPECT_FALSE(enemy->storyO) << "its group is done";
    EXPECT_TRUE(enemy->recy);
    EXPECT_EQ(world->objRecy.back().get(), enemy.get()) << "without a slot it is kept for reuse";
  }
}

TEST_F(CharDeathTest, AGroupWithMembersToComeSendsTheSameObjectBackAtOnce) {
  Global::storyMode = true;
  Global::playing_mode = C::mode_story;
  world->grpReserved[2] = 6;
  auto enemy = Live("z_bandit01", 1);
  enemy->storyO = std::make_shared<StoryObj>();
  enemy->storyO->grp = 2;
  Beat(*enemy);
  Step(enemy);
  // The reserve goes down by the sprite's soldierQ, not by a fixed one, and the same object is
  // reset in place with its storyO kept.
  EXPECT_EQ(world->grpReserved[2], 6 - enemy->spt->soldierQ);
  EXPECT_EQ(enemy->dieCounter, 0);
  EXPECT_TRUE(enemy->storyO);
  EXPECT_TRUE(enemy->inObj && enemy->inObjZ);
  EXPECT_TRUE(world->need_check_enemy);
}

TEST_F(CharDeathTest, APlayersBackupTakesTheBeatenSlotAndDropsIn) {
  Global::storyMode = true;
  Global::playing_mode = C::mode_story;
  auto player = Live("lucas", 0, 0, 1200, 650);
  player->facing = 1;
  auto backup = Live("taylor", 0, -1, 0);
  auto follower = Live("z_bandit01", 0, -1, 900);
  follower->commanderObj = player.get();
  Seat(0, *player);
  Seat(1, *backup);
  Park(*backup);
  // The backup list holds slot numbers, not characters: 1 is the slot seated above.
  world->mliOurBackup = {1};
  Beat(*player);
  Step(player);
  auto& slots = Global::manlist;
  EXPECT_EQ(slots[0]->mlo, backup.get());
  EXPECT_EQ(slots[0]->con, 0);
  EXPECT_EQ(slots[0]->i, 0);
  EXPECT_TRUE(slots[0]->newly_take_over);
  // The slots swap their characters: the beaten hero moves into the backup's slot and passes to
  // the computer with con -1, while slot 0 keeps con 0 for the player.
  EXPECT_EQ(slots[1]->mlo, player.get());
  EXPECT_EQ(slots[1]->con, -1);
  EXPECT_EQ(slots[1]->i, 1);
  EXPECT_EQ(backup->con, 0);
  EXPECT_EQ(player->con, -1);
  EXPECT_TRUE(backup->inObj && backup->inObjZ);
  EXPECT_EQ(backup->x, 1200);
  EXPECT_EQ(backup->z, 650);
  EXPECT_EQ(backup->iy, -500);
  EXPECT_EQ(backup->facing, 1);
  EXPECT_EQ(backup->invC, -100);
  EXPECT_EQ(backup->LabelBig, 100);
  EXPECT_EQ(follower->commanderObj, backup.get());
  EXPECT_TRUE(Logged("This is your last backup"));
  EXPECT_TRUE(Queued(G::sfxHeal));
  EXPECT_EQ(player->dieCounter, 152);
  Step(player);
  EXPECT_EQ(player->dieCounter, 152) << "a beaten hero of ours stays at 152";
}

TEST_F(CharDeathTest, WithoutBackupsThePlayerTakesOverTheNearestTeammate) {
  Global::vsMode = true;
  Global::playing_mode = C::mode_vs;
  auto player = Live("lucas", 0, 0, 1000);
  auto farMate = Live("taylor", 0, -1, 1900);
  auto nearMate = Live("taylor", 0, -1, 700);
  auto fallen = Live("taylor", 0, -1, 1000);
  Seat(0, *player);
  Seat(1, *farMate);
  Seat(2, *nearMate);
  Seat(3, *fallen);
  // At the player's own spot this teammate would be the nearest, but hp 0 rules it out. Of the
  // others the one at 700 is 300 away and the one at 1900 is 900 away.
  fallen->hp = 0;
  Beat(*player);
  Step(player);
  auto& slots = Global::manlist;
  EXPECT_EQ(slots[0]->mlo, nearMate.get());
  EXPECT_EQ(slots[0]->con, 0);
  EXPECT_EQ(slots[2]->mlo, player.get());
  EXPECT_EQ(slots[2]->con, -1);
  EXPECT_EQ(nearMate->con, 0);
  EXPECT_EQ(nearMate->invC, -100);
  EXPECT_EQ(player->con, -1);
  EXPECT_TRUE(Logged(" took over "));

  // Nobody left to take over: a story match lets its director decide.
  Global::vsMode = false;
  Global::storyMode = true;
  auto last = Live("lucas", 0, 0, 1000);
  world->RemoveObjFromObj(farMate.get());
  world->RemoveObjFromObj(nearMate.get());
  Beat(*last);
  Step(last);
  EXPECT_TRUE(world->need_check_human);
}

TEST_F(CharDeathTest, CardFourReplacesTheSorrowOfThePlayersSideOnly) {
  Global::vsMode = true;
  Global::playing_mode = C::mode_vs;
  Global::gamesetup_card = C::card_4;
  Global::cr["lucas"]["taylor"] = true;
  for (int team : {0, 1}) {
    SCOPED_TRACE(team);
    // Logs pile up across cases, and a line from team 0 could satisfy the check for team 1.
    G::gameLogs.clear();
    auto beaten = Live("lucas", team);
    auto mate = Live("taylor", team);
    mate->hp = 10;
    Beat(*beaten);
    Step(beaten);
    // Both sides get mpu 660. The card gives team 0 an hp_add of 125 and no sorrow line, while
    // team 1 keeps the sorrow line and gets no hp_add.
    EXPECT_EQ(mate->mpu, 660);
    EXPECT_EQ(mate->hp_add, team == 0 ? 125 : 0);
    EXPECT_EQ(Logged("In sorrow, "), team != 0);
    EXPECT_TRUE(Logged(" is beaten. "));
  }
}

TEST_F(CharDeathTest, ABoundMountComesBackUnderItsOwnerOnceTheOwnerStandsLongEnough) {
  Global::vsMode = true;
  Global::playing_mode = C::mode_duel;
  auto owner = Live("lucas", 0, -1, 1500, 700);
  auto mount = Live("horse", 0, -1, 600);
  mount->horseOwner = owner.get();
  owner->ownHorse = mount.get();
  Beat(*mount);
  owner->SetA(C::_nor, C::_hurt, C::_fall1);
  for (int k = 0; k < 200; ++k) Step(mount);
  EXPECT_EQ(mount->dieCounter, 151) << "the count waits while the owner is busy";
  owner->SetA(C::_nor, C::_basic, C::_stand);
  // The count goes on from 151: 149 steps bring it to 300, and the step after that brings the
  // mount back and clears it.
  for (int k = 0; k < 149; ++k) Step(mount);
  EXPECT_EQ(mount->dieCounter, 300);
  Step(mount);
  EXPECT_EQ(mount->dieCounter, 0);
  EXPECT_EQ(mount->x, 1500);
  EXPECT_EQ(mount->z, 700);
  EXPECT_EQ(mount->rod, owner.get());
  EXPECT_EQ(owner->rid, mount.get());
  EXPECT_EQ(mount->hp, mount->mHp);
  EXPECT_EQ(mount->invC, -30);
  EXPECT_TRUE(mount->inObj);
  EXPECT_EQ(owner->agi, C::_rid);
}

}  // namespace
