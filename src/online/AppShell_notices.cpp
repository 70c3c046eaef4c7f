// The in-house ad page and the notice page: what the heart beat brought, over
// the dimmed page underneath (the game map, or the options page for notices).
// Links from the server go only through the platform's opener, which refuses
// anything but an http or https link with a host; texts from the server are
// shown as plain text, as they came.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Offsets of the two pages' widgets from the page's widget-id offset.
constexpr int kDim = 6999, kBox = 7000, kButton = 7001, kText = 7002, kPicture = 7020, kClose = 7050;
constexpr double kDimAlpha = 0.7;
constexpr double kHitScale = 1.3;
// The next in-house ad waits this long after one is closed.
constexpr double kAdPauseMs = 57600.0 * 1000.0;
constexpr uint32_t kWhite = 0xFFFFFF;

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Hands a server link to the platform's opener; a missing or refused link
// opens nothing and the page stays as it is.
void OpenServerLink(const std::optional<std::string>& link) {
  Services* services = Runtime::Get().services;
  if (!link || link->empty() || services == nullptr) return;
  services->OpenLink(*link);
}

// The dimming layer of both pages, built once and put on top first.
void Dim(AppShell& a, int id) {
  a.ShowDimLayer(id);
  a.ui_bm[id]->alpha = kDimAlpha;
}

// A notice text as it is shown: "^" breaks the line, and a leading "!", "#"
// or ">" is a marker of the server's, not part of the text.
std::string NoticeText(const std::string& raw) {
  std::string text = raw;
  std::replace(text.begin(), text.end(), '^', '\n');
  if (!text.empty() && (text[0] == '!' || text[0] == '#' || text[0] == '>')) text.erase(0, 1);
  return text;
}

// The close cross of both pages: 0.9 of the title band square, with its
// centre 0.15 of its size inside the top right corner of `right`, `top`.
void PlaceCross(AppShell& a, int id, double right, double top) {
  const double side = a.TopTitleH() * 0.9;
  a.AddButton(id, "button_cross4", side / a.stageW * 100, side / a.stageH * 100, 0.3);
  auto it = a.buttons_bm.find(id);
  if (it == a.buttons_bm.end() || !it->second) return;
  a.buttons_x[id] = right - 0.15 * AppShell::DisplayedWidth(*it->second);
  a.buttons_y[id] = top + 0.15 * AppShell::DisplayedHeight(*it->second);
  a.PosButton(id);
}

// The notice button: the face fitted into 40 % of the stage width and 0.7 of
// the top border, with `label` drawn white on both looks, fitted into
// fitW x fitH of the face and centred at (atX, atY) of it.
void NoticeButton(AppShell& a, int id, const std::string& symbol, const std::string& label, double fitW, double fitH,
                  double atX, double atY) {
  if (a.buttons_bm.count(id)) {
    TheStage().Add(a.buttons_bm[id]);
    return;
  }
  a.AddButton(id, symbol, 40, a.gamemap_border_h_r * 100 * 0.7);
  auto normal = a.buttons_bmp[id], on = a.buttons_on_bmp[id];
  if (!normal || !on) return;
  const double pw = normal->Width(), ph = normal->Height();
  auto text = a.GenTextA(pw * fitW, ph * fitH, label, a.Txt("font"), kWhite);
  const TextMetrics m = MeasureText(*text);
  Matrix at;
  at.Translate(pw * atX - m.width / 2, ph * atY - m.height / 2);
  normal->DrawText(*text, at);
  on->DrawText(*text, at);
}

bool Pressed(AppShell& a, int id, double hitScale) {
  return a.CheckPressButton(id, false, hitScale, true, nullptr, true, G::_sfx_click2, true);
}

}  // namespace

// ---- the in-house ad page

