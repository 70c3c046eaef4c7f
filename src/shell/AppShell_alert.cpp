/*
 * Draws two modal dialogs, the queued message box and the update prompt, from shared pieces: a dim
 * layer, a framed box, labelled buttons and text. Both run functions are written to be called
 * repeatedly while their dialog is up. They build whatever the id-keyed maps lack, lay everything
 * out again and then poll the buttons. A press clears the dialog's ids, starting from the dim
 * layer's.
 */
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Numeric.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

// ---- building blocks shared with the reward pop-ups

void AppShell::ShowDimLayer(int id) {
  // The reference lets the node made below land in the map, so later calls skip the drawing and
  // just add it again.
  auto& node = ui_bm[id];
  if (!node) {
    // The picture is a tenth of the stage in each direction and is stretched back up by the node.
    // The extra 1.1 and 1.05 factors overshoot, so rounding leaves no uncovered strip at the right
    // or bottom edge.
    const int w = static_cast<int>(std::ceil(stageW * 0.1)), h = static_cast<int>(std::ceil(stageH * 0.1));
    auto picture = Bitmap::Create(w, h, false, 0xFF000000);
    if (auto black = art ? art->Make("black") : nullptr) {
      Matrix m;
      if (black->Width() > 0 && black->Height() > 0) m.Scale(w * 1.1 / black->Width(), h * 1.1 / black->Height());
      black->DrawInto(*picture, m);
    }
    ui_bmp[id] = picture;
    node = TheStage().NewBitmapNode(picture);
    node->alpha = 0.4;
    node->SetPlacement(0, 0, double(stageW) / w * 1.05, double(stageH) / h * 1.05);
  }
  TheStage().Add(node);
}

void AppShell::AddDialogButton(int id, const std::string& symbol, double widthPercent, const std::string& labelKey) {
  AddLabelledButton(id, symbol, widthPercent, gamemap_border_h_r * 100 * 0.7, labelKey, 0.65, 0.8, 0.5, 0.46);
}

void AppShell::ShowFramedBox(int id, int width, int height) {
  auto& node = ui_bm[id];
  if (!node) {
    auto picture = Bitmap::Create(width, height, false, 0xFF000000);
    GenBoxBmpOnBmp(width, height, *picture);
    ui_bmp[id] = picture;
    node = TheStage().NewBitmapNode(picture);
    node->SetPlacement(stageW / 2.0 - width / 2.0, stageH / 2.0 - height / 2.0);
  }
  TheStage().Add(node);
}

void AppShell::ClearDialog(int from) {
  ButtonsClear(from);
  UIClear(from);
  UITextClear(from);
}

void AppShell::PlayRebornSound() {
  if (!G::sfx_on) return;
  G::LoadSfx();
  // Loading comes first because the size is tested here. A negative index turns into a huge size_t
  // and fails the test too.
  if (G::sfx.size() > static_cast<size_t>(G::sfxReborn)) G::sfx[G::sfxReborn].Play(Global::soundVol, 0);
}

// ---- the message box

void AppShell::AddAlert(const std::string& text, bool plain) {
  alertmsg.push_back(text);
  // Keeps the flags index-aligned with the messages, padding with false for entries that have
  // none. With three messages after the push and no flags, two false values go in before this one.
  alertmsg_plain.resize(alertmsg.size() - 1, false);
  alertmsg_plain.push_back(plain);
}

