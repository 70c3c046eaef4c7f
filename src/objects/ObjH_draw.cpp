// A character on the stage: its shadow and body through the stage pool, then
// the overhead display (label, order label, bars, lives mark). Nothing here
// creates a display object, and nothing but LabelBig and the scratch statics
// changes.
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Matrix.h"
#include "platform/api/Numeric.h"
#include "platform/display/Stage.h"
#include "sprite/Frame.h"
#include "sprite/Spt.h"
#include "stage/Story.h"
#include "world/Bt_troop.h"
#include "world/World.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Asked before each piece. With 2 it lets DrawBars draw a stacked health bar whole or not at all,
// so an under layer never stands without its top.
bool PoolHasRoom(int entries = 1) { return StageBitmapPool::Free() >= entries; }

// The pool entry of one overhead piece: smoothed, placed by `m`.
DisplayNode* TakePiece(const std::shared_ptr<Bitmap>& picture, const Matrix& m) {
  DisplayNode* node = StageBitmapPool::Take(picture);
  if (!node) return nullptr;
  node->matrix = m;
  node->smoothing = true;
  return node;
}

// The same placed by scale, then position.
DisplayNode* TakePiece(const std::shared_ptr<Bitmap>& picture, double x, double y, double sx = 1, double sy = 1) {
  DisplayNode* node = StageBitmapPool::Take(picture);
  if (!node) return nullptr;
  node->SetPlacement(x, y, sx, sy);
  node->smoothing = true;
  return node;
}

// An index outside the table gives null, so callers may pass computed sums such as `tempj +
// LabelKind()` and only test the picture.
std::shared_ptr<Bitmap> Entry(const std::vector<std::shared_ptr<Bitmap>>& table, int index) {
  return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<size_t>(index)] : nullptr;
}

// The pointer is borrowed from the list's shared_ptr. Loading or rendering may fill the list, so
// DrawHalf looks the entry up again after either one.
RenderedPic* CacheAt(std::vector<std::shared_ptr<RenderedPic>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

}  // namespace

// False only once `dieCounter` has passed 150. An object out of view still returns true with
// `skipDrawF` set, because its shadow and overhead display are handled all the same.
bool ObjH::DrawShadowAndCull() {
  const World& w = *world;
  wScale = w.scale;
  drawX = ToInt32(x - w.sclX);
  drawZ = ToInt32(z - w.sclY);
  skipDrawF = false;
  if (dieCounter > 150) return false;
  if (!f) {
    // Facing 1 mirrors the frame's box around x. With x 500, dbx1 -30 and dbx2 80 it spans 470 to
    // 580 at facing 0, and 420 to 530 at facing 1.
    skipDrawF = true;
  } else if (facing == 0 ? (x + f->dbx1 > w.sclX2 || x + f->dbx2 < w.sclX)
                         : (x - f->dbx2 > w.sclX2 || x - f->dbx1 < w.sclX)) {
    skipDrawF = true;
  } else if (z + y + f->dby1 > w.sclY2 || z + y + f->dby2 < w.sclY) {
    skipDrawF = true;
  }
  // Out of view the label comes back as an edge marker; a clone's never does.
  if (skipDrawF && LabelBig == -1 && !cloneParent) LabelBig = 40;
  // Added after the view test, so the shake moves the shadow and body but can't make the object
  // count as out of view.
  if (stun > 0) drawX += w.stunDx;
  if (!rid && !standOn && PoolHasRoom()) {
    if (DisplayNode* node = StageBitmapPool::Take(Global::shadowBm)) {
      // Placed from `landY` and not `y`, so the shadow stays on the ground during a jump.
      // `shadowR` is in both the offset and the width, which lets it widen to both sides alike.
      node->SetPlacement((drawX - 2 * halfShadowWidth * shadowR) * wScale,
                         (drawZ - 2 * halfShadowHeight + landY) * wScale, 2 * shadowR * wScale, 2 * wScale);
    }
  }
  return true;
}

