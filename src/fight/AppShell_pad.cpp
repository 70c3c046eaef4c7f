// The on-screen pad: its pictures rasterised from the art at sizes taken from
// the stage and the screen density, its layout from the stored centres (or
// the default placement), the geometry touch-to-keys reads, and its look in
// each tick.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// The ring is the central 240 units of the 310-unit stick picture.
constexpr double kRing = 0.7742;
constexpr double kMidAlpha = 0.528;
constexpr double kSetupAlpha = 0.7;

// Size as shown on the stage, so it is right only after both the bitmap and the scale are set;
// without a bitmap it is 0.
double Wd(const DisplayNode& n) { return n.bitmap ? n.bitmap->Width() * n.matrix.a : 0; }
double Ht(const DisplayNode& n) { return n.bitmap ? n.bitmap->Height() * n.matrix.d : 0; }

// Created when missing, with the picture given, and brought to the top.
void Element(std::shared_ptr<DisplayNode>& node, const std::shared_ptr<Bitmap>& picture) {
  // A node that already exists keeps its old bitmap; the picture given is used only on creation.
  if (!node) node = TheStage().NewBitmapNode(picture);
  TheStage().Add(node);
}

void Scale(DisplayNode& n, double s) {
  n.matrix.a = s;
  n.matrix.d = s;
}

void MoveTo(DisplayNode& n, double x, double y) {
  n.matrix.tx = x;
  n.matrix.ty = y;
}

void SetVisible(const std::shared_ptr<DisplayNode>& n, bool visible) {
  if (n) n->visible = visible;
}

// A fifth of the way back inside [lo, hi] (lo lowered to hi when larger).
bool PullBack(double& v, double lo, double hi) {
  // Each call closes a fifth of the gap, so repeated calls ease the value back: with hi at 100,
  // 110 becomes 108, then 106.4. True tells the caller that the value moved and must be stored.
  if (lo > hi) lo = hi;
  if (v > hi) {
    v += (hi - v) / 5;
    return true;
  }
  if (v < lo) {
    v += (lo - v) / 5;
    return true;
  }
  return false;
}

std::shared_ptr<Bitmap> Pic(const std::vector<std::shared_ptr<Bitmap>>& list, int i) {
  // An index outside the list gives null, which is also what an empty list gives when its art was
  // not found.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

// Also false outside a duel while ren_r is below 2, so the lower picture caps need both
// conditions.
bool NotDuel() { return Global::playing_mode != C::mode_duel && G::ren_r >= 2; }

// Pictures are never rendered above `cap`: the factor returned magnifies them when shown.
double CapRender(double& scale, double cap) {
  // Scale times the returned factor stays the size asked for: 2.0 with a cap of 1.0 renders at 1.0
  // and returns 2.
  if (scale <= cap) return 1;
  const double stretch = scale / cap;
  scale = cap;
  return stretch;
}

}  // namespace

std::vector<std::shared_ptr<Bitmap>> AppShell::PadPictures(const std::string& symbol, const std::string& boundsLabel,
                                                           const std::string& listLabel, double scale, bool margin) {
  auto clip = art ? art->Make(symbol) : nullptr;
  if (!clip) {
    trace::Write("pad: no art " + symbol);
    return {};
  }
  const ArtRect b = GetMCbounds(*clip, boundsLabel);
  const double edge = margin ? 1 : 0, extra = margin ? 2 : 0;
  Matrix m;
  m.Translate(edge - b.x, edge - b.y);
  m.Scale(scale, scale);
  // Rounded up and kept at 1 or more, so a tiny scale still gives a valid bitmap size. With the
  // margin, a width of 99.2 gives 102.
  const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale + extra)));
  const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale + extra)));
  return GetMCbmps(*clip, listLabel, m, w, h);
}

