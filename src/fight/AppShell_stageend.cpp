// The stage end: the one tick that finds the end wait at 81 books what the
// match earned or cost, queues what the results page will tell, awards
// experience and writes the results table. Texts are composed here, in the
// language of the moment, and kept as texts.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/C.h"
#include "core/Runtime.h"
#include "core/TextGlyph.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/SummaryRow.h"
#include "objects/ObjH.h"
#include "sprite/Spt.h"
#include "online/HTTP.h"
#include "platform/api/Trace.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

// Books a finished match and fills the results page. StageResult books a win through BookWin, or a
// loss directly, then switches the page, has AwardExperience raise the heroes and lets
// WriteSummary build the table. That order matters, because the table prints the experience and
// levels just awarded. Progress is kept per act and mode as a number of open stages: 0 means
// locked, and one more than the stage count means the last stage is won. Without a save store the
// progress steps are skipped, but experience and table are still worked out.
constexpr int kTrainingReady = 4096;
constexpr double kTrainingLockS = 14400;
constexpr int kLastAct = 7;  // one below the map's 8 act pages
constexpr int kLogText = 4321, kBackupText = 4319, kLogBackdrop = 99;

void SetStages(int act, int mode, int value) {
  auto& s = Global::stages;
  // A place outside the table is ignored without a message.
  if (act < 0 || act >= static_cast<int>(s.size()) || mode < 0 || mode >= static_cast<int>(s[act].size())) return;
  s[act][mode] = value;
}

// Replaying an earlier act leaves the drift alone, until act_reached is kLastAct; from then on any
// act moves it.
bool DriftApplies(int act) { return Global::act_reached == act || Global::act_reached == kLastAct; }

void WinDrift() {
  // Wins bring the drift back towards 0, more slowly while lv_last_adjust still holds part of a
  // loss. From -0.4 and 0.4, one win gives -0.35 and 0.35. Once that part is used up, the step is
  // 0.1.
  const double step = Global::lv_last_adjust == 0 ? 0.1 : 0.05;
  Global::lv_adjust = std::min(0.0, Global::lv_adjust + step);
  Global::lv_last_adjust = std::max(0.0, Global::lv_last_adjust - step);
}

// A drift already below the act's floor is lifted to it: the step turns negative.
void LossDrift(int act) {
  struct Row {
    double step, floor;
  };
  static constexpr Row kByAct[] = {{0.4, -5}, {0.4, -5}, {0.4, -5}, {0.35, -4}, {0.3, -3.6}, {0.3, -3.3}, {0.25, -3}};
  const Row row = kByAct[std::clamp(act, 0, 6)];
  double step = row.step;
  // In act 0 a drift of -4.8 would fall to -5.2, so the step shrinks to 0.2 and it stops at -5.
  if (Global::lv_adjust - step < row.floor) step = Global::lv_adjust - row.floor;
  Global::lv_adjust -= step;
  Global::lv_last_adjust += step;
}

double LossFactor(int act) {
  static constexpr double kByAct[] = {0.8, 0.7, 0.65, 0.6, 0.55, 0.5, 0.45};
  return kByAct[std::clamp(act, 0, 6)];
}

// Only tops up: cards already waiting count towards the number. CardIntoFirstSlot replaces the
// first card instead.
void FillCards(AppShell& a, Store& store, size_t count) {
  while (a.getcard_card_id.size() < count) a.getcard_card_id.push_back(Global::GetACard(store));
}

void CardIntoFirstSlot(AppShell& a, Store& store) {
  const int card = Global::GetACard(store);
  if (a.getcard_card_id.empty()) {
    a.getcard_card_id.push_back(card);
  } else {
    a.getcard_card_id[0] = card;
  }
}

std::string ModeName(const AppShell& a, int mode) { return a.Txt("playingmode" + std::to_string(mode)); }

std::string ActName(const AppShell& a, int act) { return a.Txt("act" + std::to_string(act + 1)); }


// Without a random source the draw is 0, which gives the lowest bonus.
double PlatformDraw() { return Runtime::platform && Runtime::Get().random ? Runtime::Get().random->Next() : 0; }

}  // namespace

std::string AppShell::StageOpenedText(int i, int j) const {
  const bool number_first = LangFlag("thismodeislocked0");
  const std::string mode = ModeName(*this, i);
  // Story, tournament and any first stage are announced by mode alone. Otherwise the number counts
  // from 1, so j = 2 reads 3.
  if (i == C::mode_story || i == C::mode_tournament || j == 0) {
    return number_first ? mode + Txt("stageunlocked3") : Txt("stageunlocked") + mode + Txt("stageunlocked4");
  }
  const std::string n = std::to_string(j + 1);
  return number_first ? Txt("stageunlocked") + n + Txt("stageunlocked2") + mode + Txt("stageunlocked3")
                      : Txt("stageunlocked") + mode + Txt("stageunlocked2") + n + Txt("stageunlocked3");
}

