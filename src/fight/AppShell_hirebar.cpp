// The battle hire bar right of the mini-map: army 0's alliance offer, one
// button per hireable troop and the automatic-hiring switch; drawn, hiring
// automatically and taking the frame's taps in every unpaused battle tick.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "stage/MapGadget.h"
#include "world/Bt_troop.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

// Faces of the hire art, from its "bounds" frame on.
constexpr size_t kInFieldFront = 0, kInFieldBack = 1, kForHireFront = 2, kSwitchOff = 3, kSwitchOn = 4,
                 kAlliance = 5, kFaces = 6;
constexpr int kBoughtBackPrice = 900;
// Automatic hiring waits until the clock has passed 99 ticks, about 3 seconds at 33 ticks a
// second; taps on the buttons are not held back by it.
constexpr int kAutoHireAfter = 99;

// The offer stands in these four states only, and only while army 2 exists and has not lost; the
// size test must come before the index.
bool AllianceOffered() {
  const int s = World::bt_ally_green;
  return (s == 1 || s == 11 || s == 14 || s == 21) && World::bt_lose.size() > 2 && !World::bt_lose[2];
}

// Drops any fraction, so 99.9 does not pay a price of 100. `bt_money` must not be empty, which
// HireBarRun checks before it calls this.
int Money0() { return static_cast<int>(World::bt_money[0]); }

// The hireable troops of army 0 that have a troop entry.
size_t HireableCount() {
  // The smaller of the two sizes, so an index below it is valid in both lists.
  if (World::bt_hire_id.empty() || World::bt_troop.empty()) return 0;
  return std::min(World::bt_hire_id[0].size(), World::bt_troop[0].size());
}

// The entry itself may be null, so callers test the pointer before using it.
Bt_troop* Troop(size_t i) { return World::bt_troop[0][i].get(); }

// An avatar scaled to `share` of the picture's height, centred across, with
// the point `top` of its height on the picture's top edge.
void DrawAvatar(Bitmap& into, const std::string& key, double share, double top) {
  auto it = G::char_avatar.find(key);
  auto avatar = it == G::char_avatar.end() ? nullptr : G_Assets::NewPicture(it->second);
  if (!avatar || avatar->Height() <= 0) {
    trace::Write("hire bar: no avatar " + key);
    return;
  }
  // The shift below is in scaled pixels because the scale is applied first. With share 0.9 and top
  // 0.24, a 200-high avatar in a 100-high picture is scaled by 0.45 and moved up 21.6, which cuts
  // off its top.
  const double s = share * into.Height() / avatar->Height();
  Matrix m;
  m.Scale(s, s);
  m.Translate((into.Width() - avatar->Width() * s) / 2, -top * avatar->Height() * s);
  into.Draw(*avatar, m, nullptr, BlendMode::Normal, nullptr, true);
}

std::string MountAvatar(const std::string& letter) {
  if (letter == "h") return "horse__1";
  if (letter == "m") return "horse_monster__1";
  return "horse_triceratops__1";
}

}  // namespace