// Each call builds only what is still lacking, pictures before the nodes that show them. While
// gamepad_setup is set, the placement runs again on each call so that layout changes show at once.
void AppShell::DrawGamePad() {
  World* world = GamePlay::world.get();
  if (!world) return;
  // The count keeps the pad hidden a little beyond the drama. The last drama call leaves 4, the
  // next three calls still hide, and the fourth reaches 0 and shows the pad again.
  if (world->playingDrama) drama_count = 5;
  if (drama_count > 0) {
    if (--drama_count > 0) {
      HideGamePad();
      return;
    }
    SetVisible(gamepad_dir_bm, true);
    SetVisible(gamepad_a_bm, true);
    SetVisible(gamepad_j_bm, !Global::player_no_jump);
    SetVisible(gamepad_g_bm, !Global::player_no_guard);
    SetVisible(gamepad_c_bm, !G::keyC_hide);
    for (auto& b : gamepad_super_bms) SetVisible(b, true);
  }
  // Without slot 0's character the main pad is still built; the super moves
  // and the take-over wait for one.
  ManList* slot = Global::manlist.empty() ? nullptr : Global::manlist[0].get();
  ObjH* me = slot ? slot->mlo : nullptr;
  // Another character can bring other super moves, so their nodes and the pictures are dropped and
  // rebuilt below, while the main nodes stay. Clearing the flag makes this happen once per
  // take-over.
  if (me && slot->newly_take_over) {
    RemoveGamePlayGamePad(true);
    RemoveGamePlayGamePad_bmps(true);
    slot->newly_take_over = false;
    // A match sound, not an interface one: played from the match's effects.
    World::PlaySfxNow(G::sfxReborn);
  }
  // Must come before the command pictures, because StickPictures sets gamepad_c_sc, from which
  // their scale is taken.
  if (gamepad_dir_bmps.empty()) StickPictures();
  if (gamepad_c_bmps.empty()) {
    const std::string symbol = current_lang == "b5" ? "button_command_b5" : "button_command_en";
    const double k = 0.3 * gamepad_c_sc;
    HighQualityWhile high;
    gamepad_c_bmps = PadPictures(symbol, "bounds", "bounds", k, true);
  }
  if (gamepad_a_bmps.empty()) ButtonPictures(me);
  if (me && !gamepad_super_bmps_made) SuperMoveTable(*me);
  if (!gamepad_super_percent_bmps_made) GaugePictures();
  if (!gamepad_a_bm || gamepad_setup) PlaceMainElements();
  if (!gamepad_super_bms_made || gamepad_setup) PlaceCluster();
}

void AppShell::StickPictures() {
  auto clip = art ? art->Make("stick") : nullptr;
  const double W = clip ? clip->Width() : 0;
  if (W <= 0) {
    trace::Write("pad: no art stick");
    return;
  }
  // The ring, not the whole picture, is sized: 0.4 * 1.173 of the stage height, about 469 on a
  // stage 1000 high, then held between dir_min and dir_max times the density.
  double s = stageH * 0.4 * 1.173 / (kRing * W);
  if (kRing * W * s > dir_max * dpi) {
    s = dir_max * dpi / (kRing * W);
  } else if (kRing * W * s < dir_min * dpi) {
    s = dir_min * dpi / (kRing * W);
  }
  // Applied last, so on a narrow stage the limit of a third of the width for the ring wins even
  // over dir_min.
  if (W * s > stageW * 0.3333 / kRing) s = stageW * 0.3333 / (kRing * W);
  // The command button takes its scale before the stick's own cap is applied, since CapRender
  // overwrites its argument and the two caps differ.
  double sc = s;
  const double c_cap = NotDuel() ? 1.244 / 1.414 : 1.244;
  gamepad_c_scale = CapRender(sc, c_cap);
  gamepad_c_sc = sc;
  const double cap = NotDuel() ? 1.244 / 2 : 1.244;
  gamepad_dir_scale = CapRender(s, cap);
  HighQualityWhile high;
  gamepad_dir_bmps = PadPictures("stick", "bounds", "bounds", s, false);
  gamepad_dir_bmps2 = PadPictures("stick", "bounds2", "b2_pic", s, false);
  // Rendered at a third of the size; PlaceStick shows these pictures three times larger to make up
  // for it.
  gamepad_dir_bmps3 = PadPictures("stick", "bounds3", "b3_pic", s / 3, false);
}

