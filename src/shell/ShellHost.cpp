/*
 * Owns the shell and runs it frame by frame: platform events first, then the frame itself, then a
 * check whether progress could be saved. A requested stage is checked at the end of the start-up
 * frame and opened on a later one, before that frame runs. A refusal fills error_, after which
 * Frame does nothing but return false.
 */
#include "shell/ShellHost.h"

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"

ShellHost::ShellHost(Platform& platform) {
  // Set before the shell is built, so its constructor can already reach the platform.
  Runtime::platform = &platform;
  app_ = std::make_unique<AppShell>();
}

ShellHost::~ShellHost() {
  // The platform pointer is cleared last, so the shell and the match are torn down while it is
  // still set.
  app_.reset();
  GamePlay::Reset();
  Runtime::platform = nullptr;
}

bool ShellHost::Frame() {
  if (!error_.empty()) return false;
  // Read before OnFrame, so that it still tells afterwards whether this was the start-up frame.
  const bool starting = app_->StartUpPending();
  app_->TakePlatformEvents();
  if (play_ && !play_opened_ && !starting && app_->fcount == 5) OpenPlay();
  app_->OnFrame();
  SayWhetherSaved();
  if (starting && play_ && !CheckPlay()) return false;
  return true;
}

// Standard error alone would leave a player in the window thinking the match
// just won is kept.
void ShellHost::SayWhetherSaved() {
  const StoreProvider* stores = Runtime::Stores();
  const bool unsaved = stores != nullptr && stores->Unsaved();
  if (unsaved == said_unsaved_) return;
  said_unsaved_ = unsaved;
  app_->AddAlert(app_->Txt(unsaved ? "progress_not_saved" : "progress_saved_again"));
}

bool ShellHost::CheckPlay() {
  if (play_->heroes.empty()) {
    error_ = "--play needs --heroes ID[,ID...]";
    return false;
  }
  return play_->Check(&error_);
}

void ShellHost::OpenPlay() {
  play_opened_ = true;
  play_->Apply();
  AppShell& a = *app_;
  a.playing_act = play_->act;
  a.playing_mode = play_->mode;
  a.playing_round = play_->stage;
  a.gamesetup_card = play_->card;
  a.gamesetup_hero.assign(play_->heroes.begin(), play_->heroes.end());
  a.gamesetup_hero_assigned_to.clear();
  // Maps a hero's id to its slot: heroes 7 and 3 give 7 to 0 and 3 to 1.
  for (size_t k = 0; k < play_->heroes.size(); ++k) a.gamesetup_hero_assigned_to[play_->heroes[k]] = static_cast<int>(k);
  a.SetPage(AppShell::c_to_play);
  // The cover loads the fight sounds when it is left; this way in skips it.
  G::LoadSfx();
}

bool ShellHost::SaveAtExit() {
  StoreProvider* stores = Runtime::Stores();
  return stores == nullptr || stores->Commit();
}

std::string ShellHost::StatusLine() const {
  const World* w = GamePlay::world.get();
  return "page=" + std::to_string(app_->page) + " loading_state=" + std::to_string(app_->loading_state) +
         " clock=" + std::to_string(w ? w->clock : -1) + " winTeam=" + std::to_string(w ? w->winTeam : -1);
}
