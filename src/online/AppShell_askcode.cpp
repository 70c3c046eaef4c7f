// The referral-code page: a friend's code typed once on a keypad, confirmed,
// sent to the server, and rewarded with a 3-star hero (or three cards).
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "online/HTTP.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "shell/HighQuality.h"

namespace {

// Runs the page as a small state machine, advanced by one call of AskCodeRun() per frame. States 0
// to 2 ask whether there is a code, take its digits and have it confirmed; 3 waits for the server,
// 4 reports no connection and 5 lets the pop-ups finish. Widgets are kept under ids in the shell's
// shared maps, built when absent and cleared whenever the state or the page changes. The digits
// travel in askcode_code, and the server's outcome is read from Global's by_code fields. A player
// without a name is sent through the display-name page first.
constexpr int kTitle = 113;
constexpr int kPanel = 110;
constexpr int kNoticePanel = 3;
constexpr int kLine = 2000;
constexpr int kCodeBox = 2200;  // picture and text
constexpr int kPad = 2300;
constexpr int kKeyLight = 2301;
constexpr int kZeroLight = 2302;
constexpr int kLeft = 2100;
constexpr int kRight = 2101;
constexpr int kSpinner = 777;
constexpr int kNotice = 4;
constexpr int kBack = 5;
// Everything of the page lies below the pop-ups' block.
constexpr int kLastPageId = 6998;
// Outside 0 to 9 and different from kDeleteKey, so "nothing held" can't be mistaken for a key.
constexpr int kNoKey = -1;
constexpr int kDeleteKey = 99;
constexpr size_t kMaxDigits = 9;
constexpr size_t kMinDigits = 4;
// 200 seconds, compared with the time since the request's sent_ms.
constexpr int64_t kNoAnswerMs = 200000;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

int64_t NowMs() { return Runtime::Get().clock->Milliseconds(); }

// The keys of the 4 x 3 grid, top row first; the zero key fills two cells.
constexpr int kKeys[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 0, kDeleteKey}};

}  // namespace

// AskCodeRun() never does this itself, so without a call here a new visit would carry on with the
// state and digits of the last one.
void AppShell::ResetAskCode() {
  askcode_state = 0;
  askcode_pressing = askcode_pressing0 = kNoKey;
  askcode_code.clear();
}