void AppShell::ButtonPictures(ObjH* me) {
  auto clip = art ? art->Make("button_a") : nullptr;
  const double Wa = clip ? clip->Width() : 0;
  if (Wa <= 0) {
    trace::Write("pad: no art button_a");
    return;
  }
  // Starts from a quarter of the stage height, but the last limit below holds the button to 0.21
  // of it. The width and height limits come after the density ones and so override but_min.
  double b = stageH * 0.25 / Wa;
  if (Wa * b > but_max * dpi) {
    b = but_max * dpi / Wa;
  } else if (Wa * b < but_min * dpi) {
    b = but_min * dpi / Wa;
  }
  if (Wa * b > stageW * but_max_w) b = stageW * but_max_w / Wa;
  if (Wa * b > stageH * 0.21) b = stageH * 0.21 / Wa;
  const double cap = NotDuel() ? 0.767 / 1.414 : 0.767;
  // The three buttons share one scale and one stretch factor, which lets PlaceMainElements scale
  // them in a single loop.
  gamepad_buts_scale = CapRender(b, cap);
  {
    HighQualityWhile high;
    gamepad_a_bmps = PadPictures("button_a", "bounds", "bounds", b, true);
    gamepad_j_bmps = PadPictures("button_j", "bounds", "bounds", b, true);
    gamepad_g_bmps = PadPictures("button_g", "bounds", "bounds", b, true);
  }
  gamepad_super_n = 0;
  // At most four super moves get a button. Without a character, or with no entry for its sprite,
  // the count stays 0.
  if (me && me->spt) {
    auto it = mosb.find(me->spt->id);
    if (it != mosb.end()) gamepad_super_n = std::min<int>(4, static_cast<int>(it->second.size()));
  }
}

void AppShell::PlaceMainElements() {
  if (!gamepad_dir_bm || gamepad_setup) PlaceStick();
  Element(gamepad_j_bm, Pic(gamepad_j_bmps, 0));
  Element(gamepad_a_bm, Pic(gamepad_a_bmps, 0));
  Element(gamepad_g_bm, Pic(gamepad_g_bmps, 0));
  // The factor combines the stretch left by CapRender with the player's own size setting. The
  // command button below takes only its stretch.
  for (auto* n : {&gamepad_j_bm, &gamepad_a_bm, &gamepad_g_bm}) Scale(**n, gamepad_buts_scale * Global::buttons_s);
  // Needed because Element leaves the bitmap of an existing node alone; without this, rebuilt
  // pictures would not show.
  gamepad_j_bm->bitmap = Pic(gamepad_j_bmps, 0);
  gamepad_a_bm->bitmap = Pic(gamepad_a_bmps, 0);
  gamepad_g_bm->bitmap = Pic(gamepad_g_bmps, 0);
  Element(gamepad_c_bm, Pic(gamepad_c_bmps, 0));
  Scale(*gamepad_c_bm, gamepad_c_scale);
  // keyC_whole picks the picture directly, so it doubles as an index into gamepad_c_bmps.
  Element(gamepad_cw_bm, Pic(gamepad_c_bmps, G::keyC_whole));
  Scale(*gamepad_cw_bm, gamepad_c_scale);
  if (gamepad_setup) {
    for (auto* n : {&gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm, &gamepad_c_bm}) (*n)->alpha = kSetupAlpha;
  }
}

void AppShell::PlaceStick() {
  Element(gamepad_dir_bm, Pic(gamepad_dir_bmps, 0));
  DisplayNode& st = *gamepad_dir_bm;
  Scale(st, gamepad_dir_scale * Global::dir_s);
  const double w = Wd(st), h = Ht(st);
  double x, y;
  // A stored x of 0 means no layout yet. The default branch writes its centre back, so later calls
  // take this branch.
  if (Global::dir_x != 0) {
    x = Global::dir_x - w / 2;
    y = Global::dir_y - h / 2;
    // During a drag the stick follows the finger freely; once released, it eases back over the
    // following calls and the stored centre moves with it.
    if (!gamepad_adjusting) {
      // The ring spans units 35 to 275 of the 310, so the empty border may leave the stage while
      // the ring may not. At a width of 310, x is held between -35 and stageW - 275.
      if (PullBack(x, -w * 35 / 310, stageW - w * 275 / 310)) Global::dir_x = x + w / 2;
      // The top limit may not lie below the bottom one.
      const double B = stageH - h * 275 / 310;
      if (PullBack(y, std::min(0.35 * stageH, B), B)) Global::dir_y = y + h / 2;
    }
  } else {
    // Leaves a gap of 0.07742 of the picture's width between the ring and the stage's left edge:
    // at a width of 310, x is -11 and the ring starts at 24. The bottom gap is alike, plus
    // shift_up.
    x = -w / 2 + kRing * w / 2 + 0.07742 * w;
    y = stageH - h / 2 - kRing * h / 2 - 0.07742 * h - shift_up * dpi;
    Global::dir_x = x + w / 2;
    Global::dir_y = y + h / 2;
  }
  MoveTo(st, x, y);
  // The resting corner, kept because GamePadLook moves the node to another corner when it swaps
  // pictures and must bring it back.
  dir_bm_x0 = static_cast<int>(x);
  dir_bm_y0 = static_cast<int>(y);
  dir_x = x + w / 2;
  dir_y = y + h / 2;
  // The reach is 0.9 of the half width while the ring is about 0.77, so it extends somewhat beyond
  // the visible ring.
  dir_r = 0.9 * w / 2;
  dir_d = 0.27 * w / 2;
  dir_d2 = 0.15 * w / 2;
  dir_d3 = 0.22 * w / 2;
  Element(gamepad_dir_bm2, Pic(gamepad_dir_bmps3, 1));
  // Corner of the central 240 units, used for the second and third picture sets in place of the
  // full picture's corner.
  dir_bm_x1 = static_cast<int>(dir_x - w * 240 / 310 / 2);
  dir_bm_y1 = static_cast<int>(dir_y - h * 240 / 310 / 2);
  MoveTo(*gamepad_dir_bm2, dir_x - w * 240 / 310 / 2, dir_y - h * 240 / 310 / 2);
  Scale(*gamepad_dir_bm2, 3 * gamepad_dir_scale * Global::dir_s);
  gamepad_dir_bm2->visible = false;
  if (gamepad_setup) st.alpha = kSetupAlpha;
}

