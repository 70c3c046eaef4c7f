// The game map's offer of a card for watching an interstitial ad: the offer
// page, the wait page that covers the screen while the ad plays, the card
// reward, and the callbacks of the two ad services. The callbacks arrive
// between frames and only set fields; the pages act on them next frame.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/AdCallbacks.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

int64_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? clock->Milliseconds() : 0;
}

// Offsets of the offer's widgets from the page's widget-id offset.
constexpr int kVeil = 6999, kBox = 7000, kAccept = 7001, kText = 7003, kIcon = 7004, kClose = 7050;
constexpr int kWaitVeil = 56999, kWaitSpinner = 57001;
// The wait page hands back when the service has said nothing for this long.
constexpr int64_t kWaitLimitMs = 40000;
constexpr uint32_t kTextColour = 0x3A2408;
// What the trace keeps of a text the ad service hands over.
constexpr size_t kTracedChars = 200;

int Lines(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool InterstitialReady(const AppShell& a) { return a.interstitialService && a.interstitialService->InterstitialReady(); }

// An art symbol scaled evenly to the wanted width (or height), drawn into a
// picture of its own size under widget `id` and shown.
void ShowArtPicture(AppShell& a, int id, const std::string& symbol, double wanted, bool by_width) {
  auto clip = a.art ? a.art->Make(symbol) : nullptr;
  std::shared_ptr<Bitmap> picture;
  if (clip && clip->Width() > 0 && clip->Height() > 0) {
    HighQualityWhile high;
    const double scale = wanted / (by_width ? clip->Width() : clip->Height());
    const ArtRect b = clip->Bounds();
    Matrix m;
    m.Translate(-b.x, -b.y);
    m.Scale(scale, scale);
    picture = Bitmap::Create(std::max(1, static_cast<int>(std::ceil(clip->Width() * scale))),
                             std::max(1, static_cast<int>(std::ceil(clip->Height() * scale))), true, 0);
    clip->DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
  } else {
    picture = Bitmap::Create(1, 1, true, 0);
  }
  a.ui_bmp[id] = picture;
  a.ui_bm[id] = TheStage().NewBitmapNode(picture);
  TheStage().Add(a.ui_bm[id]);
}

std::string Traced(const std::string& text) { return text.substr(0, kTracedChars); }

}  // namespace

// ---- the offer page

