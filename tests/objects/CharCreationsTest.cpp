/*
 * Checks what a character brings into the world when its current frame carries creation points. A
 * test puts such a frame on a hero, either found in the loaded sprite data by MoveFrame or built
 * by OnePoint, calls MakeFrameCreations directly and reads the results back from world->obj
 * through Items or ClonesOf. Repeated calls work the same frame again, which is how the limits on
 * clones and shields are reached. The last test creates nothing and checks that the loaded data
 * holds the expected kinds and triggers.
 */
#include <gtest/gtest.h>

#include "CharFixture.h"
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjI.h"
#include "sprite/Action.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"

namespace {

class CharCreations : public CharTest {
 protected:
  // The first frame with creation points of the hero's custom move `name`.
  static std::shared_ptr<Frame> MoveFrame(const std::string& hero, const std::string& name) {
    const auto& spt = *Global::sptHash.at(hero);
    for (const auto& a : spt.actionGroup[C::_nor]->action[C::_custom]) {
      if (!a || a->name != name) continue;
      // The actions of a sprite share one frame list: a move runs from frameIndex to the first
      // frame marked last. The point is looked for before the mark is read, so a point on the
      // closing frame still counts.
      for (int k = a->frameIndex; k < static_cast<int>(spt.frame.size()); ++k) {
        if (spt.frame[k]->cre) return spt.frame[k];
        if (spt.frame[k]->last) break;
      }
    }
    return nullptr;
  }
  // The creator stands on a frame of its own holding one creation point.
  std::shared_ptr<Pt> OnePoint(ObjH& h, int kind) {
    // Working on a copy keeps the point off the frame that h.f shares with its other holders.
    auto f = std::make_shared<Frame>(*h.f);
    auto p = std::make_shared<Pt>();
    p->x = 90;
    p->y = -150;
    p->z = 10;
    p->ai = C::_bla_sky;
    p->vx = 24;
    p->vz = 1;
    p->vy = -2;
    p->int1 = Global::iteHash.at("blast_energy");
    p->int2 = kind;
    f->cre = std::vector<std::shared_ptr<Pt>>{p};
    h.f = f;
    return p;
  }
  std::vector<ObjI*> Items() const {
    std::vector<ObjI*> out;
    for (const auto& o : world->obj) {
      if (auto* i = dynamic_cast<ObjI*>(o.get())) out.push_back(i);
    }
    return out;
  }
  std::vector<ObjH*> ClonesOf(const ObjH& maker) const {
    std::vector<ObjH*> out;
    for (const auto& o : world->obj) {
      auto* h = dynamic_cast<ObjH*>(o.get());
      // A beaten clone is still returned as long as world->obj holds it, so the sizes checked
      // below count clones made, not clones alive.
      if (h && h->cloneParent == &maker) out.push_back(h);
    }
    return out;
  }
};

TEST_F(CharCreations, ACreatorKeepsTwoClonesAndAThirdPointHealsThem) {
  auto taylor = Make("taylor", 0, 0, 800, 600);
  taylor->SetLevel(6);
  taylor->landY = -40;
  auto frame = MoveFrame("taylor", "clone");
  ASSERT_TRUE(frame);
  taylor->f = frame;
  G::keyC_hide = true;
  taylor->MakeFrameCreations();
  EXPECT_FALSE(G::keyC_hide);  // the squad button shows for the player
  EXPECT_EQ(G::keyC_counter, 60);
  taylor->MakeFrameCreations();
  auto clones = ClonesOf(*taylor);
  ASSERT_EQ(clones.size(), 2u);
  const Pt& p = *frame->cre->front();
  for (ObjH* c : clones) {
    EXPECT_EQ(c->spt->id, Global::cloneRefI.at(p.int3));
    EXPECT_EQ(c->team, 0);
    EXPECT_EQ(c->con, -1);
    EXPECT_EQ(c->x, 800 + p.x);
    EXPECT_EQ(c->y, -40);
    EXPECT_EQ(c->lv, 4);  // two levels below its maker
    EXPECT_EQ(c->mp, 100);
    EXPECT_EQ(c->mMp, 100);
    EXPECT_EQ(c->mHp, c->mHpRed);
    EXPECT_EQ(c->hp, c->mHp);
    EXPECT_EQ(c->commanderObj, taylor.get());
    EXPECT_EQ(c->LabelBig, -1);
    EXPECT_EQ(c->invC, -20);
  }
  EXPECT_EQ(EffectsAt(kMagicF), 2);

  // Two alive: a third point heals every clone not yet lying dead.
  clones[0]->hp = 1;
  clones[0]->mp_add = 20;
  clones[1]->hp = 2;
  // With hp 2 this clone still fills one of the two places, but its dieCounter of 30 shuts it out
  // of the healing: no third clone appears and its hp stays 2.
  clones[1]->dieCounter = 30;
  taylor->MakeFrameCreations();
  EXPECT_EQ(ClonesOf(*taylor).size(), 2u);
  EXPECT_EQ(clones[0]->hp, clones[0]->mHp);
  EXPECT_EQ(clones[0]->mp_add, 100);
  EXPECT_EQ(clones[1]->hp, 2);
  EXPECT_TRUE(Queued(G::sfxHeal));

  // A clone at 0 health leaves room for a new one; knocked out but not yet
  // lying, it is healed back by the next point.
  clones[1]->hp = 0;
  taylor->MakeFrameCreations();
  EXPECT_EQ(ClonesOf(*taylor).size(), 3u);
  // The first clone and the newest one fill both places now, so the point heals instead of
  // creating, and a dieCounter of 0 lets this clone be healed from hp 0.
  clones[1]->dieCounter = 0;
  taylor->MakeFrameCreations();
  EXPECT_EQ(ClonesOf(*taylor).size(), 3u);
  EXPECT_EQ(clones[1]->hp, clones[1]->mHp);
}

TEST_F(CharCreations, AimAndKindSetTheShotsSpeedTiltAndOwner) {
  struct Case {
    std::string label;
    int kind;
    int facing;
    bool up, down;
    double vx, vz;
    int o;
  };
  // Point speed 24, depth 1; aimed: vz = -/+ 24 x 0.12 + 1, vx x 0.85.
  const Case cases[] = {
      {"straight", 0, 0, false, false, 24, 1, 0},
      {"facing left", 0, 1, false, false, -24, 1, 0},
      {"tilted up", 2, 0, true, false, 24 * 0.85, -24 * 0.12 + 1, -8},
      {"tilted down", 2, 0, false, true, 24 * 0.85, 24 * 0.12 + 1, 8},
      {"kicked up", 6, 0, true, false, 24 * 0.85, -24 * 0.12 + 1 - 3, 0},
      {"kicked down", 6, 1, false, true, -24 * 0.85, 24 * 0.12 + 1 + 3, 0},
  };
  for (const Case& c : cases) {
    world->obj.clear();
    auto h = Make("lucas", 0, 0, 800, 600, c.facing);
    OnePoint(*h, c.kind);
    h->pU = c.up;
    h->pD = c.down;
    h->MakeFrameCreations();
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u) << c.label;
    const ObjI& i = *items[0];
    // Facing mirrors the offset of 90 and the sign of vx: 800 + 90 = 890 to the right, 800 - 90 =
    // 710 to the left. The depth offset is not mirrored, so z is 600 + 10 in both.
    EXPECT_EQ(i.x, c.facing == 0 ? 890 : 710) << c.label;
    EXPECT_EQ(i.z, 610) << c.label;
    EXPECT_EQ(i.facing, c.facing) << c.label;
    // Traced for kind 2 with up held: vx is 24 x 0.85 = 20.4 and vz is -2.88 + 1 = -1.88. Kind 6
    // takes a further 3 off vz, giving -4.88, and leaves o at 0.
    EXPECT_DOUBLE_EQ(i.vx, c.vx) << c.label;
    EXPECT_DOUBLE_EQ(i.vz, c.vz) << c.label;
    EXPECT_DOUBLE_EQ(*i.vz0, c.vz) << c.label;
    EXPECT_EQ(i.vy, -2) << c.label;
    EXPECT_EQ(i.o, c.o) << c.label;
    EXPECT_EQ(i.aOwner, h.get()) << c.label;
    EXPECT_EQ(i.aTeam, 0) << c.label;
  }
}

