#include "core/C.h"
#include "objects/ObjH.h"
#include "stage/Story.h"

// A scene actor carrying out its scene move; built with the scene playback.
void ObjH::DramaAI() {}

// The least a story member's return needs until the story set-up is built:
// a fresh life on its side, standing, or kneeling with its lives as a hireling.
void ObjH::StoryObjReborn(bool /*firstAppearance*/) {
  auto entry = storyO;
  Reset();
  storyO = entry;
  if (!storyO) return;
  hp = mHp;
  mp = mMp;
  st = mSt;
  if (storyO->toHire) {
    team = aTeam = 0;
    con = -1;
    invC = 120;
    horseLife = storyO->times;
    SetA(C::_nor, C::_basic, C::_kneel);
  } else {
    team = aTeam = 1;
    SetA(C::_nor, C::_basic, C::_stand);
  }
}