void AppShell::AskPlayInterstitial(int offset) {
  const int veil = offset + kVeil, box = offset + kBox, accept = offset + kAccept, text = offset + kText,
            icon = offset + kIcon, close = offset + kClose;
  ShowDimLayer(veil);

  if (!ui_texts.count(text)) {
    const std::string words = Txt("earn_a_card");
    PlayRebornSound();
    ShowUIText(text, words, kTextColour, 0, 0, stageW * 0.75, stageH * 0.06 * Lines(words), "c");
  }
  DisplayNode& label = *ui_texts[text];
  const double textW = DisplayedWidth(label), textH = DisplayedHeight(label);
  if (!ui_bm.count(icon)) ShowArtPicture(*this, icon, "button_cards", textH, false);
  const double iconW = DisplayedWidth(*ui_bm[icon]);

  AddButtonBitmap(accept, "video_button", 40, 13);

  if (!ui_bm.count(box)) {
    const double width = std::ceil(stageH * 0.1) + std::max(textW, stageW * 0.6) + 1.2 * iconW;
    ShowArtPicture(*this, box, "ui_box_video", width, true);
    DisplayNode& b = *ui_bm[box];
    b.matrix.tx = (stageW - DisplayedWidth(b)) / 2;
    b.matrix.ty = (stageH - DisplayedHeight(b)) / 2;
  }

  const double tt = TopTitleH() * 0.9;
  AddButton(close, "button_cross4", tt / stageW * 100, tt / stageH * 100, 0.3);

  // The question and the button stand as one group centred on the stage, so
  // the row of icon and text sits a little above the centre.
  DisplayNode& boxNode = *ui_bm[box];
  DisplayNode& iconNode = *ui_bm[icon];
  const double butH = buttons_bm.count(accept) ? DisplayedHeight(*buttons_bm[accept]) : 0;
  const double gap = stageH * 0.02;
  const double top = (stageH - (textH + gap + butH)) / 2;
  const double rowLeft = (stageW - (1.2 * iconW + textW)) / 2;
  iconNode.matrix.tx = rowLeft;
  iconNode.matrix.ty = top + (textH - DisplayedHeight(iconNode)) / 2;
  label.matrix.tx = rowLeft + 1.2 * iconW;
  label.matrix.ty = top;
  buttons_x[accept] = label.matrix.tx + textW / 2;
  buttons_y[accept] = top + textH + gap + butH / 2;
  PosButton(accept);
  buttons_x[close] = boxNode.matrix.tx + DisplayedWidth(boxNode);
  buttons_y[close] = boxNode.matrix.ty;
  PosButton(close);
  for (const auto& node : {ui_bm[box], ui_texts[text], ui_bm[icon]}) AddChildIfNotContains(node);
  for (int id : {accept, close})
    if (buttons_bm.count(id)) AddChildIfNotContains(buttons_bm[id]);

  if (CheckPressButton(close, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    ClearDialog(veil);
    to_reward_card = false;
    SetPage(video_return_page);
    AddNextAskAdTime30();
    return;
  }
  if (CheckPressButton(accept, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    ClearDialog(veil);
    if (InterstitialReady(*this)) {
      AllSoundOff();
      interstitialService->ShowInterstitial();
      play_ad_start_time = NowMs();
      interstitial_done = false;
      interstitial_error = false;
      SetPage(c_wait_playing_interstitial);
    } else {
      // The interstitial went away since the map saw it: the music plays on.
      AddAlert(Txt("video_not_available"));
      SetPage(video_return_page);
    }
  }
}

// ---- the wait page

void AppShell::WaitLoadVideo() {
  ShowDimLayer(kWaitVeil);
  ui_bm[kWaitVeil]->alpha = 0.7;
  ShowRotateCircleW(kWaitSpinner, 50, 45);
  AddChildIfNotContains(ui_bm[kWaitSpinner]);
  if (NowMs() - play_ad_start_time > kWaitLimitMs || interstitial_done) {
    AddNextAskAdTime30();
    SetPage(video_return_page);
    AllSoundRecover();
    if (interstitialService && !interstitialService->InterstitialReady()) interstitialService->CacheInterstitial();
    if (interstitial_error) AddAlert(Txt("video_not_available"));
  }
  if (page != c_wait_playing_interstitial) ClearDialog(alertmsg.empty() ? kWaitVeil : 6999);
}

// ---- the card reward

void AppShell::GrantAdCard() {
  if (!to_reward_card) return;
  if (!so) {
    trace::Write("ad reward: no save store, no card");
    return;
  }
  const int card = Global::GetACard(*so);
  // In front, and the cards already waiting for the pop-up stay: a reward
  // that comes late may find others there.
  getcard_card_id.insert(getcard_card_id.begin(), card);
  to_reward_card = false;
}

// ---- the services' callbacks

void AppShell::AddDelegateMethods() {
  for (const AdCallback& c : kAdCallbacks) AddAdCallback(c.kind, c.event, &AppShell::onAdCallback);
}

void AppShell::onAdCallback(const ServiceEvent& e) {
  std::string line = std::string("ad callback: ") + AdKindName(e.ad_kind) + " " + AdEventName(e.ad_event);
  if (const AdCallback* row = FindAdCallback(e.ad_kind, e.ad_event)) {
    if (row->location) line += ", location " + Traced(e.location);
    if (row->error) line += ", error " + Traced(e.error);
    if (row->amount) line += ", amount " + std::to_string(e.amount);
  }
  trace::Write(line);
  if (e.ad_kind != AdKind::Interstitial) return;
  switch (e.ad_event) {
    case AdEvent::Clicked:
    case AdEvent::Dismissed:
      GrantAdCard();
      break;
    case AdEvent::Closed:
      GrantAdCard();
      interstitial_done = true;
      break;
    default:
      break;
  }
}

void AppShell::handleVideoAdEvent(const ServiceEvent& e) {
  if (e.kind != ServiceEventKind::VideoAdStatus || e.level != kVideoAdLevel) return;
  if (e.code.find("AdFinished") == std::string::npos) {
    trace::Write("video ad: " + Traced(e.code));
    return;
  }
  const size_t bar = e.code.find('|');
  const std::string flag = bar == std::string::npos ? std::string() : e.code.substr(bar + 1);
  if (flag == "true") {
    GrantAdCard();
    AddNextAskAdTime30();
    interstitial_done = true;
    interstitial_error = false;
    return;
  }
  to_reward_card = false;
  AddNextAskAdTime30();
  interstitial_done = true;
  interstitial_error = true;
  trace::Write("video ad: not finished: " + Traced(e.code));
}
