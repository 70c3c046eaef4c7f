// Match loading: one state per frame, from a clean slate through the story,
// the data loader, the game log's opening lines and the world to the scene
// buttons and the battle's opening banners.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "data/Global.h"
#include "menus/RulesText.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "stage/Story.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kTimerText = 5432;
constexpr int kPauseButton = 1;
constexpr int kPlayButton = 2;
constexpr int kSkipButton = 3;
constexpr int kAdvanceButton = 4;
// 60 seconds of 33 ticks; SplitTicks needs this and kTicksPerSecond to agree.
constexpr int kTicksPerMinute = 1980;
constexpr int kTicksPerSecond = 33;
// Cards whose rule is told in the game log when the match opens.
constexpr int kLoggedCards[] = {5, 13, 14, 15, 19};

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(std::string()); }

// Each match draws its own numbers (depths, move choices, cries): its seed
// comes from the platform's generator, which the window seeds afresh at every
// start and a headless run from its options, so headless runs repeat.
uint64_t DrawMatchSeed() { return static_cast<uint64_t>(Runtime::Get().random->Next() * 0x1.0p53); }

// Minutes and remaining seconds of a count of ticks.
void SplitTicks(int ticks) {
  // 5000 ticks give 2 minutes, since 5000 / 1980 is about 2.5, and the 1040 left over give 31
  // seconds. Both parts are rounded down.
  Global::time1 = static_cast<int>(std::floor(ticks / static_cast<double>(kTicksPerMinute)));
  Global::time2 = static_cast<int>(std::floor((ticks - Global::time1 * kTicksPerMinute) / double{kTicksPerSecond}));
}

// Without a time limit the timer is still made when one of the three no-hit rules is on.
bool HasTimer() {
  return Global::time_limit > 0 || Global::player_hp_lose_if_no_hit_for_7s || Global::player_mp_stop_if_no_hit_for_7s ||
         Global::player_mp_lose_if_no_hit_for_7s;
}

}  // namespace

// Tries the key with "_s", then the plain key, and last returns the key itself, so a finished
// sentence passes through unchanged when it has no entry.
std::string AppShell::RuleText(const std::string& key) const {
  if (auto s = LangText(key + "_s")) return *s;
  if (auto s = LangText(key)) return *s;
  return key;
}

void AppShell::AddGameLogLater_s(const std::string& key) {
  std::string text = RuleText(key);
  // The English stop includes a space, so the point in "1.5" is left alone, and so is one that
  // ends the text with nothing after it.
  const std::string stop = current_lang == "en" ? ". " : "\xE3\x80\x82";  // "。"
  const size_t at = text.find(stop);
  // Takes out the first stop; later sentences in the same text keep theirs.
  if (at != std::string::npos) text.erase(at, stop.size());
  G::AddGameLogLater(text);
}

void AppShell::AddGameLogLater_s_with_dot(const std::string& key) { G::AddGameLogLater(RuleText(key)); }

void AppShell::QueueRuleAnnouncements() {
  // Starts from an empty queue, so a second load does not add to lines left by the first.
  G::ClearAddGameLogLater();
  for (const RuleSentence& rule : RuleSentences()) {
    if (!rule.announce || !rule.holds()) continue;
    // A rule without an announce function is skipped above, whereas one whose function returns an
    // empty string is announced by its own text. That text then goes through RuleText as if it
    // were a key.
    std::string key = rule.announce();
    if (key.empty()) key = rule.text(*this);
    if (rule.whole) {
      AddGameLogLater_s_with_dot(key);
    } else {
      AddGameLogLater_s(key);
    }
  }
}

void AppShell::ShowLoadingPercent() {
  if (!loadingtext) ShowLoading();
  if (loadingtext->text) loadingtext->text->text = Txt("loading") + std::to_string(Global::loadpercent) + "%";
  loadingtext->visible = true;
}