TEST_F(CharCreations, FreeAndDeepShotsAndTheCarriersSpeed) {
  auto h = Make("lucas", 0, 0);
  h->str = 3;
  OnePoint(*h, 1);
  h->MakeFrameCreations();
  ObjI* free = Items().back();
  // Kind 1 cuts the item loose: its aTeam is -1 and it is its own aOwner, while brkOwn and team
  // still lead back to the maker.
  EXPECT_EQ(free->aTeam, -1);
  EXPECT_EQ(free->aOwner, free);
  EXPECT_EQ(free->brkOwn, h.get());
  EXPECT_EQ(free->str, 3);
  EXPECT_EQ(free->team, 0);

  OnePoint(*h, 5);
  h->MakeFrameCreations();
  EXPECT_EQ(Items().back()->psz, -148);

  // Riding adds the mount's speed in the shot's direction, not the rider's.
  auto m = Make("horse", 0, -1);
  h->rid = m.get();
  m->rod = h.get();
  m->vx = 10;
  h->vx = 50;
  OnePoint(*h, 0);
  h->MakeFrameCreations();
  EXPECT_EQ(Items().back()->vx, 34);
  m->vx = -10;  // moving against the shot: nothing added
  h->MakeFrameCreations();
  EXPECT_EQ(Items().back()->vx, 24);
  auto p = OnePoint(*h, 0);
  p->vx = -1;  // a shot that stays
  h->MakeFrameCreations();
  // A point's -1 stands for no speed, so the result is 0 rather than -1, and the mount's -10 is
  // left out too.
  EXPECT_EQ(Items().back()->vx, 0);
}

