/*
 * Runs the aftermath of a defeat. BeatenStep does the one-time effects, takes the character out of
 * contact and hands over to the branch for versus, story or battle. dieCounter is both clock and
 * state: special values trigger the defeat, the return of a mount or a revival, and 0 puts the
 * character back in play. Mount and rider are linked through horseOwner and ownHorse, and these
 * links decide who has to wait for whom. Log text is passed along by reference so that its lines
 * come out in order.
 */
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/ManList.h"
#include "world/World.h"

// The step of a beaten character (dieCounter 151 and above): what the fall
// earns and costs once, then, by match kind, backups entering, the player
// taking over a teammate, hirelings and mounts coming back, story groups
// sending their next member.

namespace {

constexpr int kBeaten = 151;
constexpr int kVsStaysInContactUntil = 185;
constexpr int kMountReturns = 300;
constexpr int kRevive = 9999;
constexpr int kBackupOffset = 2700;
constexpr int kDropHeight = -500;
constexpr int kRedPotionPace = 990;
constexpr int kBluePotionPace = 330;
constexpr int kPuppetHpPace = 990;
constexpr int kSorrowMpu = 20 * 33;
// The limit of 594 lies below the 660 that is granted, so a friend who is already close to that
// amount is not topped up.
constexpr int kSorrowMpuBelow = 18 * 33;

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(""); }

std::string SideColour(int team) { return Word("font" + std::to_string(team)); }

std::string SideName(const Obj& o) {
  return SideColour(o.team) + (o.spt ? Global::GetWordSN(o.spt->id).value_or("") : std::string()) + Word("fontc");
}

bool IsHero(const Obj& o) { return o.spt && Global::pow.count(o.spt->id) > 0; }

bool IsHireling(const Obj& o) { return o.storyO && o.storyO->toHire; }

bool IsClone(const Obj& o) { return o.cloneParent != nullptr; }

// The character in the first slot of manlist, or null when the slot or its character is absent;
// callers must test the result.
ObjH* LocalCharacter() {
  if (Global::manlist.empty() || !Global::manlist[0]) return nullptr;
  return Global::manlist[0]->mlo;
}

// A basic action up to the run in the normal or guard group: the owner stands
// still enough for its mount to come back under it.
bool OwnerAtEase(const Obj& owner) {
  return (owner.agi == C::_nor || owner.agi == C::_gua) && owner.ati == C::_basic && owner.ai <= C::_run;
}

// Back on the field: into the contact and depth lists where missing.
void Enter(World& w, Obj& o) {
  w.AddObjToObj(&o);
  // The inObjZ flag keeps an object from being listed twice in objZ, so it must be set together
  // with the push.
  if (!o.inObjZ) {
    w.objZ.push_back(o.shared_from_this());
    o.inObjZ = true;
  }
}

void DropItem(ObjH& h, const std::string& name) {
  // An unknown name drops nothing; find is used so that the lookup does not add an empty entry.
  auto group = Global::iteHash.find(name);
  if (group == Global::iteHash.end()) return;
  h.world->AddObjI(group->second, C::_ground, ToInt32(h.x), ToInt32(h.z), ToInt32(h.y), 0, 1);
}

// Drops `name` unless it is one of the paced potions dropped too recently.
void DropPaced(ObjH& h, const std::string& name) {
  World& w = *h.world;
  int* last = nullptr;
  int pace = 0;
  if (name == "potion_red") {
    last = &w.last_red_potion;
    pace = kRedPotionPace;
  } else if (name == "potion_blue") {
    last = &w.last_blue_potion;
    pace = kBluePotionPace;
  } else if (name == "potion_puppet_hp") {
    last = &w.last_puppet_hp;
    pace = kPuppetHpPace;
  }
  // A drop that comes too soon is lost, not postponed. A red potion dropped at clock 1000 blocks
  // the next until 1991. Names without a pace leave last null and always pass.
  if (last && !(*last + pace < w.clock)) return;
  DropItem(h, name);
  if (last) *last = w.clock;
}