void AppShell::PlaceCluster() {
  // PlaceCommandButton dereferences these nodes without a test of its own, so nothing is placed
  // until all of them exist.
  if (!gamepad_a_bm || !gamepad_j_bm || !gamepad_g_bm || !gamepad_c_bm || !gamepad_cw_bm || !gamepad_dir_bm) return;
  DisplayNode &a = *gamepad_a_bm, &j = *gamepad_j_bm, &g = *gamepad_g_bm;
  const double A = Wd(a), Ah = Ht(a), Jw = Wd(j), Jh = Ht(j);
  // q is the height of an equilateral triangle of side 1. With k at 1 and buttons of 100, jump
  // lies 86.6 to the side of attack and 50 lower, guard 50 higher.
  const double k = gamepad_dist, q = std::sqrt(3.0) / 2;
  j.visible = !Global::player_no_jump;
  g.visible = !Global::player_no_guard;
  // The cluster keeps to the stage: the jump button's bottom, or a lower
  // super-move button's, to its bottom edge, and the guard button's top, or a
  // higher super-move button's, below its top edge.
  const Reach supers = SuperMovesReach(A, Ah);
  // Both distances are measured from the attack button's centre. With k at 1 and buttons of 100,
  // jump's bottom is 100 below it and guard's top 100 above.
  const double reach = std::max(Jh - Ah / 2 + Ah * k / 2, supers.below);
  const double above = std::max(Ah / 2 - Ah * k / 2 + Jh * k, supers.above);
  double ax, ay, jx, jy;
  if (Global::buttons_x != 0) {
    if (!gamepad_adjusting) {
      // Works on the stored centre itself, so the result needs no writing back, unlike in
      // PlaceStick.
      PullBack(Global::buttons_x, A + A / 2 * k * q, stageW - A - A / 2 * k * q);
      const double B = stageH - reach;
      // The cluster is kept to the lower half, or lower still if its top needs the room. On a
      // stage too short for both limits, the bottom one wins.
      PullBack(Global::buttons_y, std::min(std::max(stageH / 2.0, above), B), B);
    }
    ax = Global::buttons_x - A / 2;
    ay = Global::buttons_y - Ah / 2;
    // Jump and guard lie on the side nearer the stage edge, so the cluster mirrors itself when its
    // centre crosses the middle.
    const bool outer_right = Global::buttons_x > stageW / 2.0;
    jx = outer_right ? ax + A * k * q : ax - A * k * q;
    jy = ay + Ah * k / 2;
  } else {
    const double m = 0.007742 * Wd(*gamepad_dir_bm);
    jx = stageW - Jw - m;
    jy = stageH - 1.25 * Jh - m;
    // Lifts the cluster by what would pass the bottom edge: with the attack centre at 880, a reach
    // of 150 and a stage of 1000, it rises by 30.
    jy -= std::max(0.0, jy - Ah * k / 2 + Ah / 2 + reach - stageH);
    ax = jx - A * k * q;
    ay = jy - Ah * k / 2;
    Global::buttons_x = ax + A / 2;
    Global::buttons_y = ay + Ah / 2;
  }
  MoveTo(a, ax, ay);
  MoveTo(j, jx, jy);
  MoveTo(g, jx, jy - Jh * k);
  // Touch zones are cut to whole numbers from the positions just set, and must be renewed whenever
  // the nodes move.
  a_x = static_cast<int>(ax), a_y = static_cast<int>(ay);
  a_x2 = static_cast<int>(ax + A), a_y2 = static_cast<int>(ay + Ah);
  j_x = static_cast<int>(jx), j_y = static_cast<int>(jy);
  j_x2 = static_cast<int>(jx + Jw), j_y2 = static_cast<int>(jy + Jh);
  g_x = static_cast<int>(jx), g_y = static_cast<int>(jy - Jh * k);
  g_x2 = static_cast<int>(jx + Wd(g)), g_y2 = static_cast<int>(jy - Jh * k + Ht(g));
  PlaceSuperMoves();
  PlaceCommandButton(ax - A * k * q);
  // In story mode a freshly placed pad starts hidden: the next four DrawGamePad calls keep it so
  // and the fifth shows it. The adjusting page is exempt, as it needs the pad visible.
  if (Global::playing_mode == C::mode_story && !gamepad_setup) {
    HideGamePad();
    drama_count = 5;
  }
  // Has to be last, since it reads the zones filled in by the steps above.
  PublishKeyFingers();
}

