#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "core/C.h"
#include "core/G.h"
#include "core/Main.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "online/HTTP.h"
#include "online/PicLoad.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "sprite/DownloadSlot.h"
#include "stage/Story.h"
#include "world/GamePlay.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

int64_t NowMs() {
  const Clock* clock = Runtime::Get().clock;
  return clock ? clock->Milliseconds() : 0;
}

// What the music's escalation at the end of a track counts: the characters
// and slots the match world keeps waiting.
std::optional<size_t> MatchWaiting() {
  const auto& world = GamePlay::world;
  if (!world) return std::nullopt;
  return world->objComputerBackup.size() + world->mliOurBackup.size();
}

// One tick of the fight clock: framedur + 2.
constexpr int64_t kTickMs = 35;
// The most the cursor may lag the clock; older backlog is dropped.
constexpr int64_t kMaxLagMs = 85;

// The in-match tutorial: the first row whose condition holds opens its pages.
struct TutorialRow {
  int done_below;
  int mode;
  int round;
  int pages_first;
  int pages_last;
};
constexpr TutorialRow kTutorialRows[] = {
    {2, C::mode_duel, 0, 1, 2},    {3, C::mode_duel, 1, 3, 3},    {4, C::mode_duel, 2, 4, 4},
    {6, C::mode_mission, 0, 5, 6}, {8, C::mode_battle, 0, 7, 8}, {10, C::mode_battle, 1, 9, 10},
};

// Referral tiers: acts the friend cleared, the star rank awarded, the act title.
struct ReferralTier {
  int acts;
  int stars;
  const char* act_key;
};
constexpr ReferralTier kReferralTiers[] = {{1, 3, "act1"}, {3, 4, "act3"}, {5, 5, "act5"}};

// The pages that offer a preload. A page's own first frames, and the
// window's start, are left to it: the preloads run half a second after.
constexpr void (AppShell::*kPreloads[])() = {&AppShell::GameMapPreload};
constexpr int kPreloadAfterFrames = 15;

void LowerCounter(int& v) {
  if (v > INT_MIN) --v;
}

}  // namespace

bool AppShell::IsFirstRun() {
  const auto& stages = Global::stages;
  if (stages.empty() || static_cast<int>(stages[0].size()) <= C::mode_duel) return true;
  return stages[0][C::mode_duel] < 4;
}

void AppShell::ForceGc() {
  System_gc();
  if (Runtime::Get().services) Runtime::Get().services->CollectGarbage();
}

// ---- the frame

void AppShell::onEnterFrame(const InputEvent&) {
  if (fcount < 5) {
    ++fcount;
    return;
  }
  PicLoad::Run();
  // What the loader, the server client, the picture downloads, the picture
  // decoder and the music wait for, once a frame and in the background too.
  PicLoad::Poll(HTTP::Poll(DownloadSlot::Poll()));
  Global::RunPngDecodes();
  G::PollSound(MatchWaiting());
  Stage& stage = TheStage();
  stage.quality = StageQuality::Low;
  if (game_deactivated) return;
  PointerFrameStep();
  // The stage as it is now, not the stored sides (those are always landscape).
  if (stage.Width() < stage.Height()) {
    Runtime::Get().display->RequestOrientation(Main::verticalScreen ? Orientation::Landscape : Orientation::Portrait);
  }
  CheckStageSize();
  if (stage.Height() > stage.Width()) return;
  bool to_end = true;
  if (page == c_play) {
    to_end = FightFrame();
  } else {
    PageFrame();
  }
  if (to_end) tap_no = 0;
}