// The pending line of one defeat is written before any line that follows it.
void WriteLog(std::string& text) {
  // The text is cleared once written, so callers may flush again later without repeating a line.
  if (text.empty()) return;
  G::AddGameLog(text);
  text.clear();
}

}  // namespace

void ObjH::BeatenStep() {
  // dieCounter can stay at 151 for many steps, for example while a story character waits for its
  // mount, so the flag is what limits the effects to one run.
  if (dieCounter == kBeaten && !beatenEffectsDone) {
    beatenEffectsDone = true;
    if (type == Spt::HUMAN && !IsClone(*this)) BeatenTickEffects();
  }
  if (inObj) {
    // In versus a beaten enemy with backups waiting stays in the contact list for counts 151 to
    // 184; others leave it at once.
    const bool vsEnemyWaits = Global::vsMode && team > 0 && !IsClone(*this) && !world->objComputerBackup.empty() &&
                              dieCounter < kVsStaysInContactUntil;
    if (!vsEnemyWaits) world->RemoveObjFromObj(this);
  }
  if (Global::vsMode) {
    BeatenVs();
  } else if (Global::storyMode) {
    BeatenStory();
  } else if (Global::battleMode) {
    BattleBeatenStep();
  }
}

void ObjH::BeatenTickEffects() {
  World& w = *world;
  ObjH* player = LocalCharacter();
  const bool playerStrong = player && player->hp > player->mHp / 2;
  if (team > 0) {
    ++w.enemyKilledCount;
    const int every = Global::get_potion_every_defeat;
    // The test for a positive interval also prevents a division by zero. With an interval of 10,
    // the 10th and 20th defeats drop a potion.
    if (every > 0 && w.enemyKilledCount % every == 0 && player) {
      // For a victim with con below 0 the player's health decides: above half gives blue,
      // otherwise red. For other victims, blue means that own backups remain.
      const bool blue = con < 0 ? playerStrong : !w.mliOurBackup.empty();
      DropItem(*this, blue ? "potion_blue" : "potion_red");
    }
  }
  if (Global::playing_mode == C::mode_vs && team == 0) {
    Global::NextRandom();  // drawn, never read
    DropItem(*this, playerStrong ? "potion_blue" : "potion_red");
  }
  const int mode = Global::playing_mode;
  if ((mode == C::mode_mission || mode == C::mode_training) && x < w.left + 250) {
    // The left bound moves back only when it stays above 0, for example from 1500 to 500, and the
    // right bound only when it stays beyond sclX2.
    if (w.left > 1000) w.left -= 1000;
    if (w.right > w.sclX2 + 1000) w.right -= 1000;
  }
}

void ObjH::BeatenVs() {
  ObjH* owner = horseOwner;
  if (owner && owner->hp > 0) {
    WaitForOwner();
    return;
  }
  // The increment below moves the counter past 151 straight away, so the defeat is handled once.
  if (dieCounter == kBeaten && !IsClone(*this) && !wasHorse) BeatenHero(true);
  ++dieCounter;
}

void ObjH::BeatenStory() {
  World& w = *world;
  if (horseOwner) {
    ObjH* owner = horseOwner;
    // With the owner beaten for good, both ends of the link are cleared and the mount takes the
    // ordinary path from its next step. A beaten hireling matches neither branch, so its mount
    // keeps the link in case the hireling returns.
    if (owner->hp <= 0 && !IsHireling(*owner)) {
      if (owner->ownHorse == this) owner->ownHorse = nullptr;
      horseOwner = nullptr;
    } else if (owner->hp > 0) {
      WaitForOwner();
    }
    return;
  }
  // Revival is requested by setting the counter to this value. It is tested before the branches
  // below, which could otherwise send the character away.
  if (dieCounter == kRevive) {
    if (hp <= 0) hp = 1;
    die = false;
    dieCounter = 0;
    SetA(C::_nor, C::_basic, y < 0 ? C::_jump : C::_stand);
    Enter(w, *this);
    return;
  }
  if (!IsHireling(*this) && ownHorse) {
    // The rider's own aftermath is held back while its mount still names it as owner. The mount's
    // step clears both pointers once it is beaten too.
    if (ownHorse->horseOwner == this) return;
    ownHorse = nullptr;
  }
  if (IsHireling(*this)) {
    HirelingComesBack();
  } else if (storyO) {
    StoryEnemyBeaten();
  }
  // StoryEnemyBeaten clears storyO when the group has no reserve left, so such an enemy leaves in
  // this same step. Testing this earlier would miss it.
  if (con < 0 && !storyO) LeaveForGood();
  if (team == 0 && !IsHireling(*this) && !wasHorse && dieCounter == kBeaten) {
    BeatenHero(false);
    // Nothing else advances the counter on this path, so it is moved on by hand to keep BeatenHero
    // from running again.
    dieCounter = kBeaten + 1;
  }
}