void AppShell::PlaceCommandButton(double inner_edge) {
  DisplayNode &c = *gamepad_c_bm, &st = *gamepad_dir_bm;
  const double w = Wd(c), h = Ht(c);
  double x, y;
  if (Global::command_x == 0) {
    // Starts beside the stick, then is moved left if its centre would pass the stage's middle, and
    // again if less than a fifth of its width would remain before the cluster's inner edge.
    x = st.matrix.tx + 0.85 * Wd(st);
    if (x + w / 2 > stageW / 2.0) x = stageW / 2.0 - w / 2;
    if (x + 1.2 * w > inner_edge) x = inner_edge - 1.2 * w;
    y = std::min(st.matrix.ty + Ht(st) - 1.2 * h, stageH - 1.2 * h);
    Global::command_x = x + w / 2;
    Global::command_y = y + h / 2;
  } else {
    x = Global::command_x - w / 2;
    y = Global::command_y - h / 2;
    if (!gamepad_adjusting) {
      // Keeps the button's centre in the lower half of the stage. The inner minimum stops the
      // upper limit from passing the lower one on a very short stage.
      if (PullBack(y, std::min(stageH / 2.0 - h / 2, stageH - h), stageH - h)) Global::command_y = y + h / 2;
      if (PullBack(x, std::min(0.0, stageW - w), stageW - w)) Global::command_x = x + w / 2;
    }
  }
  MoveTo(c, x, y);
  DisplayNode& cw = *gamepad_cw_bm;
  MoveTo(cw, x + 0.15 * w, y - 1.13 * h);
  cw.alpha = gamepad_hi_alpha;
  // The zone is larger than the picture, and more so to the right: a button 100 wide at 500 takes
  // touches from 490 to 620.
  c_x = static_cast<int>(x - 0.1 * w);
  c_x2 = static_cast<int>(x + 1.2 * w);
  // In battle mode the zone's top comes down to where the picture above ends, y - 0.13 * h, so the
  // two zones meet without overlapping.
  c_y = static_cast<int>(Global::battleMode ? y - 0.13 * h : y - 0.4 * h);
  c_y2 = static_cast<int>(y + 1.4 * h);
  const double wx = cw.matrix.tx, wy = cw.matrix.ty, ww = Wd(cw), wh = Ht(cw);
  cw_x = static_cast<int>(wx - 0.05 * ww);
  cw_x2 = static_cast<int>(wx + 1.2 * ww);
  cw_y = static_cast<int>(wy - 0.4 * wh);
  cw_y2 = static_cast<int>(wy + wh);
  c.alpha = kMidAlpha;
}