void AppShell::SelectStageOnMap(int i, int j) {
  icon_chosen = playing_mode = i;
  icon_stage_chosen = playing_round = j;
  SetPlayingBg();
  Global::SetModeAndStage(i, j);
}

// c is the hero's experience, L the stage's level in the same thousandths, t the hero's share of
// play in ticks and f the factor for mode and result.
int AppShell::CalcExpGained(int c, int L, double t, double f, const std::function<double()>& draw) {
  auto R = [&] { return draw ? draw() : PlatformDraw(); };
  // Under the stage's level a hero learns faster, over it much slower.
  const double w = c < L ? std::pow(0.7, (c - L) / 2000.0) : std::pow(0.45, (c - L) / 1000.0);
  // 6600 ticks are worth 1000 before the weights. A hero 2000 below the stage gets w = 1 / 0.7,
  // about 1.43; one 1000 above gets 0.45.
  double a = t / 6600 * 1000 * w * f;
  if (c < 2000) {
    // Lifts a beginner past 2000 whatever the time played: c = 500 gains at least 1550 and ends at
    // 2050 or a little more. The next line still grants 500 when the gap is smaller.
    if (a + c < 2000) a = 2050 - c + 100 * R();
    // Unlike the minimums below, this one doesn't ask for more than 495 ticks. From 4000 on there
    // is no minimum.
    if (a < 500) a = 500 + 80 * R();
  } else if (t > 495) {
    if (c < 3000) {
      if (a < 500) a = 500 + 80 * R();
    } else if (c < 4000) {
      if (a < 330) a = 330 + 80 * R();
    }
  }
  // The two caps each halve what lies above them. 6700 becomes 4700, then 4450. Raw gains above
  // 8700 end between 4900 and 5000.
  if (a > 2700) a = 2700 + (a - 2700) / 2;
  if (a > 4200) a = 4200 + (a - 4200) / 2;
  if (a > 4950) a = 4900 + 100 * R();
  return a > 0 ? static_cast<int>(std::floor(a)) : 0;
}