void ObjH::HirelingComesBack() {
  World& w = *world;
  // Lives are tested first because ComeBackNearHero already moves the character. A life count of 1
  // is the one just lost, so the hireling stays down.
  if (horseLife <= 1 || !ComeBackNearHero()) {
    horseLife = 0;
    return;
  }
  const int mode = Global::playing_mode;
  if (mode == C::mode_mission || mode == C::mode_training) {
    // It re-enters from off screen on the left.
    ix = std::min(ix, ToInt32(w.sclX) - 600);
    // The left bound is applied last and therefore wins: with sclX 1000 and left 300, a far ix is
    // first cut to 400 and then raised to 500.
    ix = std::max(ix, w.left + 200);
    x = ix;
  }
  --horseLife;
  hp = mHp;
  mp = mMp;
  st = mSt;
  invC = -5;
  // The count is shown only above 1 and after the decrement: going from 3 to 2 shows "x 2", going
  // from 2 to 1 shows no number.
  const std::string lives = horseLife > 1 ? std::to_string(horseLife) : "";
  if (isSoldier) {
    displayName = lives.empty() ? "" : "x " + lives;
  } else {
    const std::string name = storyO->n ? *storyO->n : (spt ? spt->name : std::string());
    displayName = lives.empty() ? name : name + " x " + lives;
  }
  dieCounter = 0;
  die = false;
  y = kDropHeight;
  iy = kDropHeight;
  SetA(C::_nor, C::_basic, C::_jump);
  w.AddObjToObj(this);
  // A beaten mount is put right at its limit, so it returns on the first step in which its owner
  // is at ease.
  if (ownHorse && ownHorse->dieCounter > 0) ownHorse->dieCounter = kMountReturns;
}

void ObjH::StoryEnemyBeaten() {
  World& w = *world;
  const int g = storyO->grp;
  // A group number outside the range counts as an empty group. grpForBoss is indexed under the
  // same check, so it must be at least as long as grpReserved.
  const bool validGroup = g >= 0 && g < static_cast<int>(w.grpReserved.size());
  const bool bossGroup = validGroup && w.grpForBoss[static_cast<size_t>(g)];
  const bool sparedTaylor = spt && spt->id == "taylor" && storyO->hp < 100 && Global::playing_act == 3 &&
                            Global::playing_mode == C::mode_story;
  if (bossGroup && !sparedTaylor) {
    G::AddGameLog(Word("defeatboss") + SideName(*this) + Word("defeatboss2"));
    w.PlayHireSoundOnce();
  }
  std::string log;
  Sorrow(log);
  // The group's own item, when it has one, is kept for the member beaten with no reserve left;
  // before that only the chance drop below applies.
  const bool groupDone = !validGroup || w.grpReserved[static_cast<size_t>(g)] <= 0;
  if (groupDone && storyO->po) {
    DropPaced(*this, *storyO->po);
  } else {
    const double r = Global::NextRandom();
    // The chance rises with diff: the threshold is 1/22 at 0, 1/14 at 2 and 1/2 at 5. The second
    // draw then picks red below 0.75.
    if (r < 1.0 / ((5 - diff) * 4 + 2)) {
      const double q = Global::NextRandom();
      DropPaced(*this, q < 0.75 ? "potion_red" : "potion_blue");
    }
  }
  if (validGroup && w.grpReserved[static_cast<size_t>(g)] > 0) {
    int& reserve = w.grpReserved[static_cast<size_t>(g)];
    // One return uses up soldierQ of the reserve, or 4 without an spt, and never goes below 0: a
    // reserve of 3 with a cost of 4 still sends one more.
    reserve = std::max(0, reserve - (spt ? spt->soldierQ : 4));
    StoryObjReborn(false);
    w.AddObjToObj(this);
  } else {
    storyO = nullptr;
  }
  w.need_check_enemy = true;
}

