#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "world/MatchRandom.h"
#include "world/World.h"

class Stage;
struct StageRow;

// The match driver: builds the world of the chosen stage and runs it.
struct GamePlay {
  // ---- GamePlay.cpp: set-up and driver

  // The current match's world; none before the first match, and kept after a
  // match ends until the next stage replaces it.
  static inline std::shared_ptr<World> world;
  // Slots the current match uses: its heroes, then its enemies.
  static inline int manlist_i = 0;
  // Music rank chosen by Init for StartBgm: 0 ordinary, 1 strong, 2 strongest.
  static inline int bgm_rank_to_play = 0;

  // The match generator, seeded by Init.
  static inline MatchRandom matchRandom;

  // Builds the match of Global's chosen act, mode and stage on a display of
  // `width` x `height` pixels, its generator seeded with `seed` (the shell
  // draws it from the platform's generator, the runner takes --seed). False,
  // with the reason in `initError` and a trace line, when the stage cannot be
  // built; the previous world then stays.
  static bool Init(int width, int height, uint64_t seed, Stage* stage = nullptr);
  static inline std::string initError;
  static void StartBgm();
  // One tick of the match.
  static void Run();
  // Draws the world of the last tick.
  static void Draw();
  // Puts the driver's state back to its start, for tests.
  static void Reset();

  // ---- GamePlay_battle.cpp: battle set-up, the last step of Init in battle matches
  static void Init_BattleMode();
  // Reads army `a`'s army string into its money, final blow, hire list and
  // ambush groups.
  static void ReadArmyString(int a, const std::string& text);
  // One hero troop per slot in use, each hero at its army's start with its mount.
  static void PlaceHeroTroops(World& w);
  // The stage row of Global's chosen act, mode and stage; none when out of range.
  static const StageRow* ChosenRow();
};