// One half of the body. Upper: the frame's own upper picture, or that of
// `ref`. Lower: its own, that of a split `ref_2`, or none.
void ObjH::DrawHalf(bool upper, bool cached) {
  const Frame& fr = *f;
  const Frame* borrowed = nullptr;
  if (upper) {
    borrowed = fr.ref.get();
  } else if (fr.ref_2) {
    // A borrowed lower half exists only if that frame is split itself; otherwise nothing is drawn
    // for this half.
    if (!fr.ref_2->ULseparate) return;
    borrowed = fr.ref_2.get();
  }
  const int index = borrowed ? borrowed->index : fi;
  if (index < 0) return;
  auto& list = upper ? rPA() : rPA_2();
  RenderedPic* entry = CacheAt(list, index);
  // Only a borrowed lower half takes the other frame's ratio. A borrowed upper half is still
  // rendered at this frame's own `r`.
  const double ratio = borrowed && !upper ? borrowed->r : fr.r;
  if (cached) {
    if (!entry || !entry->bitmap) {
      if (upper) {
        TryLoadUpperBody(index);
      } else {
        TryLoadLowerBody(index);
      }
      entry = CacheAt(upper ? rPA() : rPA_2(), index);
    }
    // A failed load just leaves this half out; the next cached draw tries again.
    if (!entry || !entry->bitmap) return;
  } else if (!entry) {
    // The direct path needs no bitmap here, only the root point that the matrix below starts from.
    spt->RenderFrameRootXYonly(app, index, upper, ratio);
    entry = CacheAt(upper ? rPA() : rPA_2(), index);
    if (!entry) return;
  }

  const bool borrowsLower = fr.ULseparate && fr.ref_2;
  Matrix m;
  // The matrix steps act on the picture in the order written. The bitmap is scaled first, so the
  // root offsets that follow are in the units after this scaling.
  if (cached) m.Scale(G::ren_r, G::ren_r);
  double scaleX = fr.r1, scaleY = fr.r1;
  if (!borrowed) {
    double foot = 0;
    // An on-ground frame is lifted so that its feet, not its root, lie at the object's position: r
    // 0.5 and footY 80 lift it by 40. An upper half over a borrowed lower uses that lower frame's
    // `footY`, so both halves stand on the same feet.
    if (fr.onGround) foot = fr.r * (upper && borrowsLower ? fr.ref_2->footY : fr.footY);
    m.Translate(-entry->rootX, -entry->rootY - foot);
    if (o != 0) m.RotateDegrees(o);
  } else {
    const Frame& b = *borrowed;
    // Here the foot lift waits until after the rotations, so a borrowed picture turns around its
    // root, while an own on-ground picture turns around its feet.
    m.Translate(-entry->rootX, -entry->rootY);
    if (o != 0) m.RotateDegrees(o);
    if (const LP* lp = (upper ? fr.lp1 : fr.lp3).get()) {
      m.Scale(lp->xScale, lp->yScale);
      m.RotateDegrees(lp->rotation);
      m.Translate(lp->dpx * b.r, lp->dpy * b.r);
    }
    if (fr.onGround) {
      double foot = b.footY;
      if (upper) foot = borrowsLower ? fr.ref_2->footY : fr.ULseparate ? fr.footY : b.footY;
      m.Translate(0, -foot * b.r);
    }
    scaleX = scaleY = b.r1;
  }
  // Mirroring comes after every rotation and offset, so facing left is an exact mirror image and
  // neither `o` nor the `lp` values need a sign for it.
  m.Scale(facing == 1 ? -scaleX : scaleX, scaleY);
  // `drawX` and `drawZ` are unscaled distances from the view's corner, so the zoom has to come
  // last to scale position and size together.
  m.Translate(drawX, drawZ + y);
  m.Scale(wScale, wScale);

  if (!cached) {
    spt->DrawCombinedFrame(app, index, upper, ratio, m);
    return;
  }
  if (!PoolHasRoom()) return;
  TakePiece(entry->bitmap, m);
}

void ObjH::DrawFigure(bool cached) {
  if (!world || !DrawShadowAndCull()) return;
  // With a negative `invC` the body shows only while `dig6` is below 3 and `g0` isn't negative,
  // except in the get-up action, which always shows.
  const bool shows = invC >= 0 || (World::dig6 < 3 && g0 >= 0) || ai == C::_getup;
  // A missing frame has already set `skipDrawF`, so `f` can be read inside this block.
  if (!skipDrawF && shows) {
    const bool split = f->ULseparate;
    if (split && f->lowAtBottom) DrawHalf(false, cached);
    DrawHalf(true, cached);
    if (split && !f->lowAtBottom) DrawHalf(false, cached);
  }
  // Outside the body's condition, because a character out of view still needs its edge marker and
  // pinned bars.
  if (!world->playingDrama) DrawHpBar();
}