void AppShell::CheckStageSize() {
  const Stage& stage = TheStage();
  const int longer = std::max(stage.Width(), stage.Height());
  const int shorter = std::min(stage.Width(), stage.Height());
  // Compared in landscape order, so a turn that swaps the sides is no change.
  if (longer == last_w && shorter == last_h) return;
  stageW = longer;
  stageH = shorter;
  const double ratio = static_cast<double>(stageW) / stageH;
  const bool wide = ratio >= 1.49;
  gamemap_border_h_r = wide ? 0.11 : 0.12;
  gamemap_box_w_r = wide ? stageH * (1 - 1.4 * gamemap_border_h_r) / 1.6 / stageW
                         : stageH * (1 - 2 * gamemap_border_h_r) / 1.6 / stageW;
  last_w = stageW;
  last_h = stageH;
  hit_area.scale_x = stageW / 127.8;
  hit_area.scale_y = stageH / 127.8;
  const double inches = stageH / dpi;
  shift_up = inches > 1.75 ? (inches - 1.75) / 20 : 0;
  CleanReferralAd();
  if (page == c_play) {
    // The match is laid out anew at the new size: loading starts over.
    RemoveChildIfContainsTextField(loadingtext);
    loadingtext.reset();
    loading_state = 1;
    RemoveGamePlayGamePad();
    RemoveGamePlayGamePad_bmps();
    RemoveHpBarsBmps();
    ButtonsClear();
    UIClear();
    UITextClear();
  }
}

// ---- the fight branch

bool AppShell::FightFrame() {
  if (loading_state > 0 || tutorial_p > 0) {
    LoadGamePlay();
    // A load that failed has left the play page.
    if (page != c_play) return false;
    if (loadingtext) {
      loadingtext->SetPlacement((stageW - DisplayedWidth(*loadingtext)) / 2,
                                (stageH - DisplayedHeight(*loadingtext)) / 2);
      TheStage().Add(loadingtext);
    } else {
      ShowLoading();
    }
    if (tutorial_p == 0) {
      for (const TutorialRow& row : kTutorialRows) {
        if (Global::tutorial_done < row.done_below && Global::playing_mode == row.mode &&
            Global::playing_round == row.round) {
          Global::SetTutorial_done(row.done_below);
          tutorial_first = row.pages_first;
          tutorial_last = row.pages_last;
          tutorial_allow_back = false;
          tutorial_exit = c_play;
          tutorial_p = tutorial_first;
          break;
        }
      }
    }
    if (tutorial_p > 0) {
      TutorialRun();
      touched = released = false;
      if (tutorial_p == 0 && loading_state == 0) {
        GamePlay::StartBgm();
        ClearTouch();
      }
      if (loadingtext) loadingtext->visible = false;
      return false;
    }
    if (loading_state > 0) {
      touched = released = false;
      return false;
    }
    GamePlay::StartBgm();
    ClearTouch();
  }

  t2 = NowMs();
  if (t < t2 - kMaxLagMs) t = t2 - kMaxLagMs;
  if (t >= t2) t = t2 - 1;

  auto tick = [this] {
    if (page != c_play) return;
    if (fightTick) {
      fightTick(*this);
    } else {
      GamePlayRun();
    }
  };
  const World* w = GamePlay::world.get();
  if (w && w->playingDrama) {
    t = t2;
    G::fs = G::fs2 = 0;
    G::sk_f = false;
    tick();
  } else {
    t += kTickMs;
    // The first of two ticks is not drawn.
    G::sk_f = t < t2 && !gamepaused && page == c_play;
    tick();
    // The frame's taps stay for the second tick: only a drawn tick reads them.
    if (t < t2 && !gamepaused && page == c_play) {
      if (GamePlay::world && GamePlay::world->clock > 99) {
        G::fs = 1980;
        G::fs2 = 2310;
      }
      t += kTickMs;
      G::sk_f = false;
      tick();
    } else {
      LowerCounter(G::fs);
      LowerCounter(G::fs2);
    }
  }
  if (page != c_play && page != c_summary) CleanUpG_bm();
  touched = released = false;
  return true;
}

// ---- the page branch