// The number in loading_state picks the step, and a step sets the next one when it is done. States
// 1 to 7 do the work, 8 and 9 let frames pass, and 0 means idle. A failure in state 4 or 5 drops
// straight back to 0.
void AppShell::LoadGamePlay() {
  switch (loading_state) {
    case 0: return;
    case 1: LoadCleanSlate(); return;
    case 2: LoadStory(); return;
    case 3:
      loading_state = 4;
      if (Global::playing_mode == C::mode_story) {
        Global::AddPrepareSptAndBgToLoadForStory();
      } else {
        // A kept training story plays on the background it was made for.
        std::string bg = Global::playing_bg;
        const auto& story = Global::storyChosen;
        if (story && !story->bar.empty() && story->bar[0]->bg && story->bar[0]->bg->bgId) bg = *story->bar[0]->bg->bgId;
        // The hash keeps a background from being listed twice, so the list and the hash must be
        // updated together.
        if (!bg.empty() && !Global::bgToLoad_hash.count(bg)) {
          Global::bgToLoad.push_back(bg);
          Global::bgToLoad_hash[bg] = true;
        }
      }
      ShowLoadingPercent();
      return;
    case 4:
      // Stays in this state with one Loading call per frame until the flag is cleared; success or
      // failure is decided after that.
      if (Global::loading) {
        Global::Loading();
      } else if (Global::loadFailed) {
        LoadFailed();
        return;
      } else {
        Global::ClearAllSptBitmapCache();
        ForceGc();
        loading_state = 5;
      }
      ShowLoadingPercent();
      return;
    case 5: LoadLogAndWorld(); return;
    case 6: {
      HighQualityWhile high;
      SetUpG_bm();
      loading_state = 7;
      return;
    }
    case 7: LoadSceneButtons(); return;
    default:
      // The match waits behind an open tutorial page.
      if (tutorial_p > 0) return;
      // From 8 this gives 9, which shows the loading text once more; the next frame gives 10,
      // which hides it and ends at 0. An open tutorial page holds the count where it is.
      ++loading_state;
      if (loading_state >= 10) {
        loading_state = 0;
        if (loadingtext) loadingtext->visible = false;
        released = false;
      } else if (loading_state == 9 && loadingtext) {
        loadingtext->visible = true;
      }
      return;
  }
}

void AppShell::LoadCleanSlate() {
  gamepaused = false;
  surrendered = false;
  // A reload at a new size can come while the pad adjusting page is open; its
  // widgets are gone, so the match must not stay on that page.
  gamepaused_and_quit = 0;
  gamepad_setup = false;
  gamepad_adjusting = false;
  // Fitted to the longest text it will show, the percentage included.
  if (!loadingtext) {
    loadingtext =
        TheStage().NewTextNode(GenText(35, 11, Txt("loading") + "888%", Txt("font"), 0xFFFFFF, std::nullopt, true));
  }
  ShowLoading();
  loading_state = 2;
  RemoveGamePlayGamePad();
  RemoveGamePlayGamePad_bmps();
  RemoveHireButtons();
  StageBitmapPool::HideAll();
}

void AppShell::LoadStory() {
  const int mode = Global::playing_mode;
  if (mode == C::mode_story) {
    const int act = Global::playing_act;
    char id[24];
    // Acts count from 0 and story names from 1, so act 0 loads "story01".
    std::snprintf(id, sizeof id, "story%02d", act + 1);
    Global::LoadStoryWithID(id);
    // An act outside the list leaves storyChosen empty instead of reading past the end.
    Global::storyChosen_i = act;
    Global::storyChosen =
        act >= 0 && act < static_cast<int>(Global::story.size()) ? Global::story[act] : std::shared_ptr<Story>();
  }
  Global::story_gen_char.clear();
  if (mode == C::mode_training) {
    // The kept story is used once: after the reset, the next training match generates a new one
    // unless another has been kept.
    if (Training_story_restart) {
      Global::storyChosen = Training_story_restart;
      Training_story_restart.reset();
    } else {
      GenTrainingStory();
    }
  } else if (mode == C::mode_mission) {
    GenMissionStory();
  }
  G::bg_r = mode == C::mode_battle ? G::bg_r0 : 2;
  Global::StartLoad();
  loading_state = 3;
}

void AppShell::LoadFailed() {
  // Loading would wait for ever: back to the game setup of the same stage,
  // nothing booked, with the missing files named.
  std::string paths;
  for (const auto& path : Global::loadFailedPaths) paths += (paths.empty() ? "" : ", ") + path;
  // Back to idle before leaving, so LoadGamePlay does nothing on the frames that follow.
  loading_state = 0;
  AddAlert("Some game data could not be loaded: " + paths, true);
  LeaveMatchForSetup();
}

void AppShell::LoadLogAndWorld() {
  HighQualityWhile high;
  const double W = stageW;
  G::ClearGameLog();
  // Must come before InitHudValues at the end, which reads the log text's position.
  MakeLogTexts();
  time1 = time2 = 0;
  cardtime1 = 0;
  cardtime2 = -1;
  Global::cardtime1 = Global::cardtime2 = 0;
  if (HasTimer()) {
    // The time limit decides first, then the hp rule. What is left for the last colour is one of
    // the two mp rules, because HasTimer was true.
    const uint32_t colour = Global::time_limit > 0                    ? 0xFFFFFF
                            : Global::player_hp_lose_if_no_hit_for_7s ? 0xFF5555
                                                                      : 0xAAAAFF;
    // Fitted to a full reading and emptied below. The box starts at 0.4 W and is 0.2 W wide, so
    // its middle is the middle of the stage.
    ShowUIText(kTimerText, "99:99", colour, 0.4 * W, 0, 0.2 * W, W / 1.777 * 0.1, "c");
    if (Global::time_limit > 0) {
      SplitTicks(Global::time_limit);
      // Part minutes are dropped: 6000 ticks are 181.8 seconds and are logged as 3.
      const int minutes = static_cast<int>(std::floor(Global::time_limit / double{kTicksPerSecond} / 60));
      G::AddGameLog(Txt("time_limit") + std::to_string(minutes) + Txt("time_limit2"));
    } else {
      SplitTicks(Global::time_count);
    }
    if (auto& node = ui_texts[kTimerText]; node && node->text) node->text->text.clear();
  }
  QueueRuleAnnouncements();
  const int card = Global::gamesetup_card;
  for (int logged : kLoggedCards) {
    if (card != logged) continue;
    const std::string n = std::to_string(card);
    G::AddGameLog(Word("fontcard") + Word("card_" + n) + "]</font> " + Word("card_desc_" + n + "_s"));
  }
  // A failed Init leaves by the same way as missing files, with its error text standing in for the
  // list of paths. The HUD values are then not set.
  if (!GamePlay::Init(stageW, stageH, DrawMatchSeed(), &TheStage())) {
    loading_state = 0;
    Global::loadFailedPaths = {GamePlay::initError};
    LoadFailed();
    return;
  }
  loading_state = 6;
  // Comes after Init because it reads World::mapBottom. The sides it stores in moneyalign are what
  // MoneyLabels later aligns by.
  InitHudValues();
}