void ObjH::DrawCombinedOnStage() { DrawFigure(false); }

void ObjH::DrawOnStage() { DrawFigure(true); }

// ---- the overhead display

int ObjH::LabelKind() const {
  // The result is a column of the label table, to which DrawLabel adds a row offset in steps of 8.
  // It therefore has to stay within 0 to 7: `bt_team` 2 gives 5, and at the right edge entry 16 +
  // 5 = 21.
  const bool player = con >= 0;
  const bool kneeling = ati == C::_basic && ai == C::_kneel;
  if (Global::battleMode) {
    if (bt_team == 0) return player ? 0 : kneeling ? 3 : 1;
    if (team != 0) return 3 + bt_team;  // no army (-1) gives 2
    return 7;
  }
  if (team == 0) return player ? 0 : kneeling ? 3 : 1;
  const int grp = storyO ? storyO->grp : -1;
  const bool boss = grp >= 0 && grp < static_cast<int>(world->grpForBoss.size()) && world->grpForBoss[grp];
  return boss ? 2 : 4;
}

void ObjH::DrawLabel() {
  const World& w = *world;
  // Without the pictures the label still counts down, so it behaves the same.
  const double lw = G::player_label_w, lh = G::player_label_h;
  const double sw = w.sw, sh = w.sh;
  const bool player = con >= 0;
  bmX = ToInt32((x - w.sclX) * wScale - lw / 2);
  tempj = 0;
  // Near a side the label is first only held in view, and becomes a side marker further out. With
  // lw 100, a left edge below 10 is held at 10, and only one below -120 selects row 8.
  if (bmX < 0.1 * lw) {
    if (bmX < -1.2 * lw) tempj = 8;
    bmX = ToInt32(0.1 * lw);
  } else if (bmX > sw - 1.1 * lw) {
    if (bmX > sw + 0.2 * lw) tempj = 16;
    bmX = ToInt32(sw - 1.1 * lw);
  }
  if (tempj == 0) {
    const double body = spt ? spt->defBodyH : 240;
    // `y` is at the feet in an on-ground frame but near the middle of the body in the air, so only
    // half the height is needed there. Lying and kneeling take three quarters.
    const double H = ai == C::_lie || ai == C::_kneel ? 0.75 * body : (f && f->onGround ? body : body / 2);
    bmY = ToInt32((z + y - H - w.sclY) * wScale - 1.2 * lh);
  } else {
    // A side marker leaves out `y`, so it doesn't bob when the character jumps.
    bmY = ToInt32((drawZ + landY - 160) * wScale);
  }
  if (bmY < 0.05 * lh) {
    // The top marker applies only if no side marker was chosen, so the sides win in a corner.
    // Below the view the label is merely held at the edge.
    if (tempj == 0 && bmY < -1.5 * lh) tempj = 24;
    bmY = ToInt32(0.05 * lh);
  } else if (bmY > sh - 1.05 * lh) {
    bmY = ToInt32(sh - 1.05 * lh);
  }

  if (LabelBig > 0) {
    --LabelBig;
    // One pulse takes 20 counts: the size is 1 at 40, 1.6 at 30 and 1 again at 20. It ends at full
    // size, so the steady size can follow without a jump.
    tempf = 1.3 - 0.3 * std::cos(2 * kPi * LabelBig / 20);
    if (player) tempf *= 1.3;
    const bool alliedSoldier = team == 0 && isSoldier;
    const int grp = storyO ? storyO->grp : -1;
    const bool bossGroup = grp >= 0 && grp < static_cast<int>(w.grpForBoss.size()) && w.grpForBoss[grp];
    const bool storyExtra = team == 1 && storyO && !bossGroup;
    if (Global::storyMode && (alliedSoldier || storyExtra)) {
      if (Global::playing_act == 0 && alliedSoldier) {
        // Keeps the label from running out. The counter goes 40, 39 and back to 40, so the size
        // stays at about 1.01 instead of pulsing.
        if (LabelBig < 40) LabelBig = 40;
      } else if (tempj != 0) {
        if (LabelBig < 40) LabelBig = 40;
      } else {
        // Shortens a long countdown without a visible jump, since 20 is the pulse's period: 75
        // becomes 55, at the same point of the pulse.
        if (LabelBig > 60 && ai != C::_kneel) LabelBig = 40 + LabelBig % 20;
        if (LabelBig < 10) {
          // The last ten counts shrink the label to nothing: at 5 it is 1.3 * 0.5 = 0.65. Then -1
          // stops DrawHpBar from calling here until the character leaves the view and gets 40
          // again.
          tempf *= LabelBig / 10.0;
          if (LabelBig == 0) LabelBig = -1;
        }
      }
    }
  } else {
    // Labels that don't shrink away rest at counter 0 and keep this steady size.
    tempf = player ? 1.2 : 1;
  }

  Matrix m;
  if (tempj == 8 || tempj == 16) {
    m.Translate(-lw / 2, -lh / 2);
    m.RotateDegrees(tempj == 8 ? 90 : -90);
    m.Scale(tempf, tempf);
    // The `1 - tempf` term holds the side nearest the screen edge still while the turned label
    // pulses. With lw 100 and lh 40 the left marker's near side lies at 35 for tempf 1 (55 - 20)
    // and for 1.6 (67 - 32).
    const double edge = tempj == 8 ? 0.55 * lw - (1 - tempf) * lh / 2 : 0.45 * lw + (1 - tempf) * lh / 2;
    m.Translate(edge, lh / 2);
  } else {
    m.Scale(tempf, tempf);
    // Grows around the middle of the bottom edge, so the label never swells down into the head.
    m.Translate((1 - tempf) * lw / 2, (1 - tempf) * lh);
  }
  m.Translate(bmX, bmY);
  const auto picture = Entry(G::player_label_bmps, tempj + LabelKind());
  if (!picture || !PoolHasRoom()) return;
  DisplayNode* node = TakePiece(picture, m);
  if (player) World::playerLabel = node;
}