TEST_F(CharCreations, TaylorKeepsThreeShieldsNinetyApart) {
  auto taylor = Make("taylor", 0, 0, 800, 600);
  auto frame = MoveFrame("taylor", "shield");
  ASSERT_TRUE(frame);
  const Pt& p = *frame->cre->front();
  // Kind 3 may stand in either field of the point, so the test accepts both.
  ASSERT_TRUE(p.int2 == 3 || p.int3 == 3);
  taylor->f = frame;
  for (int k = 0; k < 3; ++k) taylor->MakeFrameCreations();
  auto shields = Items();
  ASSERT_EQ(shields.size(), 3u);
  std::vector<int> offsets;
  for (ObjI* s : shields) {
    EXPECT_EQ(s->attachO2, taylor.get());
    offsets.push_back(s->attachx);
  }
  // Items come oldest first: the first shield ends 180 beyond the point's x, the second 90 beyond
  // and the newest on it.
  EXPECT_EQ(offsets, (std::vector<int>{p.x + 180, p.x + 90, p.x}));
  // Nearly spent lifetimes let the fourth call show that it renews the three shields instead of
  // adding one.
  for (ObjI* s : shields) s->lifeTime = 1;
  taylor->MakeFrameCreations();
  EXPECT_EQ(Items().size(), 3u);
  for (ObjI* s : shields) EXPECT_EQ(s->lifeTime, s->MLifeTime);
  EXPECT_TRUE(Queued(G::sfxHeal));
}

TEST_F(CharCreations, ThePacksHeroesCarryEveryKindTheStepReads) {
  // Creation kinds of the heroes' moves.
  struct Move {
    std::string hero, move;
    int kind;
  };
  for (const Move& m : {Move{"gordon", "jbomb", 1}, Move{"shawn", "five_shots", 2}, Move{"taylor", "shield", 3},
                        Move{"taylor", "clone", 4}, Move{"raye", "big_ball", 5}, Move{"jason", "3knife", 6}}) {
    auto f = MoveFrame(m.hero, m.move);
    ASSERT_TRUE(f) << m.move;
    EXPECT_EQ(f->cre->front()->int2, m.kind) << m.move;
  }
  EXPECT_EQ(Global::cloneRefI.at(MoveFrame("taylor", "clone")->cre->front()->int3), "taylor");

  // Trigger kinds: one turning, one in the attacks' key-trigger frames, one "R".
  bool atf = false, rkt = false, forward = false;
  for (const auto& [id, spt] : Global::sptHash) {
    for (const auto& a : spt->action) {
      if (!a || !a->a_keyTgr) continue;
      for (const auto& t : *a->a_keyTgr) {
        atf = atf || t->atf;
        rkt = rkt || t->rkt;
        forward = forward || t->k == "R";
      }
    }
  }
  EXPECT_TRUE(atf);
  EXPECT_TRUE(rkt);
  EXPECT_TRUE(forward);

  // Throws: the catch group throws a character, the heavy group an item.
  const auto& lucas = *Global::sptHash.at("lucas");
  auto throws = [&](int group, bool character) {
    for (const auto& a : lucas.actionGroup[group]->action[C::_attack]) {
      if (!a) continue;
      for (int k = a->frameIndex; k < static_cast<int>(lucas.frame.size()); ++k) {
        const auto& p = character ? lucas.frame[k]->cat : lucas.frame[k]->ite;
        // Only a point with a vy other than 0 counts as a throw; other points are passed over and
        // the search goes on to the action's last frame.
        if (p && p->vy != 0) return true;
        if (lucas.frame[k]->last) break;
      }
    }
    return false;
  };
  EXPECT_TRUE(throws(C::_cat, true));
  EXPECT_TRUE(throws(C::_hea, false));
}

}  // namespace