void AppShell::PublishKeyFingers() {
  Input* input = Runtime::Get().input;
  if (!input) return;
  KeyFingerAnchors k;
  auto centre = [](double x0, double y0, double x1, double y1) {
    return KeyFingerAnchors::Point{true, (x0 + x1) / 2, (y0 + y1) / 2};
  };
  k.stick = KeyFingerAnchors::Point{true, dir_x, dir_y};
  k.stick_r = dir_r;
  k.attack = centre(a_x, a_y, a_x2, a_y2);
  k.jump = centre(j_x, j_y, j_x2, j_y2);
  k.guard = centre(g_x, g_y, g_x2, g_y2);
  // The command zone is the stick's reach while its button is hidden.
  key_fingers_command = !G::keyC_hide;
  if (key_fingers_command) k.command = centre(c_x, c_y, c_x2, c_y2);
  // Bounded by the zones that exist as well as by the count, so no super move is read before its
  // zone has been laid out.
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(gamepad_super_x2.size()));
  for (int i = 0; i < n && i < 4; ++i)
    k.super[i] = centre(gamepad_super_x[i], gamepad_super_y[i], gamepad_super_x2[i], gamepad_super_y2[i]);
  if (auto it = buttons_bm.find(1); it != buttons_bm.end() && it->second) {
    k.pause = KeyFingerAnchors::Point{true, buttons_x[1], buttons_y[1]};
  }
  input->SetKeyFingers(k);
}

// Only visibility changes; nodes, pictures and touch zones stay, so showing the pad again needs no
// rebuilding.
void AppShell::HideGamePad() {
  for (auto* n : {&gamepad_dir_bm, &gamepad_dir_bm2, &gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm, &gamepad_c_bm,
                  &gamepad_cw_bm})
    SetVisible(*n, false);
  for (auto& b : gamepad_super_bms) SetVisible(b, false);
  for (auto& b : gamepad_super_percent_bms) SetVisible(b, false);
}

void AppShell::GamePadLook() {
  World* world = GamePlay::world.get();
  if (!world || world->playingDrama) return;
  ObjH* me = PadCharacter();
  if (gamepad_dir_bm) {
    DisplayNode& st = *gamepad_dir_bm;
    // In these states the stick shows the command pictures, which belong at the ring's corner and
    // so need the move along with the new bitmap.
    if (me && (me->commanding == 1 || me->commandcounter > 38)) {
      st.bitmap = Pic(gamepad_dir_bmps2, G::lang_i);
      st.alpha = gamepad_hi_alpha;
      MoveTo(st, dir_bm_x1, dir_bm_y1);
      if (gamepad_dir_bm2) {
        if (me->commandcounter > 38 && me->commanding > 1) {
          // Values 2, 3 and 5 pick pictures 2, 0 and 3; other values above 1 pick picture 1.
          const int pic = me->commanding == 2 ? 2 : me->commanding == 3 ? 0 : me->commanding == 5 ? 3 : 1;
          gamepad_dir_bm2->bitmap = Pic(gamepad_dir_bmps3, pic);
          gamepad_dir_bm2->visible = true;
        } else {
          gamepad_dir_bm2->visible = false;
        }
      }
      if (Global::battleMode && Global::tutorial_done >= 10) SetVisible(gamepad_cw_bm, true);
    } else {
      SetVisible(gamepad_cw_bm, false);
      SetVisible(gamepad_dir_bm2, false);
      MoveTo(st, dir_bm_x0, dir_bm_y0);
      static constexpr int kPics[3][3] = {{8, 1, 2}, {7, 9, 3}, {6, 5, 4}};  // [vertical][horizontal]
      // With opposite keys held together, up wins over down and left over right. Up and right give
      // row 0, column 2, so picture 2; no key gives picture 9.
      const int v = G::keyU > 0 ? 0 : G::keyD > 0 ? 2 : 1;
      const int hz = G::keyL > 0 ? 0 : G::keyR > 0 ? 2 : 1;
      st.bitmap = Pic(gamepad_dir_bmps, kPics[v][hz]);
      // A finger resting on the stick brightens it even when no direction is pressed.
      st.alpha = (v != 1 || hz != 1 || dir_touched) ? kMidAlpha : gamepad_low_alpha;
    }
  }
  if (gamepad_a_bm) gamepad_a_bm->alpha = G::keyA > 0 ? gamepad_hi_alpha : gamepad_low_alpha;
  if (gamepad_j_bm) gamepad_j_bm->alpha = G::keyJ > 0 ? gamepad_hi_alpha : gamepad_low_alpha;
  if (gamepad_g_bm) gamepad_g_bm->alpha = G::keyG > 0 ? gamepad_hi_alpha : gamepad_low_alpha;
  CommandButtonLook();
  // Acts only on the tick the key goes down, so holding it does not flip back and forth. 3 minus
  // the value swaps 1 and 2, and the picture is changed in step.
  if (G::keyCW && !G::keyCW0) {
    G::keyC_whole = 3 - G::keyC_whole;
    G::PlaySfx(G::_sfx_click2);
    if (gamepad_cw_bm) gamepad_cw_bm->bitmap = Pic(gamepad_c_bmps, G::keyC_whole);
  }
}