void ObjH::DrawOrderLabel() {
  const World& w = *world;
  if (G::command_label_bmps.empty()) return;
  const double cw = G::command_label_w, ch = G::command_label_h;
  tempf = 1.15 - 0.15 * std::cos(2 * kPi * commandcounter / 20);
  int which = 0;
  if (commanding == 5 || commanding == 6) {
    // Orders 5 and 6 mark a spot on the stage, not the character, and aren't held inside the view.
    // Below a counter of 10 the label shrinks in proportion.
    which = 4;
    bmX = ToInt32((G::command_label_x - w.sclX) * wScale - cw / 2);
    bmY = ToInt32((G::command_label_z - 120 - w.sclY) * wScale - 1.2 * ch);
    if (commandcounter < 10) tempf *= commandcounter / 10.0;
  } else if (commanding == 2 || commanding == 3) {
    which = commanding == 2 ? 0 : 2;
    const double body = spt ? spt->defBodyH : 240;
    const double H = f && f->onGround ? body : body / 2;
    bmX = ToInt32((x - w.sclX) * wScale - cw / 2);
    bmY = ToInt32((z + y - H - w.sclY) * wScale - 1.2 * ch);
    // Orders 2 and 3 belong to the character and are kept on screen, with no turned edge marker.
    bmX = ToInt32(std::min(std::max<double>(bmX, 0.1 * cw), w.sw - 1.1 * cw));
    bmY = ToInt32(std::min(std::max<double>(bmY, 0.05 * ch), w.sh - 1.05 * ch));
  } else {
    return;
  }
  Matrix m;
  m.Scale(tempf, tempf);
  m.Translate((1 - tempf) * cw / 2, (1 - tempf) * ch);
  m.Translate(bmX, bmY);
  const auto picture = Entry(G::command_label_bmps, G::lang_i + which);
  if (picture && PoolHasRoom()) TakePiece(picture, m);
}

