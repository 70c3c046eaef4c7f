/*
 * Turns a character's decoded key strings into moves and squad orders. RunKeyTriggers walks a
 * trigger list in order; the first entry that is affordable and matched, directly or mirrored,
 * sets nextAgi, nextAti and nextAi, charges its cost and ends the search. RunSquadKeys is a small
 * state machine on commanding, with commandcounter as its timeout.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Numeric.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/World.h"

namespace {

constexpr int kChoiceTicks = 395;
constexpr int kOrderTicks = 45;
constexpr int kGoDistance = 800;
constexpr int kGoMargin = 200;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The decoded command of `length` letters; a one-letter command compares in
// lower case, so "a" also answers "A".
bool Matches(const ObjH& h, const std::string& keys, int length) {
  switch (length) {
    case 1: return keys == Lower(h.keyS1);
    case 2: return keys == h.keyS2;
    case 3: return keys == h.keyS3;
    case 4: return keys == h.keyS4;
    case 5: return keys == h.keyS5;
    default: return false;
  }
}

bool StoryBoss(const ObjH& h) {
  if (!Global::storyMode || !h.storyO) return false;
  const int g = h.storyO->grp;
  return g >= 0 && g < static_cast<int>(h.world->grpForBoss.size()) && h.world->grpForBoss[static_cast<size_t>(g)];
}

}  // namespace

// The life cost is in thousandths of mHpRed, and at least 1 hp must remain: with t.hp 100 and
// mHpRed 500 the move costs 50 and needs hp of 51 or more.
bool ObjH::CanPayMove(const A_KeyTgr& t) const {
  return t.mp <= mp && t.mp <= mMp2 && t.hp / 1000.0 * mHpRed <= hp - 1;
}

void ObjH::RunKeyTriggers() {
  const bool frameAllows = f && f->allowKeyTrigger;
  for (const auto& t : *a->a_keyTgr) {
    if (!t) continue;
    const bool barred = spt->id == "livermore" && (app == "a" || app == "e") &&
                        (t->k == "guJ" || t->k == "glJ" || t->k == "grJ");
    if (barred || !CanPayMove(*t)) continue;
    const bool timing = !t->rkt || frameAllows;
    const bool target = t->agi != C::_cat || cat;
    const bool forwardHeld = facing == 0 ? pR : pL;
    // An upper-case "R" can't equal the lowered keyS1, so that trigger fires through forwardHeld
    // instead: pR when facing is 0, pL otherwise.
    const bool forward = (Matches(*this, t->k, t->kl) || (t->kl == 1 && t->k == "R" && forwardHeld)) && timing;
    bool mirrored = false;
    if (forward) {
      // A catching move with nothing held waits; its mirror is not tried.
      if (!target) continue;
    } else {
      mirrored = t->atf && Matches(*this, t->kr, t->kl) && timing && target;
      if (!mirrored) continue;
      facing = 1 - facing;
    }
    InsertDummyKeyS();
    nextAgi = t->agi;
    nextAti = t->ati;
    nextAi = t->ai;
    if (forward && agi == C::_nor) {
      if (pR) {
        facing = 0;
      } else if (pL) {
        facing = 1;
      }
    }
    mp -= t->mp;
    // A story boss, or a character with con below 0, keeps its hp, although CanPayMove has still
    // required enough of it.
    if (con >= 0 && !StoryBoss(*this)) hp -= t->hp / 1000.0 * mHpRed;
    return;
  }
}

void ObjH::RunSquadKeys() {
  if (commanding != 1) {
    if (keyS1 == "c") {
      commanding = 1;
      commandcounter = kChoiceTicks;
      InsertDummyKeyS();
      world->PlaySfx(G::sfxCancel, ix, iy, iz, true);
    }
  } else if (keyS1 == "c") {
    commanding = 0;
    commandcounter = 0;
    // If "c" stayed in keyS1, the next call would find commanding at 0 and open the choice again.
    keyS1 = "-";
    G::PlaySfx(G::_sfx_bubble);
  } else if (keyS1 == "d") {
    commanding = 2;
    commandcounter = kOrderTicks;
    keyS1 = "-";
    CommandCome(ix, iz);
    world->PlaySfx(G::sfxCommand_Come, ix, iy, iz, true);
  } else if (keyS1 == "u") {
    commanding = 3;
    commandcounter = kOrderTicks;
    keyS1 = "-";
    CommandMove();
    world->PlaySfx(G::sfxCommand_Move, ix, iy, iz, true);
  } else if ((keyS1 == "l" || keyS1 == "r") && pL != pR) {
    commanding = pL ? 5 : 6;
    commandcounter = kOrderTicks;
    keyS1 = "-";
    // The target lies 800 to the side but is held 200 inside sclX or sclX2: from ix 900 with sclX
    // 0, left gives max(100, 200) = 200.
    const int target = pL ? std::max(ix - kGoDistance, ToInt32(world->sclX + kGoMargin))
                          : std::min(ix + kGoDistance, ToInt32(world->sclX2 - kGoMargin));
    CommandGo(target, iz);
    world->PlaySfx(G::sfxCommand_Stay, ix, iy, iz, true);
  }
  // The opening call counts too: 395 becomes 394 at once, and an unanswered choice closes when the
  // count reaches 0.
  --commandcounter;
  if (commandcounter <= 0) commanding = 0;
}
