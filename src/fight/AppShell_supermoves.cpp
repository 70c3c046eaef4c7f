// Super-move buttons: the table built from the hero's moves and its sprite's
// key triggers, their pictures and MP gauges, their places around the attack
// button and their state in each tick.
#include <algorithm>
#include <cmath>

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
#include "world/World.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kGaugeSide = 64;
constexpr int kGaugeLevels = 32;
constexpr double kGaugeAlpha = 0.528;
constexpr double kUnusableAlpha = 0.264;
constexpr double kPressedAlpha = 0.9;
constexpr double kRestAlpha = 0.52;
// These two stand in the hp list in place of a cost. Being negative, they set a limit that a
// living hero passes in the hp test of UpdateSuperMoves, so they don't grey out the button there.
constexpr int kNeedsVictim = -10;
constexpr int kNeedsEmptyHands = -20;

// Trigger strings whose last attack or jump becomes the special letter.
struct Special {
  const char* from;
  const char* to;
};
constexpr Special kSpecials[] = {{"grju", "grJ"}, {"guj", "guJ"},   {"gdj", "gdJ"}, {"glj", "glJ"}, {"grj", "grJ"},
                                 {"gua", "guA"},  {"gda", "gdA"},   {"gla", "glA"}, {"gra", "grA"}, {"rra", "rrA"},
                                 {"rrja", "rrJA"}, {"lla", "llA"}, {"llja", "llJA"}};

// Displayed size, taken from the picture and the node's scale; 0 without a picture.
double Wd(const DisplayNode& n) { return n.bitmap ? n.bitmap->Width() * n.matrix.a : 0; }
double Ht(const DisplayNode& n) { return n.bitmap ? n.bitmap->Height() * n.matrix.d : 0; }

// An index outside the list gives null, so missing art leaves a button or gauge without a picture
// instead of reading past the end.
std::shared_ptr<Bitmap> Pic(const std::vector<std::shared_ptr<Bitmap>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

// Where super-move button i stands against the attack button's top-left, and
// its scale, for a button picture pw wide and the cluster's spacing k.
struct Spot {
  double dx, dy, s;
};
// Buttons 0 to 2 are scaled to the attack button's width A. The last is 84% as wide and moved in
// by 8%, which centres it under the attack button. With Ah = 100 and k = 1 the tops lie at -50,
// -100, 50 and 100 from the attack button's top.
Spot SuperMoveSpot(int i, double A, double Ah, double k, double pw, double inward) {
  switch (i) {
    case 0: return {inward, -Ah * k / 2, A / pw};
    case 1: return {0, -Ah * k, A / pw};
    case 2: return {inward, Ah * k / 2, A / pw};
    default: return {0.08 * A, Ah * k, 0.84 * A / pw};
  }
}

}  // namespace

// Compares the whole string: "grj" gives "grJ", while a string that merely contains it comes back
// unchanged.
std::string AppShell::SuperMoveKeysRight(const std::string& keys) {
  for (const Special& s : kSpecials) {
    if (keys == s.from) return s.to;
  }
  return keys;
}

// Swaps the first two r and the first two l of the text. Each character is tested once, so a
// swapped letter is not swapped back: "grJ" gives "glJ" and "rrA" gives "llA". A third r would
// stay.
std::string AppShell::SuperMoveKeysLeft(const std::string& right) {
  std::string left = right;
  int r = 0, l = 0;
  for (char& ch : left) {
    if (ch == 'r' && r < 2) {
      ++r;
      ch = 'l';
    } else if (ch == 'l' && l < 2) {
      ++l;
      ch = 'r';
    }
  }
  return left;
}

void AppShell::SuperMoveTable(ObjH& me) {
  // Raised before the early returns, so a hero without moves still counts as done, with a count of
  // 0. The lists cleared here run in parallel by button index, and each pass of the loop must add
  // one entry to each of them.
  gamepad_super_bmps_made = true;
  gamepad_super_n = 0;
  gamepad_super_keys_r.clear();
  gamepad_super_keys_l.clear();
  gamepad_super_mp.clear();
  gamepad_super_hp.clear();
  gamepad_super_a.clear();
  gamepad_super_bmps.clear();
  gamepad_super_found.clear();
  if (!me.spt) return;
  auto names = mosb.find(me.spt->id);
  if (names == mosb.end()) return;
  const auto& icons = mosi[me.spt->id];
  const auto& postures = mosa[me.spt->id];
  // There are four places around the attack button, so further moves get no button.
  const int n = std::min<int>(4, static_cast<int>(names->second.size()));
  gamepad_super_n = n;
  for (int i = 0; i < n; ++i) {
    const std::string& action = names->second[i];
    const KeyTgr* trigger = nullptr;
    // The first trigger leading to the action wins; later ones for the same action are ignored.
    for (const auto& t : me.spt->keyTgr) {
      if (t && t->toActionName == action) {
        trigger = t.get();
        break;
      }
    }
    if (!trigger) trace::Write("WARNING!!! move " + action + " not found!");
    const std::string right = trigger ? SuperMoveKeysRight(trigger->keys) : "";
    gamepad_super_keys_r.push_back(right);
    gamepad_super_keys_l.push_back(SuperMoveKeysLeft(right));
    gamepad_super_mp.push_back(trigger ? trigger->mp : 0);
    double hp = trigger ? trigger->hp : 0;
    if (action == "rotate_drop_start") hp = kNeedsVictim;
    if (action == "run_catch_start") hp = kNeedsEmptyHands;
    gamepad_super_hp.push_back(hp);
    gamepad_super_a.push_back(i < static_cast<int>(postures.size()) ? postures[i] : std::array<int, 5>{});
    gamepad_super_found.push_back(trigger != nullptr);
    // A move without its trigger still shows, as unusable, and never fires.
    const int icon = i < static_cast<int>(icons.size()) ? icons[i] : 0;
    gamepad_super_bmps.push_back(PadPictures("button_move_" + std::to_string(icon), "bounds", "bounds", 1, true));
  }
}