void ObjH::DrawBars() {
  const World& w = *world;
  const double bw = G::hp_bars_w, bh = G::hp_bars_h;
  const double sw = w.sw, sh = w.sh;
  bmX = ToInt32((x - w.sclX) * wScale - bw / 2);
  bmY = ToInt32((drawZ + 19 + landY) * wScale);
  const bool alwaysPinned = con >= 0 || (Global::storyMode && team == 0 && !isSoldier);
  // Others lose their bars once far off screen; nearer ones slide along the edge through the
  // clamps below. With sw 800 and sh 600, bmX may run from -600 to 1400.
  skipDrawBar = !alwaysPinned && !(bmX >= -sh && bmX <= sw + sh && bmY >= -0.6 * sh && bmY <= 1.6 * sh - 2.55 * bh);
  if (skipDrawBar) return;
  bmX = ToInt32(std::min(std::max<double>(bmX, 0.05 * bw), sw - 1.05 * bw));
  bmY = ToInt32(std::min(std::max<double>(bmY, 1.05 * bh), sh - 2.55 * bh));

  const auto& bars = G::hp_bars_bmps;
  if (bars.size() >= 10) {
    auto piece = [&](int picture, double fraction) {
      if (PoolHasRoom()) TakePiece(bars[static_cast<size_t>(picture)], bmX, bmY, fraction, 1);
    };
    piece(9, 1);
    const double m = mHpRed;
    if (hp > 0 && m > 0 && PoolHasRoom(2)) {
      const bool flashing = hp_add > 0 && World::drawdig4 != 0;
      if (hp <= m) {
        piece(flashing ? 3 : 0, hp / m);
      } else {
        // Health above `m` is shown as layers, the full one beneath and the remainder on top. With
        // m 100, hp 250 gives band 1: picture 5 whole, picture 6 at half width. An exact 200
        // leaves remainder 0, which is drawn as a full top layer.
        const int band = hp <= 2 * m ? 0 : hp <= 3 * m ? 1 : hp <= 4 * m ? 2 : 3;
        static constexpr int kUnder[] = {0, 5, 6, 7};
        static constexpr int kTop[] = {5, 6, 7, 8};
        piece(kUnder[band], 1);
        const double frac = (hp - std::floor(hp / m) * m) / m;
        piece(flashing ? 3 : kTop[band], frac == 0 ? 1 : frac);
      }
    }
    if (mp > 0 && mMp > 0) piece((mpu > 0 || mp_add > 0) && World::drawdig4 != 0 ? 4 : 1, mp / mMp);
    if (st > 0 && mSt > 0) piece(2, st / mSt);
  }

  if (type != Spt::HUMAN) return;
  std::shared_ptr<Bitmap> lives;
  if (horseLife > 1) {
    // The picture counts the lives beyond the present one, so `horseLife` 3 takes entry 2.
    lives = Entry(G::x_num_bmps, horseLife - 1);
  } else if (bt_troop && bt_troop->reserved > 0 && bt_troop->troop_type == C::_troopType_hero) {
    lives = Entry(G::x_num_bmps, bt_troop->reserved);
  }
  if (!lives || !PoolHasRoom()) return;
  TakePiece(lives, ToInt32(bmX + bw / 2 - lives->Width() / 2.0), ToInt32((drawZ + landY + 10) * wScale + 1.1 * bh));
}

void ObjH::DrawHpBar() {
  if (type == Spt::HORSE) return;
  if (isSoldier && (Global::vsMode || Global::battleMode)) return;
  // -1 turns the label off. Once `dieCounter` runs, it is drawn, and so counted down, only while
  // `dig6` is below 3.
  if (LabelBig >= 0 && (dieCounter == 0 || World::dig6 < 3)) {
    // Orders 2 and 3 take the place of the usual label; 5 and 6 are shown along with it.
    if (commanding != 2 && commanding != 3) DrawLabel();
    if (commanding > 1) DrawOrderLabel();
  }
  if (!isSoldier || con >= 0) {
    if (!die) DrawBars();
    return;
  }
  // A plain soldier: no bars, only its lives, following the shake.
  if (type != Spt::HUMAN || horseLife <= 1) return;
  const auto lives = Entry(G::x_num_bmps, horseLife - 1);
  if (!lives) return;
  const World& w = *world;
  const double left = drawX * wScale - lives->Width() / 2.0;
  const double top = (drawZ + landY + 10) * wScale;
  if (left < -G::hp_bars_w || top < -G::hp_bars_h || left > w.sw || top > w.sh) return;
  if (PoolHasRoom()) TakePiece(lives, ToInt32(left), ToInt32(top));
}
