#pragma once
#include <memory>
#include <optional>
#include <string>

#include "world/MatchChoice.h"

struct AppShell;
struct Platform;

// What the program runs on either backend: the one AppShell, handed the
// platform's events before each frame, and the test entry's stage, opened on
// the first frame after the five idle ones.
class ShellHost {
 public:
  // Makes `platform` the runtime's platform for the host's life.
  explicit ShellHost(Platform& platform);
  ~ShellHost();
  ShellHost(const ShellHost&) = delete;
  ShellHost& operator=(const ShellHost&) = delete;

  // The test entry's stage; checked once start-up has built the tables.
  void PlayOnStart(MatchChoice choice) { play_ = std::move(choice); }

  // One display frame. False once the test entry's stage was refused; the
  // reason is in Error() and no later frame should run. When progress could
  // not be saved, the game's message box says so once, and once more when
  // it is saved again.
  bool Frame();
  const std::string& Error() const { return error_; }
  // Writes what the store could not write during the run; false while
  // progress stays unsaved (the store has traced why).
  bool SaveAtExit();

  AppShell& App() { return *app_; }
  // "page=P loading_state=L clock=C winTeam=W", clock and winTeam -1 without a world.
  std::string StatusLine() const;

 private:
  bool CheckPlay();
  void OpenPlay();
  void SayWhetherSaved();

  std::unique_ptr<AppShell> app_;
  std::optional<MatchChoice> play_;
  bool play_opened_ = false;
  bool said_unsaved_ = false;  // the last message about the save said it failed
  std::string error_;
};
