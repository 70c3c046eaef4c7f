// The refer-friends page: the player's own code in the code box, shared
// through the social services or the general share sheet with the share
// picture, the count of friends who entered it and the way to their list.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

// Shows one of three things on each call of ReferFriendsRun: the name entry when the player has no
// name, a notice while there is no invite code, or the full share page. ReferFriendsBuild makes
// the panel and its texts once per visit, then the share row and the count line place themselves
// below them on each call, in that order. A tap only changes `page`; the check near the end of the
// call then clears the widgets and the cached share picture. A share starts the countdown in
// waiting_social, which blocks most taps until ReferFriendsWait has run it down.
constexpr int kCross = 50;
constexpr int kTitle = 113;
constexpr int kNoticePanel = 3;
constexpr int kNotice = 4;
constexpr int kBack = 5;
constexpr int kPanel = 110;
constexpr int kYourCode = 114;
constexpr int kShareCode = 115;
constexpr int kHow = 116;
constexpr int kTwitter = 117;
constexpr int kFacebook = 118;
constexpr int kWeibo = 119;
constexpr int kGeneric = 120;
constexpr int kCount = 121;
constexpr int kLink = 122;
constexpr int kVeil = 99;
constexpr int kSpinner = 777;
// Counted in calls of ReferFriendsWait, the first of them in the same frame as the tap that starts
// the share.
constexpr int kShareWait = 33;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLinkColour = 0xFD7C48;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Tests the platform before asking Runtime for anything. The result can be null, and callers have
// to check it.
Services* TheServices() { return Runtime::platform ? Runtime::Get().services : nullptr; }

// The panel's height (P) and top; the full layout's panel stands on the bottom edge.
double PanelH(const AppShell& a) { return std::ceil(a.stageH * (1 - a.gamemap_border_h_r)); }
double PanelTop(const AppShell& a) { return a.stageH - PanelH(a); }

// The lower edge in stage coordinates, from which the next item down is placed; 0 when the widget
// is missing.
double Bottom(const DisplayNode* n) { return n ? n->matrix.ty + AppShell::DisplayedHeight(*n) : 0; }

// A caption written on a button's two pictures, white, fitted into fw x fh of it.
void Caption(AppShell& a, int id, const std::string& key, double fw, double fh) {
  // Paints into the button's own pictures, so it must be called once per button, right after
  // AddButton; a second call would draw over the first.
  auto normal = a.buttons_bmp[id], on = a.buttons_on_bmp[id];
  if (!normal || !on) return;
  HighQualityWhile high;
  const double pw = normal->Width(), ph = normal->Height();
  auto label = a.GenTextA(pw * fw, ph * fh, a.Txt(key), a.Txt("font"), kWhite, std::nullopt, true);
  const TextMetrics lm = MeasureText(*label);
  Matrix at;
  at.Translate((pw - lm.width) / 2, (ph - lm.height) / 2);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

// Not while a message is up or a share is being handed over.
bool Calm(const AppShell& a) { return a.alertmsg.empty() && a.waiting_social == 0; }

const char* MissingText(ShareTarget t) {
  switch (t) {
    case ShareTarget::Twitter: return "no_twitter";
    case ShareTarget::Facebook: return "no_facebook";
    case ShareTarget::SinaWeibo: return "no_weibo";
  }
  return "no_twitter";
}

}  // namespace