void AppShell::PageFrame() {
  PreloadPages();
  Global::GetNowTime();
  const bool banners = !IsFirstRun() && Global::intro_done;
  if (banners) {
    if (showing_referral_ad) {
      ReferralAdCheckPress();
    } else if (showing_rate_ad) {
      RateAdCheckPress();
    }
  }
  ServerRequests();
  switch (page) {
    case c_gamemap:
      ReferralRewards();
      GameMapRun();
      break;
    case c_gamesetup: GameSetupRun(); break;
    case c_herolist: HeroListRun(); break;
    case c_cardlist: CardListRun(); break;
    case c_options: OptionsRun(); break;
    case c_cover: CoverRun(); break;
    case c_to_play: MatchStart(); break;
    case c_summary: SummaryRun(); break;
    case c_askname: EnterDisplayName(); break;
    case c_askcode: AskCodeRun(); break;
    case c_referfriend:
      referfriend_return_page = c_gamemap;
      ReferFriendsRun();
      break;
    case c_referhowitworks:
      referfriend_return_page = c_gamemap;
      ReferHowItWorksRun();
      break;
    case c_friendlist: FriendListRun(); break;
    case c_tutorial: TutorialRun(); break;
    case c_wait_playing_interstitial: WaitLoadVideo(); break;
    case c_ask_play_interstitial: AskPlayInterstitial(); break;
    case c_code_enter_page: CodePage(); break;
    case c_saved_hold_page: SaveHoldPage(); break;
    case c_saved_hold_page_refresh: SaveHoldPageRefresh(); break;
    case c_toload_page: ToLoadPage(); break;
    case c_loadsave_page: LoadSavePage(); break;
    case c_reboot_page: RebootPage(); break;
    case c_in_house_ad: InHouseAdRun(); break;
    case c_announcement: AnnouncementRun(); break;
    default: break;
  }
  // The page may have ended the first run or the introduction.
  if (!IsFirstRun() && Global::intro_done) {
    if (showing_referral_ad) ReferralAdRun();
    if (showing_rate_ad) RateAdRun();
  }
}

void AppShell::PreloadPages() {
  // Counting stops past the preload frame, so a page left standing never wraps it.
  if (page_frames > kPreloadAfterFrames || ++page_frames != kPreloadAfterFrames) return;
  for (auto preload : kPreloads) (this->*preload)();
}

void AppShell::ServerRequests() {
  if (Global::invite_code.empty()) {
    HTTP::Check_Resend(HTTP::request_invite_code);
    return;
  }
  if (!Global::by_code_submitting.empty() && Global::by_code.empty()) HTTP::Check_Resend(HTTP::submit_by_code);
  const double now = Global::now_date ? savevalue::LocalToEpoch(*Global::now_date) : savevalue::NowEpoch();
  if (Global::next_beat_time && now > savevalue::LocalToEpoch(*Global::next_beat_time)) {
    HTTP::Check_Resend(HTTP::heart_beat);
  }
  if (Global::name_changed &&
      (!Global::next_check_name_time || now > savevalue::LocalToEpoch(*Global::next_check_name_time))) {
    Global::next_check_name_time = savevalue::EpochToLocal(now + 10 * 1000.0);
    HTTP::Send(HTTP::request_name_change);
    Global::last_namechange_time = savevalue::EpochToLocal(now);
  }
  if (!Global::by_code_failed_reason.empty() && page != c_askcode) Global::by_code_failed_reason.clear();
}

void AppShell::MatchStart() {
  CleanReferralAd();
  CleanRateAd();
  if (so) Global::CheckIfThisIsAnotherDay(*so);
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
  SetPage(c_play);
  loading_state = 1;
  AddRecentBg(Global::playing_bg);
  ForceGc();
}