void AppShell::AlertRun(int offset) {
  const int dim = 6999 + offset, box = 7000 + offset, ok = 7001 + offset, message = 7002 + offset;
  ShowDimLayer(dim);
  // The sound and prefix handling sit inside this check, so they run when the text is built and
  // not on every pass.
  if (!ui_texts.count(message)) {
    const std::string text = alertmsg.empty() ? std::string() : alertmsg.front();
    const bool plain = !alertmsg_plain.empty() && alertmsg_plain.front();
    std::string shown = text;
    // Unless the message is plain, a leading '_' is dropped and mutes the sound, while '!' is
    // dropped and picks another sound. "!Lost" shows as "Lost", but a plain "!Lost" is shown whole
    // with the default sound.
    if (!plain && !text.empty() && text[0] == '_') {
      shown = text.substr(1);
    } else if (!plain && !text.empty() && text[0] == '!') {
      G::PlaySfx(G::_sfx_chicken_head);
      shown = text.substr(1);
    } else {
      PlayRebornSound();
    }
    ShowUIText(message, shown, 0, 0, 0, stageW * 0.75, stageH * 0.06 * Lines(text), "c");
  }
  AddDialogButton(ok, "box_orange_button", 40, "ok");
  alerttext = ui_texts[message];
  alertbut = buttons_bm.count(ok) ? buttons_bm[ok] : nullptr;
  const double textW = ToInt32(DisplayedWidth(*alerttext)), textH = DisplayedHeight(*alerttext);
  const double butH = alertbut ? DisplayedHeight(*alertbut) : 0;
  // The frame supplies the vertical margins: 0.04 of the height above the text and 0.04 below the
  // button, leaving at least 0.02 between them. At height 800, text 96 and button 50, the box is
  // 80 + 50 + 96 = 226 high.
  const double frame = std::ceil(stageH * 0.1);
  if (!ui_bm.count(box)) {
    ShowFramedBox(box, ToInt32(frame + std::max(textW, stageW * 0.5)), ToInt32(frame + butH + textH));
  }
  alertbox = ui_bm[box];
  TheStage().Add(alertbox);
  const double top = alertbox->matrix.ty, height = DisplayedHeight(*alertbox);
  alerttext->matrix.tx = stageW / 2.0 - textW / 2;
  alerttext->matrix.ty = top + stageH * 0.04;
  TheStage().Add(alerttext);
  buttons_x[ok] = stageW / 2.0;
  buttons_y[ok] = top + height - stageH * 0.04 - butH / 2;
  PosButton(ok);
  AddChildIfNotContains(alertbut);
  if (CheckPressButton(ok, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    if (!alertmsg.empty()) {
      // Message and flag must leave together, or later messages would take the wrong flag.
      alertmsg.erase(alertmsg.begin());
      if (!alertmsg_plain.empty()) alertmsg_plain.erase(alertmsg_plain.begin());
    }
    ClearAlert();
    ClearDialog(dim);
  }
}

void AppShell::ClearAlert() {
  alertbut.reset();
  alertbox.reset();
  alerttext.reset();
}

// ---- the update prompt

void AppShell::AskUpdateAppRun() {
  ShowDimLayer(6999);
  // Id 7002 names both this text and the "later" button; they live in separate maps.
  if (!ui_texts.count(7002)) {
    const std::string text = Txt("updatenow");
    PlayRebornSound();
    ShowUIText(7002, text, 0, 0, 0, stageW * 0.75, stageH * 0.06 * Lines(text), "c");
  }
  if (!buttons_bm.count(7001)) {
    AddDialogButton(7001, "box_fight_button", 40, "update");
    if (buttons_on_bmp[7001]) ui_bm[7001] = TheStage().NewBitmapNode(buttons_on_bmp[7001]);
  } else {
    AddButton(7001, "box_fight_button", 40, gamemap_border_h_r * 100 * 0.7);
  }
  AddDialogButton(7002, "box_red_button", 40, "later");
  auto text = ui_texts[7002];
  const double textW = ToInt32(DisplayedWidth(*text)), textH = DisplayedHeight(*text);
  auto update = buttons_bm.count(7001) ? buttons_bm[7001] : nullptr;
  auto later = buttons_bm.count(7002) ? buttons_bm[7002] : nullptr;
  const double updateW = update ? DisplayedWidth(*update) : 0, updateH = update ? DisplayedHeight(*update) : 0;
  const double laterW = later ? DisplayedWidth(*later) : 0;
  const double frame = std::ceil(stageH * 0.1);
  if (!ui_bm.count(7000)) ShowFramedBox(7000, ToInt32(frame + std::max(textW, stageW * 0.5)), ToInt32(frame + updateH + textH));
  auto boxNode = ui_bm[7000];
  TheStage().Add(boxNode);
  const double top = boxNode->matrix.ty, bottom = top + DisplayedHeight(*boxNode);
  text->matrix.tx = stageW / 2.0 - textW / 2;
  text->matrix.ty = top + stageH * 0.04;
  TheStage().Add(text);
  const double rowY = bottom - stageH * 0.04 - updateH / 2;
  // Positions are button centres, so half of each width plus 0.025 of the stage leaves a 0.05 gap
  // around the middle. At stage width 400, a 160 wide button is centred at 200 + 80 + 10 = 290.
  buttons_x[7001] = stageW / 2.0 + updateW * 0.5 + stageW * 0.025;
  buttons_y[7001] = rowY;
  PosButton(7001);
  AddChildIfNotContains(update);
  BlinkButton(ui_bm.count(7001) ? ui_bm[7001] : nullptr, update, 0, 0.4);
  buttons_x[7002] = stageW / 2.0 - laterW * 0.5 - stageW * 0.025;
  buttons_y[7002] = rowY;
  PosButton(7002);
  AddChildIfNotContains(later);
  if (CheckPressButton(7001, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    if (Runtime::Get().services) Runtime::Get().services->OpenLink(Global::isCN ? download_page_link : rate_link);
    new_ver_showing = false;
    ClearDialog(6999);
  } else if (CheckPressButton(7002, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    new_ver_showing = false;
    ClearDialog(6999);
  }
}