namespace {

// The panel's top edge and height on the stage. The page's parts are placed at fractions of them.
struct AskCodeLayout {
  double panelY, panelH;
};

// The panel reaches from the map's border to the bottom of the stage. With a stage 1000 high and a
// border of 100 it starts at 100 and is 900 high, so a part at 0.5 of the panel sits at 100 + 450
// = 550.
AskCodeLayout Layout(const AppShell& a) {
  const double y = a.gamemap_border_h;
  return {y, a.stageH - y};
}

void Panel(AppShell& a, int id, const AskCodeLayout& l) {
  if (!a.ui_bm[id]) {
    // Rounded up so that a fractional height leaves no uncovered strip at the bottom.
    const int w = a.stageW, h = static_cast<int>(std::ceil(l.panelH));
    auto picture = Bitmap::Create(std::max(1, w), std::max(1, h), true, 0);
    a.GenBoxBmpOnBmp(w, h, *picture);
    a.ui_bmp[id] = picture;
    a.ui_bm[id] = TheStage().NewBitmapNode(picture);
    a.ui_bm[id]->SetPlacement(0, l.panelY);
  }
  a.AddChildIfNotContains(a.ui_bm[id]);
}

// A line of the panel, fitted into 80 % of the width and `h` of the panel,
// centred on `cy` (the top when `top` is set).
void PanelLine(AppShell& a, int id, const std::string& key, double at, double h, bool top) {
  const double y = top ? at : at - h / 2;
  a.ShowUIText(id, a.Txt(key), kBlack, a.stageW * 0.1, y, a.stageW * 0.8, h, "c");
}

// Lets the code box follow the real height of the line above it, which depends on the fitted text.
// A missing text gives 0.
double BottomOf(const AppShell& a, int textId) {
  const DisplayNode* t = AppShell::Widget(a.ui_texts, textId);
  return t ? t->matrix.ty + AppShell::DisplayedHeight(*t) : 0;
}

// A button with its caption written on it, at most wP % of the width and hP %
// of the stage height.
void CaptionButton(AppShell& a, int id, const std::string& symbol, double wP, double hP, const std::string& key) {
  // Noted before AddButton(), because the caption is drawn into the button's own pictures: that
  // must happen only on the call that makes them, not on each frame.
  const bool made = a.buttons_bm.count(id) != 0;
  a.AddButton(id, symbol, wP, hP);
  if (made || !a.buttons_bm.count(id)) return;
  auto normal = a.buttons_bmp[id], on = a.buttons_on_bmp[id];
  const double pw = normal->Width(), ph = normal->Height();
  HighQualityWhile high;
  auto label = a.GenTextA(pw * 0.8, ph * 0.7, a.Txt(key), a.Txt("font"), kWhite, std::nullopt, true);
  const TextMetrics lm = MeasureText(*label);
  Matrix at;
  // The caption's middle lies at 0.46 of the height, slightly above the button's centre. On a 200
  // x 100 button a 120 x 40 label starts at x 40, y 26.
  at.Translate((pw - lm.width) / 2, ph * 0.46 - lm.height / 2);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

bool Pressed(AppShell& a, int id, bool enabled = true) {
  return a.CheckPressButton(id, true, 1.1, enabled, nullptr, true, G::_sfx_click2, true);
}

// The two buttons of states 0 to 2, side by side at `cy`; which one fired
// (0 none, 1 left, 2 right).
int ButtonPair(AppShell& a, const AskCodeLayout& l, double cy, const std::string& leftKey,
               const std::string& rightKey, bool leftEnabled = true) {
  // AddButton() wants a percentage of the stage height. With a panel 900 high on a stage of 1000,
  // a tenth of the panel becomes 900 * 0.1 * 100 / 1000 = 9.
  const double hP = l.panelH * 0.1 * 100 / a.stageH;
  CaptionButton(a, kLeft, "box_ok_button", 25, hP, leftKey);
  CaptionButton(a, kRight, "box_cancel_button", 25, hP, rightKey);
  int fired = 0;
  for (int id : {kLeft, kRight}) {
    const DisplayNode* b = AppShell::Widget(a.buttons_bm, id);
    if (!b) continue;
    const double w = AppShell::DisplayedWidth(*b);
    // The centres stand 0.6 of a button's width to either side of the middle, which leaves a gap
    // of 0.2 widths between two equal buttons.
    a.buttons_x[id] = a.stageW / 2.0 + (id == kLeft ? -0.6 : 0.6) * w;
    a.buttons_y[id] = cy;
    a.PosButton(id);
  }
  if (DisplayNode* left = AppShell::Widget(a.buttons_bm, kLeft)) {
    // A disabled left button is faded and its press is not even asked for, so it can't fire.
    left->alpha = leftEnabled ? 1 : 0.25;
    if (leftEnabled && Pressed(a, kLeft)) fired = 1;
  }
  // Asked only when the left one has not fired, so a call reports one button at most.
  if (fired == 0 && Pressed(a, kRight)) fired = 2;
  return fired;
}

// The code box of the page: `code_back`, its middle stretched 1.45 times,
// 15 % of the panel high, centred 2 % of the panel below `above`; the typed
// digits on it.
void CodeBox(AppShell& a, const AskCodeLayout& l, double above) {
  if (!a.ui_bm[kCodeBox]) {
    auto clip = a.art ? a.art->Make("code_back") : nullptr;
    auto middle = clip ? clip->Child("b") : nullptr;
    if (!middle || clip->Height() <= 0) {
      trace::Write("referral code page: no art \"code_back\" with a middle");
      // The lookup in the condition above has already inserted an empty entry. Removing it keeps
      // null nodes out of the map, and the next call tries the art again.
      a.ui_bm.erase(kCodeBox);
      return;
    }
    HighQualityWhile high;
    StretchMiddle(*clip, 1.45);
    // The scale is taken after the stretch, from the clip's bounds as they then are. On a panel
    // 900 high, art 90 high is scaled by 135 / 90 = 1.5.
    auto picture = ClipPicture(*clip, l.panelH * 0.15 / clip->Bounds().height);
    a.ui_bmp[kCodeBox] = picture;
    a.ui_bm[kCodeBox] = TheStage().NewBitmapNode(picture);
    a.ui_bm[kCodeBox]->SetPlacement((a.stageW - picture->Width()) / 2.0, above + l.panelH * 0.02);
  }
  DisplayNode& box = *a.ui_bm[kCodeBox];
  a.AddChildIfNotContains(a.ui_bm[kCodeBox]);
  const double bw = box.bitmap->Width(), bh = box.bitmap->Height();
  auto& digits = a.ui_texts[kCodeBox];
  // Ten nines, one digit more than kMaxDigits, fix the font size once, so the digits keep their
  // size while the code grows.
  if (!digits) digits = TheStage().NewTextNode(a.GenTextA(bw - bh * 0.2, bh * 0.8, "9999999999", "Arial", kWhite));
  digits->text->text = a.askcode_code;
  const TextMetrics tm = MeasureText(*digits->text);
  digits->SetPlacement(box.matrix.tx + (bw - tm.width) / 2, box.matrix.ty + (bh - tm.height) / 2);
  a.AddChildIfNotContains(digits);
}

}  // namespace

// Draws the current state, lets it react to presses, and clears up at the end if it moved on.
// Handlers therefore only set askcode_state or the page and need not remove their own widgets.
void AppShell::AskCodeRun() {
  if (Global::player_name.empty()) {
    // The display-name page uses the same ids: the page leaves it a clean stage.
    ButtonsClear(0, kLastPageId);
    UIClear(0, kLastPageId);
    UITextClear(0, kLastPageId);
    SetPage(c_askname);
    // ResetDisplayName() comes before the first EnterDisplayName(), which relies on its fields.
    // The return page brings the player back here, and calling the name page directly keeps this
    // frame from being empty.
    ResetDisplayName();
    askname_return_page = c_askcode;
    EnterDisplayName();
    return;
  }
  // A copy from before the switch, so that the end of the method can tell whether the state moved.
  const int state = askcode_state;
  const AskCodeLayout l = Layout(*this);
  ShowUIText(kTitle, Txt("ReferralCode"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");

  switch (state) {
    case 0: {
      Panel(*this, kPanel, l);
      PanelLine(*this, kLine, "doyouhavecode", l.panelY + l.panelH * 0.305, l.panelH * 0.1, false);
      const int fired = ButtonPair(*this, l, l.panelY + l.panelH * 0.5, "yesihave", "notyet");
      if (fired == 1) askcode_state = 1;
      if (fired == 2) {
        hide_detail_button_in_referfriend = false;
        SetPage(c_referfriend);
      }
      break;
    }
    case 1:
      AskCodeTyping(l.panelY, l.panelH);
      break;
    case 2: {
      Panel(*this, kPanel, l);
      PanelLine(*this, kLine, "surecode", l.panelY + l.panelH * 0.03, l.panelH * 0.16, true);
      CodeBox(*this, l, BottomOf(*this, kLine));
      const int fired = ButtonPair(*this, l, l.panelY + l.panelH * 0.625, "iamsure", "back");
      if (fired == 1) {
        askcode_state = 3;
        // A filled by_code_submitting marks the request as still open. Left empty,
        // AskCodeWaiting() would take state 3 for a refusal and show "wrong_code".
        Global::by_code_submitting = askcode_code;
        // AskCodeWaiting() gives up once tries exceeds 1, so a count left from an earlier
        // submission must not carry over.
        HTTP::requests[HTTP::submit_by_code].tries = 0;
        HTTP::Send(HTTP::submit_by_code);
      }
      // askcode_code is kept, so the player goes on editing the same digits.
      if (fired == 2) askcode_state = 1;
      break;
    }
    case 3:
    case 5:
      AskCodeWaiting(l.panelY, l.panelH);
      break;
    case 4: {
      Panel(*this, kNoticePanel, l);
      // The notice is absent only until ShowUIText() below puts it up, so the sound plays once and
      // not on every frame.
      if (!ui_texts.count(kNotice)) G::PlaySfx(G::_sfx_chicken_head);
      ShowUIText(kNotice, Txt("notconnect"), kBlack, stageW * 0.15, l.panelY + l.panelH * 0.235, stageW * 0.7,
                 l.panelH * 0.17, "c");
      CaptionButton(*this, kBack, "box_orange_button", 25, l.panelH * 0.09 * 100 / stageH, "back");
      buttons_x[kBack] = stageW / 2.0;
      buttons_y[kBack] = l.panelY + l.panelH * 0.5;
      PosButton(kBack);
      if (Pressed(*this, kBack)) SetPage(c_gamemap);
      break;
    }
    default:
      trace::Write("referral code page: state " + std::to_string(state) + " unknown");
      SetPage(c_gamemap);
      break;
  }

  // Leaving the page clears everything. A mere change of state spares the pop-ups' ids but must
  // drop the rest: the states share ids such as kLeft, whose caption is drawn only once, so state
  // 1 would otherwise show "yesihave" where "confirm" belongs.
  if (page != c_askcode) {
    ButtonsClear();
    UIClear();
    UITextClear();
  } else if (askcode_state != state) {
    ButtonsClear(0, kLastPageId);
    UIClear(0, kLastPageId);
    UITextClear(0, kLastPageId);
  }
}

void AppShell::AskCodeTyping(double panelY, double panelH) {
  const AskCodeLayout l{panelY, panelH};
  Panel(*this, kPanel, l);
  PanelLine(*this, kLine, "entercodetop", l.panelY + l.panelH * 0.03, l.panelH * 0.08, true);
  CodeBox(*this, l, BottomOf(*this, kLine));
  const DisplayNode* box = Widget(ui_bm, kCodeBox);

  const double rowY = l.panelY + l.panelH * 0.87;
  // Placed before the keypad is built, because the keypad's height is measured from the left
  // button. The digit count is the one from before this frame's touch.
  const int fired = ButtonPair(*this, l, rowY, "confirm", "cancel", askcode_code.size() >= kMinDigits);
  if (fired == 1) askcode_state = 2;
  if (fired == 2) {
    hide_detail_button_in_referfriend = false;
    SetPage(c_referfriend);
  }
  if (!box) return;

  // The keypad from the box down to 5 % of the panel above the button row.
  const double boxBottom = box->matrix.ty + DisplayedHeight(*box), boxW = DisplayedWidth(*box);
  if (!ui_bm[kPad]) {
    auto clip = art ? art->Make("numpad") : nullptr;
    if (!clip || clip->Height() <= 0 || clip->Width() <= 0) {
      trace::Write("referral code page: no art \"numpad\"");
      ui_bm.erase(kPad);
      return;
    }
    const DisplayNode* left = Widget(buttons_bm, kLeft);
    const double rowTop = left ? rowY - DisplayedHeight(*left) / 2 : rowY;
    HighQualityWhile high;
    const ArtRect b = clip->Bounds();
    // The space between box and button row sets the scale, unless the keypad would then be wider
    // than the box. With the box ending at 300, the row at 838 and a panel 900 high, 838 - 45 -
    // 300 = 493 is free; art 300 x 400 gets 493 / 400 = 1.23, making it 370 wide, so a box 350
    // wide lowers the scale to 350 / 300 = 1.17.
    double scale = (rowTop - l.panelH * 0.05 - boxBottom) / b.height;
    if (b.width * scale > boxW) scale = boxW / b.width;
    // With no room left the scale could reach 0 or less, which would give the bitmap no valid
    // size.
    scale = std::max(scale, 1e-3);
    const double pw = b.width * scale, ph = b.height * scale;
    Matrix m;
    // Moved first and scaled second, so the top left corner of the art's bounds lands on the
    // picture's 0, 0.
    m.Translate(-b.x, -b.y);
    m.Scale(scale, scale);
    auto pad = Bitmap::Create(static_cast<int>(std::ceil(pw)), static_cast<int>(std::ceil(ph)), true, 0);
    clip->DrawInto(*pad, m, nullptr, BlendMode::Normal, true);
    ui_bmp[kPad] = pad;
    ui_bm[kPad] = TheStage().NewBitmapNode(pad);
    ui_bm[kPad]->SetPlacement((stageW - pw) / 2, boxBottom);
    // The lights, from the keypad's origin at the same scale.
    Matrix lm;
    lm.Scale(scale, scale);
    // The extra pixel covers the rounding, so a light leaves no gap at its key's edge.
    const int keyH = static_cast<int>(std::ceil(ph / 4)) + 1;
    const struct {
      int id, frame, w;
    } lights[] = {{kKeyLight, 1, static_cast<int>(std::ceil(pw / 3)) + 1},
                  {kZeroLight, 2, static_cast<int>(std::ceil(pw * 2 / 3)) + 1}};
    for (const auto& light : lights) {
      auto picture = Bitmap::Create(light.w, keyH, true, 0);
      // StopAt() changes the clip's frame, which is why the keypad itself had to be drawn before
      // this loop.
      if (clip->StopAt(light.frame)) clip->DrawInto(*picture, lm, nullptr, BlendMode::Normal, true);
      ui_bmp[light.id] = picture;
      ui_bm[light.id] = TheStage().NewBitmapNode(picture);
    }
  }
  DisplayNode& pad = *ui_bm[kPad];
  AddChildIfNotContains(ui_bm[kPad]);
  for (int id : {kKeyLight, kZeroLight}) {
    // Both lights go out on each frame; only the key still held turns one on again below.
    ui_bm[id]->visible = false;
    AddChildIfNotContains(ui_bm[id]);
  }

  // One key per touch: pressed on the touch's first frame, held while the
  // finger stays on it, nothing when it slides onto another.
  askcode_pressing0 = askcode_pressing;
  askcode_pressing = kNoKey;
  const double cw = pad.bitmap->Width() / 3.0, ch = pad.bitmap->Height() / 4.0;
  if (touchcount != 0 && cw > 0 && ch > 0) {
    // The touch in units of cells. On a 300 x 400 keypad at 50, 300 a touch at 270, 650 gives 2.2
    // and 3.5, so column 2, row 3: the delete key.
    const double fx = (touchx - pad.matrix.tx) / cw, fy = (touchy - pad.matrix.ty) / ch;
    // A touch exactly on a grid line belongs to no key.
    const bool onBorder = fx == std::floor(fx) || fy == std::floor(fy);
    if (fx > 0 && fx < 3 && fy > 0 && fy < 4 && !onBorder) {
      const int col = static_cast<int>(fx), row = static_cast<int>(fy);
      const int key = kKeys[row][col];
      if (touchcount0 == 0 && askcode_pressing0 == kNoKey) {
        if (key == kDeleteKey) {
          if (!askcode_code.empty()) askcode_code.pop_back();
        } else if (askcode_code.size() < kMaxDigits) {
          askcode_code += static_cast<char>('0' + key);
        }
        askcode_pressing = key;
        // Marks the touch as used. A finger that slides off and comes back finds touchcount0 set
        // and no key held, so it doesn't type again.
        touchcount0 = touchcount;
      } else if (askcode_pressing0 == key) {
        askcode_pressing = key;
      }
      if (askcode_pressing == key) {
        DisplayNode& light = *ui_bm[key == 0 ? kZeroLight : kKeyLight];
        // The zero key covers columns 0 and 1, so its light starts at column 0 whichever of the
        // two was touched.
        light.matrix.tx = pad.matrix.tx + (key == 0 ? 0 : col) * cw;
        light.matrix.ty = pad.matrix.ty + row * ch;
        light.visible = true;
      }
    }
  }
  // The typed digits follow at once.
  if (DisplayNode* digits = Widget(ui_texts, kCodeBox)) {
    digits->text->text = askcode_code;
    const TextMetrics tm = MeasureText(*digits->text);
    digits->matrix.tx = box->matrix.tx + (box->bitmap->Width() - tm.width) / 2;
  }
}

// Serves states 3 and 5. In state 3 it looks for acceptance, then a refusal with a reason, then
// one without; each outcome handled here moves to state 5, so the later checks of the same frame
// skip it.
void AppShell::AskCodeWaiting(double panelY, double panelH) {
  const AskCodeLayout l{panelY, panelH};
  Panel(*this, kPanel, l);
  PanelLine(*this, kLine, "connectserver", l.panelY + l.panelH * 0.3, l.panelH * 0.1, false);
  ShowRotateCircle(kSpinner, 50, 55);
  AddChildIfNotContains(ui_bm[kSpinner]);

  if (askcode_state == 3 && !Global::by_code.empty()) {
    // The reward was given before, so the player returns to the map without a second one.
    if (Global::gained_3_star_by_entercode) {
      SetPage(c_gamemap);
      return;
    }
    // The award and the mark that it was given go together.
    StoreEvent bonus(Runtime::Stores());
    // When no 3-star hero is left to give, three cards take its place.
    if (!Global::CheckHeroLeft_star(3)) {
      AddAlert(Txt("get_all_3_star_hero_already"));
      for (int k = 0; k < 3; ++k)
        if (so) getcard_card_id.push_back(Global::GetACard(*so));
    } else if (so) {
      gethero_hero_id = Global::GetHeroWithStar(3, *so, true, Global::NewHeroLevel());
      gethero_reason = Txt("being_referred_bonus");
    }
    Global::GainedHeroByEnterCode();
    askcode_state = 5;
  }
  if (askcode_state == 3 && !Global::by_code_failed_reason.empty()) {
    AddAlert(Global::by_code_failed_reason);
    // Cleared once shown, so that it doesn't count as the answer to a later submission.
    Global::by_code_failed_reason.clear();
    askcode_state = 5;
  }
  // A refusal without a reason ends the submission as any refusal does, with
  // the game's own words for a refused code in place of the server's.
  if (askcode_state == 3 && Global::by_code.empty() && Global::by_code_submitting.empty()) {
    AddAlert(Txt("wrong_code"));
    askcode_state = 5;
  }
  const HttpRequestState& r = HTTP::requests[HTTP::submit_by_code];
  // by_code_submitting is still filled, so no answer has come: a second try or 200 seconds of
  // waiting ends in the no-connection notice.
  if (Global::by_code.empty() && !Global::by_code_submitting.empty() &&
      (r.tries > 1 || NowMs() - r.sent_ms > kNoAnswerMs)) {
    askcode_state = 4;
    return;
  }
  RunPendingPopup();
  // State 5 stays until the alerts and awards queued above have been shown; only then does the
  // page go to the map.
  if (askcode_state == 5 && !PopupPending()) SetPage(c_gamemap);
}
