// The how-it-works page: what sharing the referral code earns, the reward
// table, and one way on, to the refer-friends page where the code is shared.
// Everything is drawn once per visit; later frames only place it.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "shell/HighQuality.h"

namespace {

constexpr int kClose = 50;
constexpr int kBox = 110;
constexpr int kTitle = 113;
// The id serves as key in both the button maps and ui_bm, which is how the run pairs the glow with
// its button.
constexpr int kShare = 120;  // the button, and its glow copy under the same picture id
constexpr int kStrip = 121;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Files the picture and its node under one id, replacing an earlier entry. The node does not go on
// the stage here: BuildBox adds its own, the run adds the strip.
std::shared_ptr<DisplayNode> Show(AppShell& a, int id, std::shared_ptr<Bitmap> picture, double x, double y) {
  a.ui_bmp[id] = picture;
  auto node = TheStage().NewBitmapNode(std::move(picture));
  node->matrix.tx = x;
  node->matrix.ty = y;
  a.ui_bm[id] = node;
  return node;
}

// The framed box with the explanation, its heading and the reward table.
void BuildBox(AppShell& a) {
  HighQualityWhile high;
  const double border = a.gamemap_border_h;
  const int boxW = a.stageW;
  // The box starts one border down and ends a tenth of a border above the strip. With a stage 600
  // high and a border of 60 it is 480 - 6 = 474 high, so it spans 60 to 534 and the strip begins
  // at 540.
  const int boxH = std::max(1, static_cast<int>(std::ceil(a.stageH - 2 * border) - 0.1 * border));
  auto box = Bitmap::Create(boxW, boxH, true, 0);
  a.GenBoxBmpOnBmp(boxW, boxH, *box);

  auto text = a.GenTextA(0.9 * a.stageW, 0.4 * boxH, a.Txt("howitworksContent"), "Arial", kBlack);
  const TextMetrics tm = MeasureText(*text);

  std::shared_ptr<Bitmap> table = a.art ? a.art->Picture(a.current_lang == "en" ? "referral_table_en"
                                                                                 : "referral_table_b5")
                                        : nullptr;
  // These stay zero without a table picture, so the explanation is then centred with only the gap
  // counted below it.
  double scale = 0, picW = 0, picH = 0;
  if (table && table->Width() > 0 && table->Height() > 0) {
    // Half the box height, unless that makes the table wider than 95% of the stage. A 400 by 300
    // table in a box 474 high gets 0.79 and is 316 wide.
    scale = 0.5 * boxH / table->Height();
    scale = std::min(scale, 0.95 * a.stageW / table->Width());
    picW = table->Width() * scale;
    picH = table->Height() * scale;
  }
  const double gap = 0.035 * boxH;
  // Text, gap and table are centred as one block: 150 + 16.59 + 237 in a box of 474 leaves a top
  // margin of about 35.2.
  const double textTop = (boxH - (tm.height + gap + picH)) / 2;
  Matrix at;
  at.Translate((boxW - tm.width) / 2, textTop);
  box->DrawText(*text, at);
  if (table) {
    Matrix pm;
    pm.Scale(scale, scale);
    pm.Translate((boxW - picW) / 2, textTop + tm.height + gap);
    box->Draw(*table, pm, nullptr, BlendMode::Normal, nullptr, true);
  }
  // The same field is reused, so the heading keeps the size fitted to the explanation. The
  // explanation must be drawn and measured before its text is replaced here.
  text->text = a.Txt("howitworksTitle");
  const TextMetrics hm = MeasureText(*text);
  Matrix hat;
  hat.Translate((boxW - hm.width) / 2, 0.7 * textTop);
  box->DrawText(*text, hat);
  Show(a, kBox, box, 0, border);
  TheStage().Add(a.ui_bm[kBox]);
}

// The long orange button: its middle stretched to the label, the label on
// both pictures, and the pressed picture kept as the glow that blinks.
void BuildShareButton(AppShell& a) {
  HighQualityWhile high;
  auto label = a.GenTextA(0.4 * a.stageW, 0.48 * a.gamemap_border_h, a.Txt("shareMycodeNow"), "Arial", kWhite);
  const TextMetrics lm = MeasureText(*label);
  auto clip = a.art ? a.art->Make("box_orange_long_button") : nullptr;
  auto middle = clip ? clip->Child("b") : nullptr;
  std::shared_ptr<Bitmap> normal, pressed;
  if (clip && middle && clip->Height() > 0 && lm.height > 0) {
    // The stretch grows with the label's proportions: a label of 240 by 30 gives 270 / 37.5 /
    // 4.148, about 1.74. The height test above keeps this from dividing by zero.
    const double stretch = (lm.width + lm.height) / (1.25 * lm.height) / 4.148;
    StretchMiddle(*clip, stretch);
    // Read after the stretch, because the stretch changes the width from which the picture size is
    // computed.
    const ArtRect b = clip->Bounds();
    const double scale = 1.3 * lm.height / b.height;
    const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)));
    Matrix m;
    m.Translate(-b.x, -b.y);
    m.Scale(scale, scale);
    normal = Bitmap::Create(w, h, true, 0);
    clip->DrawInto(*normal, m, nullptr, BlendMode::Normal, true);
    // Cloned before the label is drawn, so the additive pass brightens only the button art and the
    // label goes on top of both pictures.
    pressed = normal->Clone();
    ColorTransform faint;
    faint.alpha_mul = 0.15;
    clip->DrawInto(*pressed, m, &faint, BlendMode::Add, true);
  } else {
    // Without usable art the button is the bare label on a transparent picture, at least one pixel
    // each way.
    normal = Bitmap::Create(std::max(1, static_cast<int>(std::ceil(lm.width))),
                            std::max(1, static_cast<int>(std::ceil(lm.height))), true, 0);
    pressed = normal->Clone();
  }
  Matrix at;
  at.Translate((normal->Width() - lm.width) / 2, (normal->Height() - lm.height) / 2);
  normal->DrawText(*label, at);
  pressed->DrawText(*label, at);
  a.AddButtonWithBMP(kShare, normal, pressed);
  a.buttons_x[kShare] = a.stageW / 2.0;
  a.buttons_y[kShare] = a.stageH - a.gamemap_border_h / 2;
  // The glow shares its bitmap with the button's pressed state. It starts hidden in the corner,
  // and the run hands it to BlinkButton along with the button.
  auto glow = Show(a, kShare, pressed, 0, 0);
  glow->visible = false;
}