void AppShell::GaugePictures() {
  // Set before the art is checked. If the art is missing, the list stays empty with the flag up,
  // and the gauges then get null pictures from Pic.
  gamepad_super_percent_bmps_made = true;
  gamepad_super_percent_bmps.clear();
  auto clip = art ? art->Make("button_move_back_percent") : nullptr;
  if (!clip || clip->Width() <= 0 || clip->Height() <= 0) {
    trace::Write("pad: no art button_move_back_percent");
    return;
  }
  const int side = gamepad_super_percent_hardcode_width > 0 ? gamepad_super_percent_hardcode_width : kGaugeSide;
  Matrix m;
  m.Scale(side / clip->Width(), side / clip->Height());
  HighQualityWhile high;
  gamepad_super_percent_bmps = GetMCbmps(*clip, "bounds", m, side, side);
}

void AppShell::PlaceSuperMoves() {
  if (!gamepad_a_bm) return;
  // When the flag has been lowered, the old nodes and positions are dropped and built anew.
  // Otherwise the nodes are kept and just placed again.
  if (!gamepad_super_bms_made) {
    gamepad_super_bms_made = true;
    gamepad_super_bms.clear();
    gamepad_super_percent_bms.clear();
    gamepad_super_x.clear();
    gamepad_super_y.clear();
    gamepad_super_x2.clear();
    gamepad_super_y2.clear();
    gamepad_super_py.clear();
  }
  const DisplayNode& a = *gamepad_a_bm;
  const double A = Wd(a), Ah = Ht(a), ax = a.matrix.tx, ay = a.matrix.ty;
  const double k = gamepad_dist, q = std::sqrt(3.0) / 2;
  // Buttons 0 and 2 lean toward the middle of the stage, so to the left when the pad is on the
  // right half. With A = Ah = 100 and k = 1 they stand 86.6 across and 50 up or down, which is 100
  // from the attack button, the same as button 1.
  const double inward = Global::buttons_x > stageW / 2.0 ? -A * k * q : A * k * q;
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(gamepad_super_bmps.size()));
  for (auto* v : {&gamepad_super_x, &gamepad_super_y, &gamepad_super_x2, &gamepad_super_y2, &gamepad_super_py})
    v->resize(n);
  gamepad_super_bms.resize(n);
  gamepad_super_percent_bms.resize(n);
  for (int i = 0; i < n; ++i) {
    auto& gauge = gamepad_super_percent_bms[i];
    if (!gauge) gauge = TheStage().NewBitmapNode(Pic(gamepad_super_percent_bmps, 10));
    // Added before the button, so the button comes after it in the stage's order.
    TheStage().Add(gauge);
    gauge->bitmap = Pic(gamepad_super_percent_bmps, 10);
    gauge->alpha = kGaugeAlpha;
    auto& button = gamepad_super_bms[i];
    const auto& pictures = gamepad_super_bmps[i];
    if (!button) button = TheStage().NewBitmapNode(Pic(pictures, 1));
    TheStage().Add(button);
    button->bitmap = Pic(pictures, 1);
    // Falls back to 1 because the spot's scale divides by it.
    const double pw = button->bitmap && button->bitmap->Width() > 0 ? button->bitmap->Width() : 1;
    const Spot spot = SuperMoveSpot(i, A, Ah, k, pw, inward);
    const double s = spot.s, x = ax + spot.dx, y = ay + spot.dy;
    button->matrix.a = button->matrix.d = s;
    button->matrix.tx = x;
    button->matrix.ty = y;
    button->alpha = gamepad_low_alpha;
    if (i == 1) World::gamepad_y = static_cast<int>(y);
    // While the pad is being set up, moves with a trigger show their usable picture, whatever the
    // hero's MP.
    if (gamepad_setup && gamepad_super_found[i]) {
      button->bitmap = Pic(pictures, 0);
      button->alpha = 0.7;
    }
    const double bw = Wd(*button), bh = Ht(*button);
    gamepad_super_x[i] = x;
    gamepad_super_y[i] = y;
    gamepad_super_x2[i] = x + bw;
    gamepad_super_y2[i] = y + bh;
    gauge->matrix.a = gauge->matrix.d = bw * 0.77 / kGaugeSide;
    const double gw = Wd(*gauge), gh = Ht(*gauge);
    gauge->matrix.tx = x + (bw - gw) / 2;
    gauge->matrix.ty = y + (bh - gh) * 0.52;
    // The gauge's bottom edge. UpdateSuperMoves changes the gauge's height and uses this to keep
    // it standing on the same line.
    gamepad_super_py[i] = gauge->matrix.ty + gh;
  }
}