void AppShell::ReferralRewards() {
  if (!getcard_card_id.empty() || gethero_hero_id || !alertmsg.empty()) return;
  if (!Global::referral_list_updated || Global::referral_num <= 0) return;
  // The hero and the friend's reward level marked as granted go together.
  StoreEvent reward(Runtime::Stores());
  gethero_reason.clear();
  // Walked by friend code, so the same list always grants in the same order.
  std::map<std::string, ReferralEntry*> friends;
  for (auto& [code, entry] : Global::referrals) friends[code] = &entry;
  bool granted = false;
  for (auto& [code, entry] : friends) {
    ReferralEntry& f = *entry;
    for (const ReferralTier& tier : kReferralTiers) {
      if (f.u < tier.acts && f.a >= tier.acts && Global::CheckHeroLeft_star(tier.stars)) {
        f.u = tier.acts;
        if (so) gethero_hero_id = Global::GetHeroWithStar(tier.stars, *so, false, Global::NewHeroLevel());
        gethero_reason = Txt("referredCleared1") + f.n + Txt("referredCleared2") + Txt(tier.act_key) +
                         Txt("referredCleared3");
        granted = true;
        break;
      }
    }
    if (granted) break;
  }
  Global::SaveReferrals();
  if (gethero_reason.empty()) Global::referral_list_updated = false;
}

// ---- the page machine

void AppShell::SetPage(PageId p) {
  touchx = 0;
  touchy = 0;
  const bool has_ad = PageHasAd(p);
  if ((showing_referral_ad || showing_rate_ad) && !has_ad) {
    destroyBannerAd();
  } else if ((page == c_options) != (p == c_options)) {
    // The options page carries the other banner.
    destroyBannerAd();
  }
  show_rate_ad = p == c_options;
  show_referral_ad = p != c_options;
  if (has_ad) showBannerAdBottom();
  ForceGc();
  if (p == c_cover) released = false;
  if (p == c_gamemap) {
    Training_story_restart.reset();
    TheStage().background_argb = 0xFF000000;
  }
  page = p;
  page_frames = 0;
  OnPageChange();
}

void AppShell::OnPageChange() {
  AdSize();
  ForceGc();
  gamemap_border_h = std::ceil(stageH * gamemap_border_h_r);
}

bool AppShell::PageHasAd(PageId p) {
  if (p != c_gamesetup) gamesetup_page_removed_ad = false;
  if (gamesetup_page_removed_ad) return false;
  if (p == c_gamesetup) {
    bool all = Global::playing_hero_no > 0;
    for (int k = 0; all && k < Global::playing_hero_no; ++k) {
      all = k < static_cast<int>(gamesetup_hero.size()) && gamesetup_hero[k] && !gamesetup_hero[k]->empty();
    }
    gamesetup_page_removed_ad = all;
    if (all) return false;
  }
  return p == c_herolist || p == c_cardlist || p == c_gamemap || p == c_gamesetup || p == c_options;
}

void AppShell::AdSize() {
  const Stage& stage = TheStage();
  const int w = stage.Width(), h = stage.Height();
  int base, height;
  if (w < h) {
    if (w % 320 == 0) {
      base = 320, height = 50;
    } else if (w % 768 == 0 || ipad) {
      base = 768, height = 66;
    } else {
      base = 320, height = 50;
    }
  } else if (w % 480 == 0) {
    base = 480, height = 32;
  } else if (w % 1136 == 0) {
    base = 1136, height = 64;
  } else if (w % 1024 == 0 || ipad) {
    base = 1024, height = 66;
  } else if (android_version) {
    base = 480, height = 32;
  } else {
    base = 1136, height = 64;
  }
  ad_h = static_cast<int>(static_cast<double>(w) / base * height);
  ad_w = w;
  ad_y = h - ad_h;
  stageTop = 0;
  stageH = PageHasAd(page) ? h - ad_h : h;
}

void AppShell::showBannerAdBottom() {
  if (IsFirstRun() || !Global::intro_done) return;
  if (show_rate_ad) {
    ShowRateAd();
  } else if (show_referral_ad) {
    ShowReferralAd();
  }
}

void AppShell::destroyBannerAd() {
  if (showing_referral_ad) DestroyReferralAd();
  if (showing_rate_ad) DestroyRateAd();
}