namespace {

// What a win books.
void BookWin(AppShell& a, Store& store, int act, int mode, int r, bool& newly_cleared) {
  if (Services* ads = a.interstitialService; ads && !ads->InterstitialReady()) ads->CacheInterstitial();
  if (DriftApplies(act)) {
    WinDrift();
    Global::SaveStageLevelAdjust(store);
  }
  Global::Win_add_one(store);

  // r counts from 0, so winning r = 2 makes 4 stages open. When that many are open already, the
  // win is a replay and this block gives nothing.
  if (Global::OpenStages(act, mode) < r + 2) {
    SetStages(act, mode, r + 2);
    newly_cleared = true;
    if (r < Global::StageCount(act, mode) - 1) {
      a.icon_stage_chosen = r + 1;
      Global::SetModeAndStage(mode, r);
      // From act_reached 3 on, only every second battle stage, those with even r, gives a card.
      if (mode == C::mode_battle && (Global::act_reached < 3 || r % 2 == 0)) CardIntoFirstSlot(a, store);
    } else if (mode != C::mode_training) {
      a.icon_chosen = -1;
      a.AddAlert(a.Txt("modecleared") + ModeName(a, mode) + a.Txt("modecleared2"));
      if (mode == C::mode_tournament) CardIntoFirstSlot(a, store);
      if (mode == C::mode_story) FillCards(a, store, act >= 2 ? 3 : 2);
    }
    const int stars = Global::add_hero_when_clear;
    if (stars > 0 && Global::CheckHeroLeft_star(stars)) {
      a.gethero_hero_id = Global::GetHeroWithStar(stars, store, false, Global::NewHeroLevel());
      a.gethero_reason = "";
    }
  }

  if (mode == C::mode_training) {
    Global::Training_add_one(store);
    // The lock is in seconds and the time in milliseconds. This block runs on every training win,
    // so each one starts the wait again.
    const double ready = savevalue::NowEpoch() + kTrainingLockS * 1000;
    Global::training_date = savevalue::EpochToLocal(ready);
    a.AddAlert(a.Txt("trainingwillunlock"));
    if (Services* s = Runtime::Get().services; s && a.notificationsReady) {
      ScheduledNotification n;
      n.id = kTrainingReady;
      n.title = a.Txt("game_title");
      n.body = a.Txt("training_notification");
      n.fire_epoch_ms = ready;
      s->ScheduleNotification(n);
    }
    FillCards(a, store, 3);
    Global::SaveTrainingTime(store);
  }

  // The story opens once every other mode of the act with stages is cleared.
  if (Global::OpenStages(act, C::mode_story) <= 0) {
    bool all = true;
    for (int m = 0; m <= C::mode_training; ++m) {
      if (m == C::mode_story || m == C::mode_tutorial || m == C::mode_training) continue;
      const int n = Global::StageCount(act, m);
      // A mode with 5 stages is cleared at 6. A mode without stages is passed over, or it would
      // keep the story shut for good.
      if (n > 0 && Global::OpenStages(act, m) < n + 1) all = false;
    }
    if (all) {
      SetStages(act, C::mode_story, 1);
      a.AddAlert(a.StageOpenedText(C::mode_story, 0));
      a.SelectStageOnMap(C::mode_story, 0);
    }
  }

  // Stages gated on this one: the mode's next stage, or a locked mode.
  for (int i = 0; i <= C::mode_training; ++i) {
    for (int j = 0; j < Global::StageCount(act, i); ++j) {
      const StageRow& row = Global::stage_setting[act][i][j];
      // unlock_count counts from 1: winning r = 2 matches rows that ask for 3.
      if (!row.Has(3) || row.unlock_mode != mode || row.unlock_count != r + 1) continue;
      const int open = Global::OpenStages(act, i);
      // After that win 4 stages are open, so the row at j = 3 is the one just reached. An open
      // count of 0 means the whole mode was locked.
      if (open == j + 1 || open == 0) {
        a.stage_unlocked = true;
        if (newly_cleared) {
          // A locked mode opens at its first stage, whichever stage carries the gate.
          const int opened = open == 0 ? 0 : j;
          a.AddAlert(a.StageOpenedText(i, opened));
          if (i != C::mode_training) a.SelectStageOnMap(i, opened);
        }
      }
      // Done after the message, which needs the old count of 0 to tell that the mode was locked.
      if (Global::OpenStages(act, i) == 0) SetStages(act, i, 1);
    }
  }

  if (mode == C::mode_training) {
    // Taking the larger value keeps a 2 set by a story win from falling back to 1.
    Global::need_hard_beat = std::max(Global::need_hard_beat, 1);
    Global::SaveHardBeat();
  }
  // Winning the story of an act already passed must not move act_reached again.
  if (mode == C::mode_story && Global::act_reached <= act) {
    Global::need_hard_beat = std::max(Global::need_hard_beat, 2);
    Global::SaveHardBeat();
    ++Global::act_reached;
    if (Global::act_reached == kLastAct) {
      a.AddAlert(a.Txt("act8_alert"));
    } else {
      a.AddAlert(a.Txt("actunlocked") + ActName(a, Global::act_reached) + a.Txt("actunlocked2"));
    }
    Global::SetModeAndStage(C::mode_duel, 0);
    a.act_unlocked = true;
  }
  // Saves once, after the last change to the stage table above.
  Global::SaveStages(store);
}

// Every owned hero of the player's side gains by its share of the active play.
void AwardExperience(AppShell& a, const World& w, int act, int mode) {
  const int slots = std::min(GamePlay::manlist_i, static_cast<int>(Global::manlist.size()));
  auto ours = [&](const ManList* s) { return s && s->shownUp && s->team == 0; };
  // The sum includes heroes the player doesn't own, so they use up part of the time but gain
  // nothing. With player_time 6000 and times of 3000 and 1000, the shares are 4500 and 1500.
  double presence = 0;
  for (int k = 0; k < slots; ++k) {
    if (ours(Global::manlist[k].get())) presence += Global::manlist[k]->time;
  }
  // The factors multiply: a duel lost in act 0 gives 1.5 * 0.8 = 1.2.
  double f = 1;
  if (mode == C::mode_duel || mode == C::mode_tournament || mode == C::mode_vs) f *= 1.5;
  if (w.winTeam == 0 && mode == C::mode_training) f *= 3;
  if (w.winTeam != 0) f *= LossFactor(act);
  const int L = static_cast<int>(std::floor(Global::playing_lv * 1000));

  a.levelUpList.clear();
  for (int k = 0; k < slots; ++k) {
    ManList* s = Global::manlist[k].get();
    if (!ours(s) || !Global::HeroOwned(s->charid)) continue;
    HeroPow& hero = Global::pow.at(s->charid);
    // In reals: a long battle's two tick counts multiplied overflow an int.
    s->eff_time = presence > 0 ? static_cast<int>(std::floor(static_cast<double>(World::player_time) * s->time / presence)) : 0;
    // Worked out from the experience before this match, so it must come before the addition.
    s->exp = AppShell::CalcExpGained(hero.c, L, s->eff_time, f);
    hero.c += s->exp;
    Global::CalcPow(s->charid);
    // A level is 1000 points: 4600 plus 500 makes 5100, which is level 5. For a hero who stood at
    // level 1, the list shows the rise without the old level.
    const int lv = hero.c / 1000;
    if (lv > s->level) {
      const std::string gained = TextGlyph::C_rise + std::to_string(lv - s->level);
      a.levelUpList.push_back({s->charid, (s->level > 1 ? std::to_string(s->level) : std::string()) + gained});
    }
  }
}

void WriteSummary(AppShell& a, const World& w) {
  Global::summary.clear();
  const bool ours_only = Global::storyMode;  // story, mission and training list the player's side
  const int slots = std::min(GamePlay::manlist_i, static_cast<int>(Global::manlist.size()));
  for (int k = 0; k < slots; ++k) {
    const ManList* s = Global::manlist[k].get();
    if (!s || !s->shownUp || (ours_only && s->team != 0)) continue;
    const ObjH* c = s->mlo;
    // The table's label and result go by side, which in battle may differ from the slot's own
    // team.
    const int side = c ? c->team : s->team;  // in battle the alliance
    auto row = std::make_shared<SummaryRow>();
    row->team = s->team;
    row->spt_id = c && c->spt ? c->spt->id : s->charid;
    if (k == 0) {
      row->t = a.Txt("player");
    } else if (s->team == 0) {
      row->t = a.Txt("teammate");
    } else if (Global::battleMode && side == 0) {
      row->t = a.Txt("ally");
    } else {
      row->t = a.Txt("enemy");
    }
    row->id = s->id_string.value_or(s->charid);
    row->hpattack = s->hpattack;
    row->herokill = s->herokill;
    row->soldierkill = s->soldierkill;
    if (Global::battleMode) {
      // In battle all sides above 0 win or lose together, whatever their number.
      const bool won = (side == 0 && w.winTeam == 0) || (side > 0 && w.winTeam > 0);
      row->status = a.Txt(won ? "win" : "lose");
    } else if (side == w.winTeam) {
      // A winner without a character, or with no health left, is listed as "die".
      row->status = a.Txt(c && c->hp > 0 ? "win" : "die");
    } else {
      row->status = a.Txt("lose");
    }
    row->exp = s->team == 0 ? SummaryValue(s->exp) : SummaryValue(std::string("---"));
    auto hero = Global::pow.find(s->charid);
    // pow holds the level after the award and s->level the one before, so their difference is the
    // rise shown.
    if (s->team == 0 && hero != Global::pow.end() && hero->second.lv > s->level) {
      row->lv = std::to_string(s->level) + TextGlyph::C_rise + std::to_string(hero->second.lv - s->level);
    } else {
      row->lv = s->level;
    }
    Global::summary.push_back(row);
  }
  a.summary = Global::summary;
}

}  // namespace

