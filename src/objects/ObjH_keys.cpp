#include <string>

#include "core/C.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"
#include "world/World.h"

namespace {

constexpr int kHistory = 10;
// A letter stays fresh for the step it arrived in and the 14 after.
constexpr int kFreshSteps = 15;
// A computer's letters are forgotten this many steps after its last entry.
constexpr int kAiKeySteps = 50;

// Appends `letters` to a 10-letter history, dropping as many at the left.
void Push(std::string& history, const std::string& letters) {
  history += letters;
  if (history.size() > kHistory) history.erase(0, history.size() - kHistory);
}

void ClearCommands(ObjH& h) {
  h.keyS1.clear();
  h.keyS2.clear();
  h.keyS3.clear();
  h.keyS4.clear();
  h.keyS5.clear();
}

// The object whose letters a consumption changes: a ridden mount's rider, or
// none when the mount's rider link is broken.
ObjH* LetterOwner(ObjH& h) {
  if (!h.rod) return &h;
  if (!h.rod->deleted && h.rod->rid == &h) return h.rod;
  return nullptr;
}

}  // namespace

bool ObjH::KeyFresh(int position) const {
  return world && keyL[static_cast<size_t>(position)] > world->clock - kFreshSteps;
}

void ObjH::SetKeyS() {
  keyS = facing == 0 ? keyS_r : keyS_l;
  if (keyS.size() != kHistory) keyS = std::string(kHistory, '-');
  if (KeyFresh(9)) {
    keyS1 = keyS.substr(9, 1);
    keyS2 = KeyFresh(8) ? keyS.substr(8, 2) : std::string();
  } else {
    keyS1.clear();
    keyS2.clear();
  }
  // A trailing direction press (a diagonal counts as its two letters) leaves
  // a longer command typed before it readable.
  int from3 = 7;
  if (keyS1 == "u" || keyS1 == "d") {
    from3 = 6;
  } else if (keyS1 == "l" || keyS1 == "r") {
    const bool diagonal = keyS2 == "ur" || keyS2 == "dr" || keyS2 == "ul" || keyS2 == "dl";
    from3 = diagonal ? 5 : 6;
  }
  keyS3 = keyS.substr(static_cast<size_t>(from3), 3);
  keyS4 = keyS.substr(static_cast<size_t>(from3 - 1), 4);
  keyS5 = keyS.substr(5, 5);
}

void ObjH::CheckKeySTimeout() {
  if (!KeyFresh(9)) {
    keyS1.clear();
    keyS2.clear();
  } else if (!KeyFresh(8)) {
    keyS2.clear();
  }
}

void ObjH::SetKeyP() {
  const bool u = keyP & C::_kU, d = keyP & C::_kD, l = keyP & C::_kL, r = keyP & C::_kR;
  pU = u && !d;
  pD = d && !u;
  pL = l && !r;
  pR = r && !l;
}

void ObjH::DropKeys() {
  keyS1.clear();
  keyS2.clear();
  keyS3.clear();
  keyS4.clear();
  keyS5.clear();
  keyP = 0;
  pU = pD = pL = pR = false;
}

void ObjH::ClearSteering() {
  pU = pD = pL = pR = false;
  keyS.clear();
  keyS1.clear();
  keyS2.clear();
  keyS3.clear();
  keyS4.clear();
}

namespace {

// Consumption writes the same fillers into both histories.
void Consume(ObjH& h, const std::string& fillers) {
  ObjH* owner = LetterOwner(h);
  if (!owner) return;
  Push(owner->keyS_r, fillers);
  Push(owner->keyS_l, fillers);
  owner->keyS_changed = true;
}

}  // namespace

void ObjH::InsertDummyKeyS() { Consume(*this, "-"); }

void ObjH::InsertDummyKeyA() { Consume(*this, "-a"); }

void ObjH::AiInsertKey(const std::string& keys) {
  Push(keyS_r, keys);
  Push(keyS_l, World::FlipKey(keys));
  keyP &= ~C::_kG;
  keyS_changed = true;
  aiKL = world ? world->clock : 0;
}

void ObjH::AiPressKey(int key) {
  if (key >= 0 && key < 8) keyP |= 1 << key;
  keyS_changed = true;
  aiKL = world ? world->clock : 0;
}

void ObjH::KeyInput() {
  if (!world) return;
  if (rod && !rod->deleted && rod->rid == this && !world->playingDrama) {
    if (rod->ati != C::_hurt) {
      keyP = rod->keyP;
      pU = rod->pU;
      pD = rod->pD;
      pL = rod->pL;
      pR = rod->pR;
      keyS = rod->keyS;
      keyS1 = rod->keyS1;
      keyS2 = rod->keyS2;
      keyS3 = rod->keyS3;
      keyS4 = rod->keyS4;
    } else {
      ClearSteering();
    }
    return;
  }
  if (world->inputIgnored) return;
  if (con >= 0) {
    if (keyP_changed) {
      SetKeyP();
      keyP_changed = false;
    }
    if (keyS_changed) {
      SetKeyS();
      keyS_changed = false;
    } else {
      CheckKeySTimeout();
    }
  } else if (con == -1) {
    const int step = world->clock;
    if (type == Spt::HORSE) {
      pU = pD = pL = pR = false;
      if (!keyS1.empty()) ClearCommands(*this);
    }
    if (keyS_changed) {
      if (aiKL > step - kAiKeySteps) {
        keyS = facing == 0 ? keyS_r : keyS_l;
        if (keyS.size() != kHistory) keyS = std::string(kHistory, '-');
        keyS1 = keyS.substr(9, 1);
        keyS2 = keyS.substr(8, 2);
        keyS3 = keyS.substr(7, 3);
        keyS4 = keyS.substr(6, 4);
        keyS5 = keyS.substr(5, 5);
      }
      keyS_changed = false;
    }
    if (aiKL == step - kAiKeySteps) {
      ClearCommands(*this);
      keyP &= ~C::_kG;
    }
  }
}