void AppShell::CommandButtonLook() {
  if (!gamepad_c_bm) return;
  // The flag holds the opposite of keyC_hide as of the last publishing, so equality means the
  // button has since been hidden or shown and its anchor is out of date.
  if (key_fingers_command == G::keyC_hide) PublishKeyFingers();
  DisplayNode& c = *gamepad_c_bm;
  if (G::keyC_hide) {
    c.visible = false;
    return;
  }
  // Waits for the count to run out; otherwise the command button would appear alone while the rest
  // of the pad is still hidden.
  if (drama_count == 0) c.visible = true;
  const bool held = G::keyC > 0;
  if (G::keyC_counter > 0) {
    const int n = --G::keyC_counter;
    constexpr double kPi = 3.14159265358979323846;
    // One swell per 20 ticks: the size is 1.2 times normal at n = 10 and exactly normal at 20 and
    // 0, so the pulse ends without a jump.
    const double s = gamepad_c_scale * (1.1 + 0.1 * std::sin(2 * kPi * n / 20 + 1.5 * kPi));
    const double w = c.bitmap ? c.bitmap->Width() * s : 0, h = c.bitmap ? c.bitmap->Height() * s : 0;
    Scale(c, s);
    MoveTo(c, (c_x + c_x2) / 2 - w / 2, (c_y + c_y2) / 2 - h / 2);
    if (held) {
      c.alpha = 1;
    } else if (n == 0) {
      c.alpha = kMidAlpha;
    } else if (n > 10) {
      c.alpha = 1;
    } else {
      // Fades evenly from 1 at n = 10 to kMidAlpha at 0, passing 0.764 at n = 5.
      c.alpha = kMidAlpha * (10 - n) / 10 + n / 10.0;
    }
    return;
  }
  c.alpha = held ? 1 : kMidAlpha;
}

void AppShell::RemoveGamePlayGamePad(bool keep_main) {
  // Ends any waiting hide count, and the key state is cleared with it so that no key stays held
  // for a pad that is being taken away.
  drama_count = 0;
  G::ClearKeyStatus();
  auto drop = [this](std::shared_ptr<DisplayNode>& node) { node = RemoveAndNullBitmap(node); };
  if (!keep_main) {
    for (auto* n : {&gamepad_dir_bm, &gamepad_dir_bm2, &gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm, &gamepad_c_bm,
                    &gamepad_cw_bm})
      drop(*n);
    // Empty anchors withdraw the published positions, but only when the main elements go too.
    if (Input* input = Runtime::Get().input) input->SetKeyFingers(KeyFingerAnchors{});
  }
  for (auto& b : gamepad_super_bms) drop(b);
  for (auto& b : gamepad_super_percent_bms) drop(b);
  gamepad_super_bms.clear();
  gamepad_super_percent_bms.clear();
  // Makes DrawGamePad run PlaceCluster again, which also renews the anchors.
  gamepad_super_bms_made = false;
}

void AppShell::RemoveGamePlayGamePad_bmps(bool keep_main) {
  // The stick's pictures do not depend on the character and survive a take-over. The command
  // pictures are dropped regardless and can be rebuilt from gamepad_c_sc, which is kept.
  if (!keep_main) {
    gamepad_dir_bmps.clear();
    gamepad_dir_bmps2.clear();
    gamepad_dir_bmps3.clear();
  }
  gamepad_a_bmps.clear();
  gamepad_j_bmps.clear();
  gamepad_g_bmps.clear();
  gamepad_c_bmps.clear();
  gamepad_super_bmps.clear();
  gamepad_super_percent_bmps.clear();
  // DrawGamePad tests these flags and the emptiness of the lists, so both must be reset for the
  // pictures to be made again.
  gamepad_super_bmps_made = false;
  gamepad_super_percent_bmps_made = false;
  ForceGc();
}