// Prepares the pictures HireBarRun shows. `hire_but_bmps` holds two per troop, in field at 2i and
// for hire at 2i + 1, followed by two alliance offers if there are any; drawing depends on this
// order. Every early return leaves `hire_back_bmps` empty, which turns the bar off.
void AppShell::HireBarBuild() {
  HighQualityWhile high;
  hire_back_bmps.clear();
  hire_but_bmps.clear();
  const double W = MapGadget::this_width * World::mapScale, H = MapGadget::this_height * World::mapScale;
  hire_but_mx = W * 0.007;
  hire_but_my = H * 0.02;
  hire_but_ay = H;
  hire_but_lx = W + hire_but_mx;
  const std::string symbol = Global::lang == "b5" ? "button_hire_b5" : "button_hire_en";
  auto clip = art ? art->Make(symbol) : nullptr;
  if (!clip) return;
  const ArtRect b = GetMCbounds(*clip);
  if (!(b.height > 0 && b.width > 0)) return;
  // Never rendered above the cap: bigger buttons are magnified when shown.
  const double r = std::ceil(H * 0.96) / b.height;
  // At `ren_r` 2 or more the cap is about 0.707: a wanted scale of 1 is rendered at 0.707 and
  // shown magnified by 1.414, while a wanted 0.5 is rendered as it is and shown at 1.
  const double cap = G::ren_r >= 2 ? 1 / 1.414 : 1;
  const double render = std::min(r, cap);
  hire_but_scale = r > cap ? r / cap : 1;
  Matrix m;
  m.Scale(render, render);
  const int pw = std::max(1, static_cast<int>(std::ceil(b.width * render)));
  const int ph = std::max(1, static_cast<int>(std::ceil(b.height * render)));
  hire_back_bmps = GetMCbmps(*clip, "bounds", m, pw, ph, nullptr, -1);
  if (hire_back_bmps.size() < kFaces) {
    trace::Write("hire bar: " + symbol + " has too few faces");
    hire_back_bmps.clear();
    return;
  }
  const Bitmap& front = *hire_back_bmps[kInFieldFront];
  // Size on screen after magnification; column steps and tap tests use it, not the bitmap's own
  // size.
  hire_but_w = static_cast<int>(front.Width() * hire_but_scale);
  hire_but_h = static_cast<int>(front.Height() * hire_but_scale);

  auto price = GenTextA(front.Width(), front.Height() * 0.3, "$999", Txt("font"), 0xFFFFFF, std::nullopt, true);
  price->html = true;
  auto writePrice = [&](Bitmap& into, int amount) {
    price->text = Global::GetWord("font0").value_or("") + "$" + std::to_string(amount) +
                  Global::GetWord("fontc").value_or("");
    const TextMetrics tm = MeasureText(*price);
    Matrix at;
    // Centres the price at 86.5 % of the height, the same height at which HireBarRun puts the
    // troop count.
    at.Translate(into.Width() * 0.5 - tm.width / 2, into.Height() * 0.865 - tm.height / 2);
    into.DrawText(*price, at);
  };
  auto blank = [&] { return Bitmap::Create(front.Width(), front.Height(), true, 0); };
  Matrix none;
  for (size_t i = 0; i < HireableCount(); ++i) {
    const auto& mount = World::bt_hire_h[0].size() > i ? World::bt_hire_h[0][i] : std::nullopt;
    const std::string soldier = World::bt_hire_id[0][i] + "__0";
    // Layers go from back to front: back face, mount, soldier, then the front face as a frame over
    // them. The picture for hire has no back face.
    auto inField = blank();
    inField->Draw(*hire_back_bmps[kInFieldBack], none);
    if (mount) DrawAvatar(*inField, MountAvatar(*mount), 0.9, 0.24);
    DrawAvatar(*inField, soldier, 0.85, 0.16);
    inField->Draw(*hire_back_bmps[kInFieldFront], none);
    auto forHire = blank();
    if (mount) DrawAvatar(*forHire, MountAvatar(*mount), 0.9, 0.24);
    DrawAvatar(*forHire, soldier, 0.85, 0.16);
    forHire->Draw(*hire_back_bmps[kForHireFront], none);
    // A missing troop still gets its pair of pictures, priced $0, so that the later troops keep
    // their places at 2i and 2i + 1.
    writePrice(*forHire, Troop(i) ? Troop(i)->refill_price : 0);
    hire_but_bmps.push_back(std::move(inField));
    hire_but_bmps.push_back(std::move(forHire));
  }
  if (World::bt_ally_green > 0) {
    // The first offer carries the price as it stands at build time, the second the fixed 900.
    for (int amount : {World::bt_ally_money, kBoughtBackPrice}) {
      auto offer = blank();
      offer->Draw(*hire_back_bmps[kAlliance], none);
      writePrice(*offer, amount);
      hire_but_bmps.push_back(std::move(offer));
    }
  }
}

void AppShell::RemoveHireButtons() {
  hire_back_bmps.clear();
  hire_but_bmps.clear();
}

