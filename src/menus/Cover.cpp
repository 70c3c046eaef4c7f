// The cover: the first page of every run. A background with the logo, the
// prompt, the version and the credit line; the sound and music toggles
// bottom left and the language selector bottom right. It acts on releases
// only; a quick tap anywhere else leads to the game map.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/Workers.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "shell/HighQuality.h"

namespace {

// A release this soon after its press is a tap on the cover.
constexpr uint32_t kCoverTapMs = 2900;
// Presses of the music toggle beyond this many carry out the hidden skip.
constexpr int kSkipPresses = 12;
// What the hidden skip opens of act 0 at least: four duels, three missions.
constexpr int kSkipDuels = 4;
constexpr int kSkipMissions = 3;
constexpr size_t kRowSlots = 16;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

uint32_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? static_cast<uint32_t>(clock->Milliseconds()) : 0;
}

double Draw01() { return Runtime::Get().random ? Runtime::Get().random->Next() : 0; }

// A vector symbol drawn uniformly scaled to `height` into a transparent
// bitmap of the scaled size plus `pad` pixels.
std::shared_ptr<Bitmap> Rasterise(const ArtLibrary* art, const std::string& symbol, double height, int pad = 0) {
  auto clip = art ? art->Make(symbol) : nullptr;
  if (!clip || clip->Height() <= 0) {
    trace::Write("cover: no art \"" + symbol + "\"");
    return nullptr;
  }
  HighQualityWhile high;
  const double s = height / clip->Height();
  const ArtRect b = clip->Bounds();
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(s, s);
  auto bmp = Bitmap::Create(static_cast<int>(std::ceil(clip->Width() * s)) + pad,
                            static_cast<int>(std::ceil(clip->Height() * s)) + pad, true, 0);
  clip->DrawInto(*bmp, m, nullptr, BlendMode::Normal, true);
  return bmp;
}

// A picture of the art decoding off the frame thread.
WorkTicket<DecodedPicture> PictureAhead(const std::shared_ptr<const ArtLibrary>& art, const char* name) {
  return Workers::Queue().Submit([art, name] {
    DecodedPicture d;
    d.picture = art->DecodePicture(name, &d.error);
    return d;
  });
}

// The picture decoded ahead, waited for; else (not asked ahead, or it failed)
// the art's own, which traces a failure.
std::shared_ptr<Bitmap> AheadOrNow(WorkTicket<DecodedPicture>& ahead, const ArtLibrary* art, const char* name) {
  if (auto decoded = Workers::Queue().Wait(ahead); decoded && decoded->picture) return decoded->picture;
  return art ? art->Picture(name) : nullptr;
}

void StoreBool(Store* so, const char* key, bool value) {
  if (!so) return;
  so->Set(key, amf::Value(value));
  std::string error;
  if (!so->Flush(&error)) trace::Write(std::string("save store: flush of \"") + key + "\" failed: " + error);
}

}  // namespace