// Places the character near a teammate and returns false when there is none. The commander is
// taken as soon as it is met, whatever its distance; otherwise the nearest human who is not a
// soldier is used.
bool ObjH::ComeBackNearHero() {
  if (!wobj) return false;
  ObjH* found = nullptr;
  int best = 0;
  // The test happens before the decrement, so the body sees the last index down to 0 and the
  // unsigned counter does not wrap inside it.
  for (size_t k = wobj->size(); k-- > 0;) {
    auto* h = dynamic_cast<ObjH*>((*wobj)[k].get());
    if (!h || h == this || h->type != Spt::HUMAN || h->team != team || h->isSoldier) continue;
    if (h == commanderObj) {
      found = h;
      break;
    }
    const int d = std::abs(h->ix - ix) + std::abs(h->iz - iz);
    if (!found || d < best) {
      found = h;
      best = d;
    }
  }
  if (!found) return false;
  if (!commanderObj || commanderObj->die) commanderObj = found;
  const double r1 = Global::NextRandom();
  const double r2 = Global::NextRandom();
  // Under an order to hold or go to a point, the character returns around that point instead of
  // around the teammate.
  const bool holdsPoint = goAI == cmd_Stay || goAI == cmd_GoThere;
  const double cx = holdsPoint ? gox : found->x;
  const double cz = holdsPoint ? goz : found->z;
  // The draws scatter the return around the centre: 0 gives 160 to the left, 0.5 gives the centre
  // itself. Depth spreads half as far.
  x = r1 * 320 - 160 + cx;
  z = r2 * 160 - 80 + cz;
  ix = ToInt32(x);
  iz = ToInt32(z);
  return true;
}

void ObjH::BeatenHero(bool vsKind) {
  World& w = *world;
  std::string log = SideName(*this) + Word("isbeaten");
  if (vsKind && team > 0 && !w.objComputerBackup.empty()) {
    // The entry is taken by value because erasing the front would leave a reference pointing at
    // the next backup.
    auto backup = w.objComputerBackup.front();
    w.objComputerBackup.erase(w.objComputerBackup.begin());
    Enter(w, *backup);
    const ObjH* player = LocalCharacter();
    // The backup comes in from the side away from the player: with the player to the right of the
    // fallen, it starts 2700 to the left.
    backup->ix = player && player->x > x ? ix - kBackupOffset : ix + kBackupOffset;
    backup->x = backup->ix;
    backup->z = backup->iz = iz;
    backup->y = backup->iy = kDropHeight;
    backup->SetA(C::_nor, C::_basic, C::_jump);
    if (backup->ml) backup->ml->shownUp = true;
    if (backup->spt) G::SeeIfChangeBGM(backup->spt->id, backup->app);
    log += SideName(*backup) + Word("comesin");
    WriteLog(log);
    if (w.objComputerBackup.empty()) G::AddGameLog(SideColour(team) + Word("enemybackup0") + Word("fontc"));
  }
  if (team == 0) {
    // A waiting backup goes first; taking over a teammate on the field is tried only when there is
    // none, and only for con of 0 or more.
    if (ml && !w.mliOurBackup.empty()) {
      BackupTakesOver(log);
    } else if (con >= 0) {
      PlayerTakesOverTeammate(log);
    }
  }
  // After a takeover the log is already empty; otherwise it still holds the defeat line, which
  // Sorrow or the call below writes.
  Sorrow(log);
  WriteLog(log);
}