void AppShell::LoadSceneButtons() {
  HighQualityWhile high;
  const double W = stageW, H = stageH;
  loading_state = 8;
  struct SceneButton {
    int id;
    const char* art;
    double w, h, glow;
  };
  const SceneButton buttons[] = {
      {kPauseButton, "button_pause", 5.2, 7.5, 0.3},
      {kPlayButton, "button_play", 5.2, 7.5, 0.3},
      {kSkipButton, "button_drama_skip", 5.2, 7.5, 0.3},
      {kAdvanceButton, "button_drama_play", 11, 17.6, 0.4},
  };
  for (const SceneButton& b : buttons) {
    // A button kept from an earlier match is used again, but its place is worked out afresh below,
    // so it follows the current stage size.
    const bool made = buttons_bm.count(b.id) && buttons_bm[b.id];
    if (!made) AddButton(b.id, b.art, b.w, b.h, b.glow);
    auto it = buttons_bm.find(b.id);
    // The entry is looked up again after AddButton; if there is still no node, this button is
    // skipped and the others are set up all the same.
    if (it == buttons_bm.end() || !it->second) continue;
    TheStage().Add(it->second);
    if (b.id == kAdvanceButton) {
      buttons_x[b.id] = 0.93 * W;
      buttons_y[b.id] = 0.89 * H;
    } else {
      const double h = DisplayedHeight(*it->second);
      // Pause, play and skip share this corner. Both offsets follow the button's height: with 40,
      // the point lies 26 in from the right edge and 26 down from the top.
      buttons_x[b.id] = W - 0.65 * h;
      buttons_y[b.id] = 0.65 * h;
    }
    PosButton(b.id);
    // Pause alone starts visible, which keeps the buttons that share its corner from covering one
    // another.
    if (b.id != kPauseButton) it->second->visible = false;
    if (b.id == kAdvanceButton) it->second->alpha = 0.65;
  }
  CardLine();
  if (Global::battleMode) {
    // Sizes its labels by the mini-map's scale, so the world has to be built first.
    MakeBattleHud();
    GamePlayClearButtons();
    OpeningBanners();
  }
  ClearTouch();
}

void AppShell::OpeningBanners() {
  World* w = GamePlay::world.get();
  if (!w) return;
  constexpr uint32_t kWhite = 0xFFFFFF;
  constexpr int kBanner = 7159;
  // The value is matched as a whole number. 1212 pushes two banners, the other listed values push
  // one, and the rest push none. The checks after the switch are independent of it, so up to five
  // alerts can be pushed.
  switch (Global::enemy_team_ally) {
    case 1212:
      w->AlertPush(kBanner, Word("allygreen"), kWhite, true);
      w->AlertPush(kBanner, Word("ally_now4"), kWhite, true);
      break;
    case 12: w->AlertPush(kBanner, Word("ally_now3"), kWhite, true); break;
    case 1232: w->AlertPush(kBanner, Word("ally_now4"), kWhite, true); break;
    case 123: w->AlertPush(kBanner, Word("ally_now5"), kWhite, true); break;
    default: break;
  }
  if (Global::enemy_will_ally_at_middle) {
    // Searching backwards from position 0 makes this a prefix test: "battle3" followed by anything
    // matches, but the same word further in does not.
    const bool battle3 = Global::playing_bg.rfind("battle3", 0) == 0;
    w->AlertPush(kBanner, Word(battle3 ? "ally_soon3_" : "ally_soon4_"), kWhite, true);
  }
  if (Global::you_can_ally_green) w->AlertPush(kBanner, Word("you_can_ally_green"), kWhite, true);
  // Pushed under its own number instead of kBanner, with its text taken from Txt and not from
  // Word.
  if (Global::player_fix_money) w->AlertPush(7245, Txt("player_fix_money_s"), kWhite, true);
}