void AppShell::InHouseAdRun(int offset) {
  const int dim = offset + kDim, picture = offset + kPicture, close = offset + kClose;
  Dim(*this, dim);

  if (!buttons_bm.count(picture)) {
    std::shared_ptr<Bitmap> ad = InHouseAd::GetPicIfLoaded();
    if (!ad || ad->Width() <= 0 || ad->Height() <= 0) {
      // The list changed since the map saw the picture ready: nothing to show,
      // and the ad keeps its date.
      trace::Write("in-house ad: no picture, back to the map");
      ClearDialog(dim);
      SetPage(c_gamemap);
      return;
    }
    double scale = stageW * 0.92 / ad->Width();
    if (ad->Height() * scale > stageH * 0.9) scale = stageH * 0.9 / ad->Height();
    AddButtonWithBMP(picture, ad, ad);
    buttons_bm[picture]->smoothing = true;
    buttons_bm[picture]->SetPlacement(0, 0, scale, scale);
  }
  DisplayNode& ad = *buttons_bm[picture];
  TheStage().Add(buttons_bm[picture]);
  buttons_x[picture] = stageW / 2.0;
  buttons_y[picture] = stageH / 2.0;
  PosButton(picture);

  PlaceCross(*this, close, ad.matrix.tx + DisplayedWidth(ad), ad.matrix.ty);
  if (Pressed(*this, close, kHitScale)) {
    ClearDialog(dim);
    Global::next_ad_date = savevalue::EpochToLocal(savevalue::NowEpoch() + kAdPauseMs);
    Global::SaveNextAdTime();
    InHouseAd::PrepareNextAd();
    SetPage(c_gamemap);
    return;
  }
  if (Pressed(*this, picture, 1)) OpenServerLink(InHouseAd::GetLink());
}

// ---- the notice page

void AppShell::AnnouncementRun(int offset) {
  const int dim = offset + kDim, box = offset + kBox, button = offset + kButton, text = offset + kText,
            close = offset + kClose;
  const int shown = Announcement::show_i;
  if (shown < 0 || static_cast<size_t>(shown) >= Announcement::texts.size()) {
    // Every notice has been seen (a new list can have come in meanwhile).
    ClearAlert();
    ClearDialog(dim);
    SetPage(announcement_return_page);
    return;
  }
  const size_t at = static_cast<size_t>(shown);
  Dim(*this, dim);

  if (!ui_texts.count(text)) {
    PlayRebornSound();
    const std::string words = NoticeText(Announcement::texts[at]);
    ShowUIText(text, words, 0, 0, 0, stageW * 0.75, stageH * 0.06 * Lines(words), "c");
  }
  const std::string caption = at < Announcement::links.size() ? Announcement::links[at] : std::string();
  if (caption.empty()) {
    NoticeButton(*this, button, "box_orange_button", Txt("ok"), 0.65, 0.9, 0.5, 0.46);
  } else {
    NoticeButton(*this, button, "box_announcement_button", caption, 0.77, 0.8, 0.58, 0.46);
  }
  alerttext = ui_texts[text];
  alertbut = buttons_bm.count(button) ? buttons_bm[button] : nullptr;
  const double textW = ToInt32(DisplayedWidth(*alerttext)), textH = DisplayedHeight(*alerttext);
  const double butH = alertbut ? DisplayedHeight(*alertbut) : 0;
  const double frame = std::ceil(stageH * 0.1);
  if (!ui_bm.count(box)) ShowFramedBox(box, ToInt32(frame + std::max(textW, stageW * 0.5)), ToInt32(frame + textH + butH));
  alertbox = ui_bm[box];

  // Box, text and button, in that order, above the dimming layer.
  const double top = alertbox->matrix.ty, bottom = top + DisplayedHeight(*alertbox);
  TheStage().Add(alertbox);
  alerttext->matrix.tx = stageW / 2.0 - textW / 2;
  alerttext->matrix.ty = top + stageH * 0.04;
  TheStage().Add(alerttext);
  if (alertbut) {
    buttons_x[button] = stageW / 2.0;
    buttons_y[button] = bottom - stageH * 0.04 - butH / 2;
    PosButton(button);
    TheStage().Add(alertbut);
  }

  bool dismiss = false;
  if (Pressed(*this, button, kHitScale)) {
    if (caption.empty()) {
      dismiss = true;
    } else {
      OpenServerLink(Announcement::GetLink());
    }
  }
  if (!dismiss) {
    PlaceCross(*this, close, alertbox->matrix.tx + DisplayedWidth(*alertbox), top);
    dismiss = Pressed(*this, close, kHitScale);
  }
  if (!dismiss) return;

  ClearAlert();
  Announcement::Next();
  if (static_cast<size_t>(Announcement::show_i) < Announcement::texts.size()) {
    // The next notice is built on the next frame over the same dimming layer.
    ClearDialog(box);
    return;
  }
  ClearDialog(dim);
  SetPage(announcement_return_page);
}