void AppShell::HireBarRun() {
  World* w = GamePlay::world.get();
  if (!w || hire_back_bmps.size() < kFaces || World::bt_money.empty()) return;
  // The alliance pair makes the halved size one too many, so the troop count limits it; with fewer
  // pictures than troops, the pictures do.
  const size_t n = std::min(HireableCount(), hire_but_bmps.size() / 2);
  auto show = [&](const std::shared_ptr<Bitmap>& picture, double x, double alpha) {
    // Without a free overlay the picture is left out for this tick.
    if (DisplayNode* node = StageBitmapPool::TakeOverlay(picture)) {
      node->SetPlacement(x, hire_but_my, hire_but_scale, hire_but_scale);
      node->alpha = alpha;
    }
  };
  const double step = hire_but_w + hire_but_mx;
  int m = Money0();
  double x = hire_but_lx;
  // One alliance button while the offer stands.
  if (AllianceOffered() && hire_but_bmps.size() >= 2 * n + 2 && StageBitmapPool::FreeOverlays() > 0) {
    // With 4 troops the offers are pictures 8 and 9: 8 while the price is exactly 100, 9 at any
    // other price. The size test above guarantees that both exist.
    const size_t slot = World::bt_ally_money == 100 ? 2 * n : 2 * n + 1;
    show(hire_but_bmps[slot], x, m >= World::bt_ally_money ? 0.9 : 0.4);
    x += step;
  }
  for (size_t i = 0; i < n; ++i) {
    Bt_troop* t = Troop(i);
    if (!t || StageBitmapPool::FreeOverlays() == 0) continue;
    // Reserved troops count as present, so a hire still on its way does not trigger another.
    int k = t->num + t->reserved;
    if (k == 0 && m >= t->refill_price && World::bt_autohire && w->clock > kAutoHireAfter) {
      G::PlaySfx(G::_sfx_hire, 0.75);
      w->TryHireTroop(0, static_cast<int>(i), true);
      // Count and money are read again after the attempt, so this button shows its result and the
      // next troops are judged by the money left.
      k = t->num + t->reserved;
      m = Money0();
    }
    if (k == 0) {
      show(hire_but_bmps[2 * i + 1], x, m >= t->refill_price ? 0.9 : 0.4);
    } else {
      show(hire_but_bmps[2 * i], x, 0.9);
      // A count of 1 takes entry 0; a count beyond the list shows the button without a number.
      const size_t count = static_cast<size_t>(k - 1);
      if (count < G::x_num_bmps.size() && G::x_num_bmps[count]) {
        const auto& number = G::x_num_bmps[count];
        if (DisplayNode* node = StageBitmapPool::TakeOverlay(number)) {
          node->SetPlacement(x + hire_but_w / 2.0 - number->Width() / 2.0,
                             hire_but_my + hire_but_h * 0.865 - number->Height() / 2.0, 1, 1);
          node->alpha = 1;
        }
      }
    }
    x += step;
  }
  if (World::bt_autohire) {
    show(hire_back_bmps[kSwitchOn], x, 0.7);
  } else {
    show(hire_back_bmps[kSwitchOff], x, 0.3);
  }
  HireBarTaps();
}

// Called at the end of HireBarRun, after its checks on the world and the money, and so uses both
// without testing them again. Taps therefore act after the tick's automatic hires.
void AppShell::HireBarTaps() {
  // The frame's taps are read once, by its drawn tick.
  if (G::sk_f) return;
  World& w = *GamePlay::world;
  const size_t n = std::min(HireableCount(), hire_but_bmps.size() / 2);
  const double step = hire_but_w + hire_but_mx;
  for (int k = 0; k < tap_no && k < static_cast<int>(tap_x.size()) && k < static_cast<int>(tap_y.size()); ++k) {
    const double x = tap_x[k];
    if (tap_y[k] > hire_but_ay) continue;
    // Read anew for each tap, since an earlier tap of the same frame may have spent some.
    const int m = Money0();
    // Left of the bar a tap only switches `showAD` between 0 and `showAD0`; it never reaches the
    // buttons.
    if (x < hire_but_lx) {
      G::PlaySfx(G::_sfx_bubble);
      if (World::showAD == 0) {
        World::showAD = World::showAD0;
      } else {
        World::showAD = 0;
        lastmoneyint.assign(4, -1);
      }
      continue;
    }
    // Both comparisons are strict, and the gap of `hire_but_mx` between two columns belongs to no
    // button.
    auto inside = [&](double c) { return c < x && x < c + hire_but_w; };
    double c = hire_but_lx;
    if (AllianceOffered()) {
      if (inside(c) && m >= World::bt_ally_money) w.AllyGreen();
      // Moves on even if AllyGreen has just ended the offer, so the same tap cannot also land on
      // the first troop.
      c += step;
    }
    for (size_t i = 0; i < n; ++i) {
      const Bt_troop* t = Troop(i);
      // Only a troop with nobody in the field or reserved can be bought; a tap on one that is too
      // dear plays another sound and buys nothing.
      if (t && inside(c) && t->num == 0 && t->reserved == 0) {
        if (m >= t->refill_price) {
          G::PlaySfx(G::_sfx_hire, 0.75);
          w.TryHireTroop(0, static_cast<int>(i), false);
        } else {
          G::PlaySfx(G::_sfx_brick_burst);
        }
      }
      c += step;
    }
    if (inside(c)) {
      G::PlaySfx(G::_sfx_bubble);
      World::bt_autohire = !World::bt_autohire;
    }
  }
}