void ObjH::FollowersTo(ObjH& next) {
  if (!wobjZ) return;
  for (const auto& o : *wobjZ) {
    auto* h = dynamic_cast<ObjH*>(o.get());
    // The successor is left out so that it does not end up as its own commander.
    if (h && h != &next && h->team == 0 && h->commanderObj == this) h->commanderObj = &next;
  }
}

void ObjH::BackupTakesOver(std::string& log) {
  World& w = *world;
  auto& slots = Global::manlist;
  const int b = w.mliOurBackup.front();
  w.mliOurBackup.erase(w.mliOurBackup.begin());
  const int d = ml->i;
  const int n = static_cast<int>(slots.size());
  // Both slots must be filled and slot d must really hold ml; otherwise the exchange below would
  // mix up unrelated entries.
  if (b < 0 || b >= n || d < 0 || d >= n || !slots[b] || !slots[b]->mlo || slots[d] != ml) return;
  const int c = con;
  // Each entry's con and i are rewritten for its new place before the swap. With d 0 and b 3, the
  // backup ends in slot 0 with i 0, the beaten one in slot 3 with i 3.
  slots[b]->con = c;
  slots[b]->i = d;
  slots[d]->con = -1;
  slots[d]->i = b;
  std::swap(slots[b], slots[d]);
  ManList& taken = *slots[d];
  taken.newly_take_over = true;
  taken.shownUp = true;
  ObjH& backup = *taken.mlo;
  Enter(w, backup);
  backup.ix = ix;
  backup.iz = iz;
  backup.x = ix;
  backup.z = iz;
  backup.facing = facing;
  backup.y = backup.iy = kDropHeight;
  backup.invC = -100;
  backup.con = c;
  backup.keyP_changed = true;
  backup.LabelBig = 100;
  backup.SetA(C::_nor, C::_basic, C::_jump);
  FollowersTo(backup);
  log += SideName(backup) + Word("comesin");
  WriteLog(log);
  if (w.mliOurBackup.empty()) G::AddGameLog(SideColour(team) + Word("webackup0") + Word("fontc"));
  con = -1;
  Global::SetStrDef(*this);
  Global::SetStrDef(backup);
  if (Global::storyMode) {
    w.PlaySfx(G::sfxHeal, ix, iy, iz, true);
    const int mode = Global::playing_mode;
    if (mode == C::mode_story || mode == C::mode_mission) w.PlusLifesAfterDead(0);
  }
}

void ObjH::PlayerTakesOverTeammate(std::string& log) {
  World& w = *world;
  auto& slots = Global::manlist;
  int t = -1;
  int best = 0;
  // The search starts at 1 because slot 0 belongs to the one being replaced. Only living teammates
  // who are on the field qualify.
  for (int k = 1; k < static_cast<int>(slots.size()); ++k) {
    const auto& s = slots[k];
    if (!s || !s->exist || s->team != 0 || !s->mlo || !s->mlo->inObj || s->mlo->hp <= 0) continue;
    const int d = std::abs(s->mlo->ix - ix) + std::abs(s->mlo->iz - iz);
    if (t < 0 || d < best) {
      t = k;
      best = d;
    }
  }
  // With nobody to take over, story mode asks for a check on the humans that are left.
  if (t < 0 || slots.empty() || !slots[0]) {
    if (Global::storyMode) w.need_check_human = true;
    return;
  }
  slots[t]->con = 0;
  slots[0]->con = -1;
  std::swap(slots[t], slots[0]);
  slots[0]->newly_take_over = true;
  // Read after the swap, so slot 0 now gives the teammate and not the beaten character.
  ObjH& next = *slots[0]->mlo;
  next.invC = -100;
  next.con = 0;
  next.keyP_changed = true;
  next.LabelBig = 100;
  FollowersTo(next);
  const std::string colour = SideColour(team);
  log += colour + Word("playernowtakeover0") + Word("fontc") + Word("playernowtakeover1") + SideName(next) +
              Word("playernowtakeover2");
  WriteLog(log);
  con = -1;
  Global::SetStrDef(*this);
  Global::SetStrDef(next);
}