AppShell::Reach AppShell::SuperMovesReach(double A, double Ah) const {
  // Both distances are measured from the attack button's centre. With Ah = 100 and k = 1, button 1
  // has its top at -100 and gives 100 / 2 + 100 = 150 above. Without buttons both stay at -Ah / 2.
  // The inward shift is passed as 0 since it moves nothing up or down.
  Reach reach{-Ah / 2, -Ah / 2};
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(gamepad_super_bmps.size()));
  for (int i = 0; i < n; ++i) {
    const auto picture = Pic(gamepad_super_bmps[i], 1);
    if (!picture || picture->Width() <= 0) continue;
    const Spot spot = SuperMoveSpot(i, A, Ah, gamepad_dist, picture->Width(), 0);
    reach.above = std::max(reach.above, Ah / 2 - spot.dy);
    reach.below = std::max(reach.below, spot.dy + picture->Height() * spot.s - Ah / 2);
  }
  return reach;
}

void AppShell::UpdateSuperMoves() {
  ObjH* me = PadCharacter();
  if (!me || drama_count != 0) return;
  const int n = std::min<int>(gamepad_super_n, static_cast<int>(gamepad_super_bms.size()));
  for (int i = 0; i < n && i < static_cast<int>(gamepad_super_bmps.size()); ++i) {
    if (!gamepad_super_bms[i]) continue;
    DisplayNode& b = *gamepad_super_bms[i];
    DisplayNode* gauge = i < static_cast<int>(gamepad_super_percent_bms.size()) ? gamepad_super_percent_bms[i].get()
                                                                                 : nullptr;
    const auto& pictures = gamepad_super_bmps[i];
    const double cost = gamepad_super_mp[i];
    // The hp cost is in thousandths of the hero's maximum: a cost of 200 with a maximum of 500
    // needs 100 hp. This case comes first, so a move without a trigger never reaches the start
    // test.
    if (me->hp <= 0 || me->hp < gamepad_super_hp[i] / 1000 * me->mHp || !gamepad_super_found[i]) {
      b.bitmap = Pic(pictures, 1);
      if (gauge) gauge->visible = false;
      if (b.alpha > gamepad_low_alpha) b.alpha = kUnusableAlpha;
    } else if (!SuperMoveStartable(i, *me)) {
      b.bitmap = Pic(pictures, 1);
      if (gauge) {
        gauge->visible = true;
        // Picks the gauge picture by the share of MP: 30 of 100 gives floor(9.6) = 9. A free move
        // takes the top level, which also avoids dividing by a cost of 0.
        const int t = cost == 0 ? kGaugeLevels - 1
                                : std::min(kGaugeLevels - 1, static_cast<int>(std::floor(kGaugeLevels * me->mp / cost)));
        // Stretches the picture by what the rounding cut off, here 9.6 / 9 = 1.07, so the gauge
        // grows smoothly between levels. At level 0 it stays 1, as t is a divisor.
        const double e = (me->mp >= cost || cost == 0 || t <= 0) ? 1 : kGaugeLevels * me->mp / (cost * t);
        gauge->bitmap = Pic(gamepad_super_percent_bmps, std::max(0, t));
        gauge->matrix.d = Wd(b) * 0.76 / kGaugeSide * e;
        // Reads the height just set, so it must follow the scale; the gauge then grows upward from
        // its fixed bottom.
        gauge->matrix.ty = gamepad_super_py[i] - Ht(*gauge);
      }
      if (b.alpha > gamepad_low_alpha) b.alpha = kUnusableAlpha;
    } else {
      b.bitmap = Pic(pictures, 0);
      if (gauge) gauge->visible = false;
      if (G::keySuper[i]) {
        if (b.alpha < gamepad_hi_alpha) b.alpha = kPressedAlpha;
      } else if (b.alpha < gamepad_low_alpha || b.alpha > gamepad_hi_alpha) {
        b.alpha = kRestAlpha;
      }
    }
  }
}
