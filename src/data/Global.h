#pragma once
// The one shared static game context. Fields and operations are grouped by the
// source that implements them; each group keeps its own reset, and Reset()
// runs them all so tests start from the first-use state.

struct Global {
  static void Reset();

  // ---- Global.cpp: the shared context (match choice, flags of the running match,
  //      per-match rule flags, stored progress fields)

  // ---- Global_catalogue.cpp: the stage catalogue, rule codes, unit and mount letters

  // ---- Global_heroes.cpp: the hero table, grant lists, relations, default keys

  // ---- Global_registries.cpp: sprite reference lists, embedded data registries,
  //      loaded-data registries and loader state

  // ---- Global_words.cpp: the message catalogue and its look-ups

  // ---- Global_utils.cpp: language, player names, sorts, background cache

  // ---- Global_rules.cpp, Global_stats.cpp, Global_random.cpp, Global_cards.cpp,
  //      Global_save.cpp, Global_level.cpp, Global_progress.cpp: rules and progress

  // ---- Global_data.cpp: the global data file and picture decoding

  // ---- Global_loader.cpp, Global_assets.cpp, Global_keys.cpp: the match loader,
  //      asset collection, key bindings and participant slots
};