// Black under the cover's backdrop, with four heroes each side of the share
// button, the outer ones over the inner ones.
void BuildStrip(AppShell& a) {
  HighQualityWhile high;
  const double W = a.stageW, border = a.gamemap_border_h;
  const int stripH = std::max(1, static_cast<int>(std::ceil(border)));
  auto strip = Bitmap::Create(a.stageW, stripH, false, 0xFF000000);
  if (auto back = a.art ? a.art->Picture("cover_back") : nullptr; back && back->Width() > 0) {
    // Five percent wider than the stage and centred both ways, so the strip's edges cut off the
    // overhang.
    const double s = 1.05 * W / back->Width();
    Matrix m;
    m.Scale(s, s);
    m.Translate((W - back->Width() * s) / 2, (stripH - back->Height() * s) / 2);
    strip->Draw(*back, m, nullptr, BlendMode::Normal, nullptr, true);
  }
  const DisplayNode* button = AppShell::Widget(a.buttons_bm, kShare);
  // Without a button both groups start from the middle of the stage.
  const double half = button ? AppShell::DisplayedWidth(*button) / 2 : 0;
  const double left = W / 2 - half, right = W / 2 + half;
  static const char* const kLeft[] = {"leo", "eason", "livermore", "saws"};
  static const char* const kRight[] = {"iczzy", "heater", "raye", "sinan"};
  auto draw = [&](const char* hero, int k, bool mirrored) {
    auto it = G::char_avatar.find(hero);
    // A hero without a picture leaves a gap; the others keep their places.
    if (it == G::char_avatar.end()) return;
    auto picture = G_Assets::NewPicture(it->second);
    if (!picture || picture->Height() <= 0) return;
    // The hero is 2.3 strips high and starts 17% of its height above the strip, so the strip shows
    // roughly the part from 17% to 60% of the picture.
    const double s = 2.3 * border / picture->Height();
    const double w = picture->Width() * s, top = -0.17 * picture->Height() * s;
    Matrix m;
    if (mirrored) {
      // The negative scale makes the picture extend leftwards from r, so r is its right edge. That
      // puts 38% of the width beyond the anchor and 62% towards the button, matching the left
      // side.
      const double r = right + k * 0.08 * W + 0.38 * w;
      m.Scale(-s, s);
      m.Translate(r, top);
    } else {
      m.Scale(s, s);
      m.Translate(left - k * 0.08 * W - 0.38 * w, top);
    }
    strip->Draw(*picture, m, nullptr, BlendMode::Normal, nullptr, true);
  };
  // The first name stands nearest the button, and painting in index order lays each further hero
  // over the one before.
  for (int k = 1; k <= 4; ++k) draw(kLeft[k - 1], k, false);
  for (int k = 1; k <= 4; ++k) draw(kRight[k - 1], k, true);
  Show(a, kStrip, strip, 0, a.stageH - stripH);
}

}  // namespace

void AppShell::ReferHowItWorksRun() {
  // Close, always to the game map.
  if (!buttons_bm.count(kClose)) {
    const double side = 0.8 * TopTitleH();
    // The side is passed as a percentage of each stage dimension: 40 pixels on 800 by 600 become 5
    // and 6.67.
    AddButton(kClose, "button_cross2", side * 100 / stageW, side * 100 / stageH);
  }
  if (DisplayNode* cross = Widget(buttons_bm, kClose)) {
    TheStage().Add(buttons_bm[kClose]);
    const double h = DisplayedHeight(*cross), w = DisplayedWidth(*cross);
    buttons_x[kClose] = stageW - 0.8 * h;
    buttons_y[kClose] = TopTitleY() + 0.1 * TopTitleH() + w / 2;
    PosButton(kClose);
    if (CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
      SetPage(referfriend_return_page);
  }
  // Title, the map's top bar hidden.
  HideTopBar();
  ShowUIText(kTitle, Txt("ReferFriends"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");
  // Box, share button and reward strip, once per visit.
  if (!ui_bm.count(kBox)) BuildBox(*this);
  if (!buttons_bm.count(kShare)) BuildShareButton(*this);
  // Must follow the share button, whose displayed width decides where the heroes stand.
  if (!ui_bm.count(kStrip)) BuildStrip(*this);
  // The strip and the share button on the stage.
  AddChildIfNotContains(ui_bm[kStrip]);
  if (buttons_bm.count(kShare)) {
    AddChildIfNotContains(buttons_bm[kShare]);
    if (CheckPressButton(kShare, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
      // Set only on this way out; closing with the cross leaves the flag as it was.
      hide_detail_button_in_referfriend = true;
      SetPage(c_referfriend);
    }
    PosButton(kShare);
    BlinkButton(ui_bm[kShare], buttons_bm[kShare], 0, 0.55);
  }
  // The page that opens builds its own widgets.
  if (page != c_referhowitworks) {
    // Clearing comes last because the code above still uses the widgets in the frame where a press
    // changes the page.
    ButtonsClear();
    UIClear();
    UITextClear();
  }
}