void AppShell::CoverRun() {
  const double W = stageW, H = stageH;
  Stage& stage = TheStage();
  // The loading frame: only the loading text, the release kept for later.
  if (!Widget(ui_bm, CoverState::kCreditId) && (!loadingtext || !loadingtext->visible)) {
    ShowLoading();
    // The cover's two large pictures decode while this frame waits for the next.
    if (art) {
      cover.background_ahead = PictureAhead(art, "cover_bg");
      cover.logo_ahead = PictureAhead(art, "cover_logo");
    }
    return;
  }

  // Background, and what belongs to the frame the cover is built.
  auto& bg = ui_bm[CoverState::kBackgroundId];
  if (!bg) {
    StartNextAskAdTime();
    if (interstitialService && !interstitialService->InterstitialReady()) interstitialService->CacheInterstitial();
    auto picture = AheadOrNow(cover.background_ahead, art.get(), "cover_bg");
    if (!picture) picture = Bitmap::Create(1, 1, false, 0xFF000000);
    double s = W / picture->Width();
    if (picture->Height() * s < H) s = H / picture->Height();
    ui_bmp[CoverState::kBackgroundId] = picture;
    bg = stage.NewBitmapNode(picture);
    bg->smoothing = true;
    bg->SetPlacement(0, 0, s, s);
    G::PlayBGM("06.mp3");
    if (Global::tutorial_done > 0 && Draw01() > 0.16) G::bgm_looped = 5;
  }
  bg->matrix.tx = (W - DisplayedWidth(*bg)) / 2;
  bg->matrix.ty = (H - DisplayedHeight(*bg)) / 2;
  thisAddChild(bg);

  // Veil.
  auto& veil = ui_bm[CoverState::kVeilId];
  if (!veil) {
    const int vw = static_cast<int>(std::ceil(0.1 * W)), vh = static_cast<int>(std::ceil(0.1 * H));
    auto picture = Bitmap::Create(vw, vh, false, 0xFF000000);
    if (auto black = art ? art->Make("black") : nullptr) DrawOver(*black, *picture, 1.1);
    ui_bmp[CoverState::kVeilId] = picture;
    veil = stage.NewBitmapNode(picture);
  }
  if (veil->alpha < 0.19 || veil->alpha > 0.21) veil->alpha = 0.2;
  veil->visible = true;
  veil->SetPlacement(0, 0, 1.05 * W / veil->bitmap->Width(), 1.05 * H / veil->bitmap->Height());
  thisAddChild(veil);

  // Logo.
  auto& logo = ui_bm[CoverState::kLogoId];
  if (!logo) {
    auto picture = AheadOrNow(cover.logo_ahead, art.get(), "cover_logo");
    if (!picture) picture = Bitmap::Create(1, 1, true, 0);
    double s = 0.68 * H / picture->Height();
    if (picture->Width() * s > 0.84 * W) s = 0.84 * W / picture->Width();
    ui_bmp[CoverState::kLogoId] = picture;
    logo = stage.NewBitmapNode(picture);
    logo->smoothing = true;
    logo->SetPlacement(0, 0, s, s);
  }
  const double logo_h = DisplayedHeight(*logo);
  logo->matrix.tx = (W - DisplayedWidth(*logo)) / 2;
  logo->matrix.ty = 0.03 * H + 0.5 * H - (logo_h + 0.31 * H) / 2;
  thisAddChild(logo);
  const double logo_bottom = logo->matrix.ty + logo_h;

  // Prompt: dropped by a change of language, so made anew in the new one.
  auto& prompt = ui_texts[CoverState::kPromptId];
  if (!prompt) prompt = stage.NewTextNode(GenText(80, 9, Txt("taptostart"), "Arial", 0xFFFFFF));
  prompt->matrix.tx = (W - DisplayedWidth(*prompt)) / 2;
  prompt->matrix.ty = logo_bottom + 0.55 * (0.93 * H - logo_bottom) - DisplayedHeight(*prompt) / 2;
  thisAddChild(prompt);

  // Version.
  auto& version = ui_texts[CoverState::kVersionId];
  if (!version) version = stage.NewTextNode(GenText(80, 4, Global::version_string, "Arial", 0xFFFFFF));
  version->matrix.tx = W - 0.007 * H - DisplayedWidth(*version);
  version->matrix.ty = 0.007 * H;
  thisAddChild(version);

  // Credit line: its sound marks the frame the cover is built.
  auto& credit = ui_bm[CoverState::kCreditId];
  if (!credit) {
    auto picture = Rasterise(art.get(), "cover_copy", 0.028 * H);
    if (!picture) picture = Bitmap::Create(1, 1, true, 0);
    ui_bmp[CoverState::kCreditId] = picture;
    credit = stage.NewBitmapNode(picture);
    G::PlaySfx(G::_sfx_resume);
  }
  credit->matrix.tx = (W - DisplayedWidth(*credit)) / 2;
  credit->matrix.ty = 0.95 * H;
  thisAddChild(credit);
  if (loadingtext && loadingtext->visible) loadingtext->visible = false;

  // Sound toggles.
  if (button_sfx_bmp.empty() || button_bgm_bmp.empty()) {
    auto sfx = Rasterise(art.get(), "button_sfx", 0.09 * H, 1);
    auto bgm = Rasterise(art.get(), "button_bgm", 0.09 * H, 1);
    if (sfx && bgm) {
      button_sfx_bmp = {sfx};
      button_bgm_bmp = {bgm};
    }
  }
  if (!button_sfx_bmp.empty()) {
    if (!button_sfx_bm) button_sfx_bm = stage.NewBitmapNode(button_sfx_bmp[0]);
    if (!button_bgm_bm) button_bgm_bm = stage.NewBitmapNode(button_bgm_bmp[0]);
    const double sw = button_sfx_bmp[0]->Width();
    button_sfx_bm->matrix.tx = 0.1 * sw;
    button_sfx_bm->matrix.ty = H - 0.1 * sw - button_sfx_bmp[0]->Height();
    button_bgm_bm->matrix.tx = button_sfx_bm->matrix.tx + 1.1 * sw;
    button_bgm_bm->matrix.ty = button_sfx_bm->matrix.ty;
    button_sfx_bm->alpha = sfx_on ? 1 : 0.3;
    button_bgm_bm->alpha = music_on ? 1 : 0.3;
    thisAddChild(button_sfx_bm);
    thisAddChild(button_bgm_bm);
  }

  // Language selector; a new language drops the prompt.
  if (LangSelectorRun(LangPlacement::Cover)) {
    RemoveChildIfContainsTextField(prompt);
    ui_texts.erase(CoverState::kPromptId);
  }

  // The releases the selector left.
  CoverReleases();

  // Leaving: the whole registry goes.
  if (page != c_cover) {
    ButtonsClear();
    UIClear();
    UITextClear();
  }
  // The press is used up.
  touched = false;
  released = false;
}