void AppShell::ReferFriendsRun() {
  // A display name first; that page uses some of the same ids.
  if (Global::player_name.empty()) {
    // Everything is cleared before the name page opens, since leftovers under shared ids would be
    // taken for its own widgets. The return page is set so that the player comes back here with a
    // name.
    share_code_bmp.reset();
    ButtonsClear();
    UIClear();
    UITextClear();
    SetPage(c_askname);
    ResetDisplayName();
    askname_return_page = c_referfriend;
    EnterDisplayName();
    return;
  }

  // The close cross.
  if (!buttons_bm.count(kCross)) {
    // The cross is missing only on the first call of a visit, so this also drops a wait left over
    // from an earlier one.
    waiting_social = 0;
    // AddButton takes percentages of the stage, so the square side is converted once per axis: a
    // side of 80 on a 640 x 960 stage is 12.5 % wide and 8.33 % high.
    const double side = 0.8 * TopTitleH();
    AddButton(kCross, "button_cross2", side * 100 / stageW, side * 100 / stageH, 0.3);
  }
  if (DisplayNode* cross = Widget(buttons_bm, kCross)) {
    TheStage().Add(buttons_bm[kCross]);
    buttons_x[kCross] = stageW - 0.8 * cross->bitmap->Height();
    buttons_y[kCross] = TopTitleY() + 0.1 * TopTitleH() + cross->bitmap->Width() / 2.0;
    PosButton(kCross);
    cross->visible = true;
    if (Calm(*this) && CheckPressButton(kCross, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
      SetPage(referfriend_return_page);
  }

  // No invite code yet: the notice.
  if (Global::invite_code.empty()) {
    // The code is tested on each call, so once it arrives the next call goes on to build the full
    // layout over the notice.
    ReferFriendsNotice();
    return;
  }

  // The full layout, built once per visit.
  if (!ui_bm.count(kPanel)) ReferFriendsBuild();
  AddChildIfNotContains(ui_bm[kPanel]);
  HideTopBar();
  // The notice's panel, text and Back go with the top bar's ids.
  for (int id = kNoticePanel; id <= 6; ++id) {
    // These are only hidden here; the tables are emptied when the page is left.
    for (auto* table : {&buttons_bm, &ui_bm, &ui_texts})
      if (DisplayNode* n = Widget(*table, id)) n->visible = false;
  }
  for (int id : {kTitle, kYourCode})
    if (ui_texts.count(id)) AddChildIfNotContains(ui_texts[id]);

  // "How it works", unless the how-it-works page opened this one.
  if (!hide_detail_button_in_referfriend) {
    if (!buttons_bm.count(kHow)) {
      AddButton(kHow, "box_orange_button", 20, 0.5 * gamemap_border_h * 100 / stageH);
      if (buttons_bm.count(kHow)) {
        Caption(*this, kHow, "howitworks", 0.8, 0.8);
        DisplayNode& how = *buttons_bm[kHow];
        const double bw = DisplayedWidth(how);
        if (DisplayNode* text = Widget(ui_texts, kShareCode)) {
          const double tw = DisplayedWidth(*text), th = DisplayedHeight(*text);
          // Sentence and button are centred together as one row. With a stage 1000 wide, a text of
          // 400 and a button of 200, the gap is 10, the text starts at 195 and the button's centre
          // is at 705. This is done only when the button is made; later calls reuse the stored
          // position.
          text->matrix.tx = (stageW - (tw + stageW * 0.01 + bw)) / 2;
          buttons_x[kHow] = text->matrix.tx + tw + stageW * 0.01 + bw / 2;
          buttons_y[kHow] = text->matrix.ty + th / 2;
        }
      }
    } else {
      TheStage().Add(buttons_bm[kHow]);
    }
    PosButton(kHow);
    if (Calm(*this) && CheckPressButton(kHow, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true))
      SetPage(c_referhowitworks);
  }

  // The share sentence, the share row, then the count.
  if (ui_texts.count(kShareCode)) AddChildIfNotContains(ui_texts[kShareCode]);
  ReferFriendsShareRow();
  // Must follow the share row, as the count line is placed from the Facebook and Weibo buttons.
  if (rf_referral_num > 0) ReferFriendsCountLine();

  // Leaving: the picture and every widget go.
  if (page != c_referfriend) {
    // Emptying the tables is also what makes the next visit run ReferFriendsBuild again, with a
    // fresh count and a fresh look at what sharing is available.
    share_code_bmp.reset();
    ButtonsClear();
    UIClear();
    UITextClear();
    return;
  }
  // The stage renders low, then a waiting message and the share wait.
  if (TheStage().quality != StageQuality::Low) TheStage().quality = StageQuality::Low;
  if (!alertmsg.empty()) AlertRun();
  if (waiting_social > 0) ReferFriendsWait();
}

void AppShell::ReferFriendsNotice() {
  ShowUIText(kTitle, Txt("ReferFriends"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");
  const double top = gamemap_border_h, h = std::ceil(stageH - gamemap_border_h);
  if (!ui_bm.count(kNoticePanel)) {
    // The lower limit of 1 keeps the picture from having no width or height on a tiny stage.
    auto picture = Bitmap::Create(std::max(1, stageW), std::max(1, static_cast<int>(h)), true, 0);
    GenBoxBmpOnBmp(stageW, static_cast<int>(h), *picture);
    ui_bmp[kNoticePanel] = picture;
    ui_bm[kNoticePanel] = TheStage().NewBitmapNode(picture);
    ui_bm[kNoticePanel]->SetPlacement(0, top);
  }
  AddChildIfNotContains(ui_bm[kNoticePanel]);
  ShowUIText(kNotice, Txt("notconnect"), kBlack, stageW * 0.15, top + h * 0.235, stageW * 0.7, h * 0.17, "c");
  if (!buttons_bm.count(kBack)) {
    AddButton(kBack, "box_orange_button", 25, h * 0.09 * 100 / stageH, 0.3);
    if (buttons_bm.count(kBack)) Caption(*this, kBack, "back", 0.7, 0.9);
  } else {
    TheStage().Add(buttons_bm[kBack]);
  }
  buttons_x[kBack] = stageW / 2.0;
  buttons_y[kBack] = top + h / 2;
  PosButton(kBack);
  if (Calm(*this) && CheckPressButton(kBack, false, 1.1, true, nullptr, true, G::_sfx_click2, true))
    SetPage(referfriend_return_page);
  // ReferFriendsRun returns straight after this method, so its own clearing is not reached and has
  // to be done here. This also covers a tap on the cross earlier in the same call.
  if (page != c_referfriend) {
    share_code_bmp.reset();
    ButtonsClear();
    UIClear();
    UITextClear();
  }
}

// The count is added up in 64 bits and capped at INT32_MAX, and a negative cut counts as 0: 50
// friends kept and 12 cut give 62. It is set only here, so it stays the same for the whole visit.
void AppShell::ReferFriendsBuild() {
  // The count the server sent, friends past the kept list included.
  rf_referral_num = static_cast<int>(std::min<int64_t>(
      int64_t{Global::referral_num} + std::max(Global::referral_num_cut, 0), INT32_MAX));
  const double P = PanelH(*this), top = PanelTop(*this);
  auto picture = Bitmap::Create(std::max(1, stageW), std::max(1, static_cast<int>(P)), true, 0);
  GenBoxBmpOnBmp(stageW, static_cast<int>(P), *picture);
  ui_bmp[kPanel] = picture;
  ui_bm[kPanel] = TheStage().NewBitmapNode(picture);
  ui_bm[kPanel]->SetPlacement(0, top);

  ShowUIText(kTitle, Txt("ReferFriends"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");
  // With friends to count, the texts start higher to leave room for the count line at the bottom:
  // on a panel 1000 high, 45 below its top instead of 105. The items below follow, each placed
  // from the one above.
  const double band = top + P * (rf_referral_num == 0 ? 0.105 : 0.045);
  ShowUIText(kYourCode, Txt("YourCode"), kBlack, 0, band, stageW, 0.6 * gamemap_border_h, "c");
  const double boxTop = Bottom(Widget(ui_texts, kYourCode)) + 0.01 * P;
  // The box is painted into the panel's picture, so its position is passed relative to the panel.
  // The rectangle that comes back is in the same coordinates, which is why `top` is added again
  // for the sentence below it.
  const ArtRect box =
      DrawCodeBox(*picture, Global::invite_code, CodeBoxRow::ReferFriends, 0.22 * P, stageW / 2.0, boxTop - top, 0.5);
  ShowUIText(kShareCode, Txt("ShareCode"), kBlack, stageW * 0.15, top + box.y + box.height + 0.03 * P, stageW * 0.7,
             0.5 * gamemap_border_h, "c");

  Services* services = TheServices();
  genericShareSupported = sharingSupported && services && services->ShareSheetAvailable();
  // Decides the number, width and spacing of the share buttons further down.
  has_weibo_button = current_lang == "b5" && !android_version;
  TheStage().quality = StageQuality::Low;
}

void AppShell::ReferFriendsShareRow() {
  const double P = PanelH(*this);
  const double textBottom = Bottom(Widget(ui_texts, kShareCode));
  // The height left for the buttons, keeping 1.2 borders free at the bottom. With a stage of 1000,
  // a panel of 880, a border of 120 and the sentence ending at 600, it is 1000 - 26.4 - 144 - 600
  // = 229.6.
  const double R = stageH - 0.03 * P - 1.2 * gamemap_border_h - textBottom;
  const std::string suffix = current_lang == "en" ? "" : "_b5";
  const struct {
    int id;
    const char* art;
    ShareTarget target;
    double blink;
  } services[] = {{kTwitter, "button_post_twitter", ShareTarget::Twitter, 0.2},
                  {kFacebook, "button_post_fb", ShareTarget::Facebook, 0.2},
                  {kWeibo, "button_post_sina", ShareTarget::SinaWeibo, 0.15}};
  const double wP = has_weibo_button ? 21 : 27;
  const int shown = has_weibo_button ? 3 : 2;
  for (int k = 0; k < 3; ++k) {
    const auto& s = services[k];
    AddButton(s.id, s.art + suffix, wP, R * 100 / stageH);
    DisplayNode* b = Widget(buttons_bm, s.id);
    if (!b) continue;
    // The same id serves twice: buttons_bm holds the button, ui_bm a second node with its "on"
    // picture that BlinkButton works with.
    if (!ui_bm.count(s.id)) ui_bm[s.id] = TheStage().NewBitmapNode(buttons_on_bmp[s.id]);
    const double bw = DisplayedWidth(*b), bh = DisplayedHeight(*b);
    // In button widths from the middle: -0.55 and 0.55 for two, -1.1, 0 and 1.1 for three. Either
    // way a tenth of a width stays free between neighbours.
    const double offset = shown == 2 ? (k == 0 ? -0.55 : 0.55) : (k - 1) * 1.1;
    buttons_x[s.id] = stageW / 2.0 + offset * bw;
    buttons_y[s.id] = textBottom + 0.03 * P + bh / 2;
    PosButton(s.id);
    // The Weibo button is made and placed even when it is not shown, because the count line needs
    // its height. Hidden, it skips the press test and cannot be tapped.
    const bool visible = k < shown;
    b->visible = visible;
    if (!visible) {
      ui_bm[s.id]->visible = false;
      continue;
    }
    if (Calm(*this) && CheckPressButton(s.id, false, 1, true, nullptr, true, G::_sfx_click2, true))
      ReferFriendsShare(s.target);
    BlinkButton(ui_bm[s.id], buttons_bm[s.id], 0, s.blink);
  }

  if (!genericShareSupported) return;
  AddButton(kGeneric, "button_post_other" + suffix, has_weibo_button ? 9 : 12, R * 100 / stageH);
  const int lastId = has_weibo_button ? kWeibo : kFacebook;
  DisplayNode* g = Widget(buttons_bm, kGeneric);
  const DisplayNode* last = Widget(buttons_bm, lastId);
  const DisplayNode* fb = Widget(buttons_bm, kFacebook);
  if (!g || !last || !fb) return;
  // Half of the last button's width, a gap of a tenth of it, then half of its own: a last button
  // centred at 600 and 200 wide puts one 80 wide at 760. The line below sets it level with the
  // lower edge of the Facebook button.
  buttons_x[kGeneric] = buttons_x[lastId] + 0.6 * DisplayedWidth(*last) + DisplayedWidth(*g) / 2;
  buttons_y[kGeneric] = buttons_y[kFacebook] + DisplayedHeight(*fb) / 2 - DisplayedHeight(*g) / 2;
  PosButton(kGeneric);
  if (CheckPressButton(kGeneric, false, 1, true, nullptr, true, G::_sfx_click2, true)) {
    // Made at the first share and kept for further ones until the page is left.
    if (!share_code_bmp) share_code_bmp = GenShareCodePic();
    const std::string message = Txt("share_msg") + Global::invite_code + Txt("share_msg2") + share_url;
    if (Services* s = TheServices()) s->OpenShareSheet(Txt("share_title"), message, false, share_code_bmp);
    waiting_social = kShareWait;
  }
}

void AppShell::ReferFriendsCountLine() {
  const DisplayNode* fb = Widget(buttons_bm, kFacebook);
  const DisplayNode* weibo = Widget(buttons_bm, kWeibo);
  if (!fb || !weibo) return;
  if (!ui_texts.count(kCount) || !ui_texts.count(kLink)) {
    const double w = stageW * 0.7, h = 0.5 * gamemap_border_h;
    // Both texts are sized for the "ShareCode" sentence in the same box and get their real words
    // afterwards. So they share one letter size, whatever the number of digits in the count.
    auto count = GenTextA(w, h, Txt("ShareCode"), Txt("font"), kBlack, std::nullopt, true);
    count->text = Txt("peopleEnterCode1") + std::to_string(rf_referral_num) + Txt("peopleEnterCode2");
    auto link = GenTextA(w, h, Txt("ShareCode"), Txt("font"), kLinkColour, std::nullopt, true);
    link->text = Txt("viewList");
    ui_texts[kCount] = TheStage().NewTextNode(count);
    ui_texts[kLink] = TheStage().NewTextNode(link);
    const double cw = DisplayedWidth(*ui_texts[kCount]), lw = DisplayedWidth(*ui_texts[kLink]);
    const double y = fb->matrix.ty + 1.15 * DisplayedHeight(*weibo);
    // The two parts are centred as one line, the link starting where the count ends: widths of 300
    // and 100 on a stage of 1000 start at 300 and 600.
    const double x = (stageW - cw - lw) / 2;
    ui_texts[kCount]->SetPlacement(x, y);
    ui_texts[kLink]->SetPlacement(x + cw, y);
  }
  AddChildIfNotContains(ui_texts[kCount]);
  AddChildIfNotContains(ui_texts[kLink]);
  const DisplayNode& link = *ui_texts[kLink];
  const double lx = link.matrix.tx, ly = link.matrix.ty, lw = DisplayedWidth(link), lh = DisplayedHeight(link);
  // The touch area is wider than the link, by 0.3 of its width on each side and 0.1 of its height
  // above and below: a link 100 wide at 600 takes touches from 570 to 730.
  if (NewPress() && touchx >= lx - 0.3 * lw && touchx <= lx + 1.3 * lw &&
      touchy >= ly - 0.1 * lh && touchy <= ly + 1.1 * lh) {
    touchcount0 = touchcount;
    G::PlaySfx(G::_sfx_click2);
    SetPage(c_friendlist);
  }
}

void AppShell::ReferFriendsShare(ShareTarget target) {
  if (!share_code_bmp) share_code_bmp = GenShareCodePic();
  const std::string message = Txt("share_msg") + Global::invite_code + Txt("share_msg2");
  Services* services = TheServices();
  const bool ready = sharingSupported && services;
  if (android_version) {
    // On Android the target is asked for first, and the compose window opens only if it is there.
    // The other branch goes straight to the system's window.
    if (ready && services->ShareTargetAvailable(target)) {
      services->OpenTargetCompose(target, message + share_url, share_code_bmp, share_url);
      waiting_social = kShareWait;
      return;
    }
  } else if (ready) {
    // Twitter takes the address as the sheet's own link; the others in the text.
    if (target == ShareTarget::Twitter) {
      services->OpenSystemCompose(target, message, share_url, share_code_bmp);
    } else {
      services->OpenSystemCompose(target, message + share_url, "", share_code_bmp);
    }
    waiting_social = kShareWait;
    return;
  }
  // Reached when nothing could be handed over. No wait is started, so the page can be used again
  // as soon as the message is closed.
  AddAlert(Txt(MissingText(target)));
}

void AppShell::ReferFriendsWait() {
  if (!ui_bm.count(kVeil)) {
    // The veil is a plain surface, so a tenth of the stage size is enough and SetPlacement
    // stretches it: a 640 x 960 stage needs only 64 x 96 pixels.
    const int w = std::max(1, static_cast<int>(std::ceil(stageW / 10.0)));
    const int h = std::max(1, static_cast<int>(std::ceil(stageH / 10.0)));
    auto picture = Bitmap::Create(w, h, true, 0);
    if (auto black = art ? art->Make("black") : nullptr; black && black->Width() > 0 && black->Height() > 0) {
      const ArtRect b = black->Bounds();
      Matrix m;
      // Moved to the origin before scaling, so that the scaling does not enlarge the offset:
      // bounds from -5 to 5 become 0 to 10, then 0 to 64 for a width of 64.
      m.Translate(-b.x, -b.y);
      m.Scale(w / b.width, h / b.height);
      black->DrawInto(*picture, m);
    } else {
      // Without usable art, the picture is filled with opaque black; the see-through look comes
      // from the node's alpha.
      picture->FillRect(IntRect{0, 0, w, h}, 0xFF000000);
    }
    ui_bmp[kVeil] = picture;
    ui_bm[kVeil] = TheStage().NewBitmapNode(picture);
  }
  DisplayNode& veil = *ui_bm[kVeil];
  veil.alpha = 0.4;
  veil.SetPlacement(0, 0, stageW * 1.05 / veil.bitmap->Width(), stageH * 1.0 / veil.bitmap->Height());
  // Needed from the second share of a visit on, as the end of the earlier wait hid this same node.
  veil.visible = true;
  TheStage().Add(ui_bm[kVeil]);
  ShowRotateCircleW(kSpinner, 50, 55);
  // Added after the veil, so that the spinner stays on top of it.
  TheStage().Add(ui_bm[kSpinner]);
  // Each call takes one off. At 0 the spinner and the veil are hidden and Calm lets taps through
  // again.
  if (--waiting_social <= 0) {
    waiting_social = 0;
    HideRotateCircleW(kSpinner);
    // The wait is over: nothing of the page stays dimmed.
    veil.visible = false;
  }
}