void AppShell::StageResult() {
  // Everything the match books reaches the disk in one commit, or none of it.
  StoreEvent results(Runtime::Stores());
  // The world must exist here, as it is used unchecked.
  World& w = *GamePlay::world;
  const int act = Global::playing_act, mode = Global::playing_mode, r = Global::playing_round;
  const bool won = w.winTeam == 0;

  stage_unlocked = false;
  bool newly_cleared = false;
  summary_title = ActName(*this, act) + ": " + ModeName(*this, mode) + " ";
  // These three modes are titled without a stage number.
  if (mode != C::mode_tournament && mode != C::mode_training && mode != C::mode_story) {
    summary_title += std::to_string(r + 1);
  }
  summary_title += " (" + Txt("level_s1") + Global::LevelString(act, mode, r) + Txt("level_s2") + ")";

  if (!so) {
    trace::Write("stage end: no save store, nothing booked");
  } else {
    Store& store = *so;
    Global::Add_Total_min(w.clock, store);
    if (won) {
      BookWin(*this, store, act, mode, r, newly_cleared);
    } else {
      // A loss within the first 495 ticks isn't counted, except in a duel. The drift below falls
      // either way.
      if (w.clock > 495 || mode == C::mode_duel) Global::Lose_add_one(store);
      if (DriftApplies(act)) {
        LossDrift(act);
        Global::SaveStageLevelAdjust(store);
      }
    }
  }

  SetPage(c_summary);
  RemoveGamePlayGamePad();
  RemoveGamePlayGamePad_bmps();
  RemoveHireButtons();

  if (w.clock > 990) {
    if (mode == C::mode_story) HTTP::requests[HTTP::heart_beat].failed = false;
    if (mode == C::mode_story || mode == C::mode_training) Global::SetNextBeatTime(0);
  }
  for (int id : {kLogText, kBackupText}) {
    if (auto it = ui_texts.find(id); it != ui_texts.end() && it->second) it->second->visible = false;
  }
  if (auto it = ui_bm.find(kLogBackdrop); it != ui_bm.end() && it->second) it->second->visible = false;

  AwardExperience(*this, w, act, mode);
  // Must follow AwardExperience, or the old experience would be saved.
  if (so) Global::SavePow_C(*so);
  WriteSummary(*this, w);
}
