#pragma once
#include <memory>
#include <string>

#include "CharFixture.h"
#include "core/C.h"
#include "data/Global.h"
#include "sprite/Frame.h"

// Struck characters of the pack: rule flags of the context start fresh.
class CharHurtTest : public CharTest {
 protected:
  void SetUp() override {
    CharTest::SetUp();
    Global::ResetContext();
  }
  void TearDown() override {
    Global::ResetContext();
    CharTest::TearDown();
  }

  // A character of the normal group in hurt action `index`, `height` above its ground.
  std::shared_ptr<ObjH> Falling(const std::string& id, int index, double height, int team = 1, int con = -1) {
    auto h = Make(id, team, con);
    h->SetA(C::_nor, C::_hurt, index);
    h->y = h->landY - height;
    h->nextAgi = h->agi;
    h->nextAti = h->ati;
    h->nextAi = -1;
    return h;
  }
  // On the ground at the frame's lowest point.
  std::shared_ptr<ObjH> Landing(const std::string& id, int index, double vy, int team = 1, int con = -1) {
    auto h = Falling(id, index, 0, team, con);
    h->y = h->landY - h->f->footY;
    h->vy = vy;
    return h;
  }

  // The last tick of the current action: its last frame, its time run.
  static void ToLastTick(ObjH& h) {
    while (h.f && !h.f->last) {
      ++h.fi;
      h.f = h.spt->frame[static_cast<size_t>(h.fi)];
    }
    if (h.f) h.dur = h.f->duration;
  }
};