void AppShell::CoverReleases() {
  if (!released) return;
  released = false;
  if (button_sfx_bm && button_bgm_bm) {
    const double top = button_sfx_bm->matrix.ty;
    const double sfx_right = button_sfx_bm->matrix.tx + DisplayedWidth(*button_sfx_bm);
    const double bgm_right = button_bgm_bm->matrix.tx + DisplayedWidth(*button_bgm_bm);
    if (touchy > top - 0.02 * stageH && touchx < bgm_right + 0.02 * stageW) {
      if (touchx < sfx_right + 0.01 * stageW) {
        CoverSoundToggle();
      } else {
        CoverMusicToggle();
      }
      return;
    }
  }
  // In the clock's own 32 bits, so the difference survives its wrap.
  if (NowMs() - begin_touch_time < kCoverTapMs) CoverLeave();
}

void AppShell::CoverSoundToggle() {
  sfx_on = !sfx_on;
  // Still under the old setting: heard when switching off, not when on.
  G::PlaySfx(G::_sfx_click);
  G::sfx_on = sfx_on;
  StoreBool(so, "sfx_on", sfx_on);
}

void AppShell::CoverMusicToggle() {
  auto shawn = Global::pow.find("shawn");
  if (shawn == Global::pow.end() || shawn->second.state != "a") {
    if (++cover.begin_skip_count > kSkipPresses) CoverSkip();
  }
  music_on = !music_on;
  G::music_on = music_on;
  StoreBool(so, "music_on", music_on);
  if (!music_on) {
    G::StopBGM();
  } else {
    G::PlayBGM("06.mp3");
  }
  if (Global::tutorial_done > 0 && Draw01() > 0.8) G::bgm_looped = 5;
}

void AppShell::CoverSkip() {
  // Only raises: what the store already holds open stays open.
  if (Global::stages.empty()) Global::stages.resize(1);
  auto& row = Global::stages[0];
  if (row.size() < kRowSlots) row.resize(kRowSlots, 0);
  row[C::mode_duel] = std::max(row[C::mode_duel], kSkipDuels);
  row[C::mode_mission] = std::max(row[C::mode_mission], kSkipMissions);
  if (so) Global::SaveStages(*so);
  G::PlaySfx(G::_sfx_levelup);
  Global::SetIntro_done();
  Global::SetTutorial_done(std::max(Global::tutorial_done, 10));
  Global::GetHeroWithId("drew");
  Global::GetHeroWithId("shawn");
}

void AppShell::CoverLeave() {
  RemoveLangBut();
  RemoveChildIfContainsBitmap(button_sfx_bm);
  RemoveChildIfContainsBitmap(button_bgm_bm);
  button_sfx_bm.reset();
  button_bgm_bm.reset();
  button_sfx_bmp.clear();
  button_bgm_bmp.clear();
  G::PlaySfx(G::_sfx_click);
  SetPage(c_gamemap);
  touchcount = 0;
  G::LoadSfx();
  ForceGc();
}