void ObjH::WaitForOwner() {
  // The counter moves only while the owner is at ease; otherwise the wait pauses and keeps its
  // progress. From 151 it takes 150 such steps to reach 301.
  if (OwnerAtEase(*horseOwner) && ++dieCounter > kMountReturns) HorseRebornBeneathOwner();
}

void ObjH::LeaveForGood() {
  // The flag lets the removal happen once, although BeatenStory gets here on every later step.
  if (recy) return;
  recy = true;
  world->RemoveObjFromObjZ(this);
  if (!ml) world->AddObjToObjRecy(this);
}

// Rewards teammates for a loss in one of two exclusive ways. With card_4, a beaten hero of team 0
// strengthens the other heroes of that team; in other cases the friends listed for this spt id
// gain mpu.
void ObjH::Sorrow(std::string& log, bool friendsGrieve) {
  if (!wobj || !spt) return;
  if (Global::gamesetup_card == C::card_4 && team == 0 && IsHero(*this)) {
    bool others = false;
    for (const auto& o : *wobj) {
      auto* h = dynamic_cast<ObjH*>(o.get());
      if (!h || h == this || h->team != 0 || h->type != Spt::HUMAN) continue;
      // Any other human of team 0 is enough for the message, even when no hero was there to gain
      // from it.
      others = true;
      if (!IsHero(*h)) continue;
      h->mpu = std::max(h->mpu, kSorrowMpu);
      h->hp_add = std::max(h->hp_add, 125);
    }
    if (others) {
      WriteLog(log);
      G::AddGameLog(Word("fontcard") + Word("card_4") + "]</font> " + Word("card_desc_4_s"));
    }
    return;
  }
  if (!friendsGrieve) return;
  auto friends = Global::cr.find(spt->id);
  if (friends == Global::cr.end()) return;
  std::string line;
  for (const auto& o : *wobj) {
    auto* h = dynamic_cast<ObjH*>(o.get());
    if (!h || h == this || h->team != team || !h->spt || h->hp <= 0 || IsClone(*h) || !IsHero(*h)) continue;
    auto mate = friends->second.find(h->spt->id);
    if (mate == friends->second.end() || !mate->second) continue;
    // Friends who have enough already are neither raised nor named in the line.
    if (h->mpu >= kSorrowMpuBelow || h->mp_add >= 200) continue;
    h->mpu = kSorrowMpu;
    const std::string name = Global::GetWordSN(h->spt->id).value_or("");
    // The first friend found flushes the defeat line and opens the sentence; later names follow
    // after commas. With no friend found, log is left for the caller to write.
    if (line.empty()) {
      WriteLog(log);
      line = SideColour(team) + Word("sorrow") + name;
    } else {
      line += ", " + name;
    }
  }
  if (!line.empty()) G::AddGameLog(line + Word("sorrow2") + Word("fontc"));
}

void ObjH::HorseRebornBeneathOwner() {
  ObjH* owner = horseOwner;
  if (!owner || !world) return;
  // The type is taken from the spt again, before the mount goes back into the contact list.
  if (spt) type = spt->type;
  x = owner->x;
  z = owner->z;
  y = owner->y;
  ix = owner->ix;
  iz = owner->iz;
  iy = owner->iy;
  vx = vy = vz = 0;
  obsx = 0;
  facing = owner->facing;
  hp = mHp;
  mp = mMp;
  st = mSt;
  invC = -30;
  dieCounter = 0;
  die = false;
  // Both directions of the riding link are set before the two actions start. horseOwner is left as
  // it is, so the mount can come back again after another fall.
  rod = owner;
  owner->rid = this;
  team = aTeam = owner->team;
  world->AddObjToObj(this);
  SetA(C::_nor, C::_basic, C::_stand);
  owner->SetA(C::_rid, C::_basic, C::_rid_get_on);
}
