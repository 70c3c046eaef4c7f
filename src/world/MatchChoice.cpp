/*
 * Turns the text of a stage choice into values, checks them and makes them Global's match state.
 * The parsers test their text without looking at the catalogue, Check compares the fields with
 * Global's tables and fills in default heroes, Apply writes the result to Global, and
 * StartStageLoad queues what the applied stage needs. They are meant to run in that order, since
 * each step reads what the one before it stored.
 */
#include "world/MatchChoice.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "core/C.h"
#include "data/Global.h"
#include "platform/api/CommandLine.h"
#include "stage/Story.h"

namespace {

// One table serves both lookups and the mode list in the error text, so a row added here reaches
// all three.
const std::pair<const char*, int> kModes[] = {
    {"duel", C::mode_duel},   {"mission", C::mode_mission},       {"story", C::mode_story},
    {"battle", C::mode_battle}, {"tournament", C::mode_tournament}, {"vs", C::mode_vs},
    {"training", C::mode_training}};

// A whole number of at most 6 digits, no sign.
bool ParseCount(const std::string& text, int* out) {
  // Six digits keep std::stoi within int, 999999 being the largest value, and the digit test below
  // leaves it nothing to throw on.
  if (text.empty() || text.size() > 6) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  *out = std::stoi(text);
  return true;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The
// parsers rely on this to refuse such texts.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string ModeList() {
  std::string list;
  for (const auto& [name, mode] : kModes) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// The modes that play a story named by the choice; mode_story derives its story from the act
// instead.
bool MissionLike(int mode) { return mode == C::mode_mission || mode == C::mode_training; }

// The story of an act's story stage: "story01" for act 0 to "story07" for act 6.
std::string ActStory(int act) {
  const std::string n = std::to_string(act + 1);
  return "story" + std::string(n.size() < 2 ? 2 - n.size() : 0, '0') + n;
}

// Heroes by their save slot: the hero table's own order.
std::vector<std::string> HeroesInTableOrder() {
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& [id, row] : Global::pow) rows.emplace_back(row.i, id);
  // Pairs sort by save slot first and by id on equal slots, so the result does not depend on the
  // order in which the table is walked.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> ids;
  for (auto& r : rows) ids.push_back(std::move(r.second));
  return ids;
}

}  // namespace

int MatchChoice::ModeOfName(const std::string& name) {
  for (const auto& [n, mode] : kModes) {
    if (name == n) return mode;
  }
  return -1;
}

std::string MatchChoice::NameOfMode(int mode) {
  for (const auto& [n, m] : kModes) {
    if (m == mode) return n;
  }
  // A mode without a name, such as the -1 of an unset choice, appears in messages as its number.
  return std::to_string(mode);
}

bool MatchChoice::ParseStage(const std::string& text, std::string* error) {
  const auto parts = Split(text, '/');
  int a = 0, s = 0;
  if (parts.size() != 3) {
    *error = "stage \"" + text + "\" is not MODE/ACT/STAGE";
    return false;
  }
  const int m = ModeOfName(parts[0]);
  if (m < 0) {
    *error = "unknown mode \"" + parts[0] + "\" (modes: " + ModeList() + ")";
    return false;
  }
  if (!ParseCount(parts[1], &a) || !ParseCount(parts[2], &s)) {
    *error = "act and stage of \"" + text + "\" must be whole numbers from 0";
    return false;
  }
  // The numbers were parsed into locals, so "duel/2/x" cannot change act and then fail on stage.
  mode = m;
  act = a;
  stage = s;
  return true;
}

bool MatchChoice::ParseHeroes(const std::string& text, std::string* error) {
  const auto ids = Split(text, ',');
  // An empty text splits into one empty id and fails here, so this parser never produces the empty
  // list that asks Check for default heroes.
  for (const auto& id : ids) {
    if (id.empty()) {
      *error = "empty hero id in \"" + text + "\"";
      return false;
    }
  }
  heroes = ids;
  return true;
}

bool MatchChoice::ParseCard(const std::string& text, std::string* error) {
  int n = 0;
  if (!ParseCount(text, &n) || n > C::card_19) {
    *error = "card \"" + text + "\" is not a card number from 0 to 19";
    return false;
  }
  card = n;
  return true;
}

bool MatchChoice::ParseStory(const std::string& text, std::string* error) {
  if (text.empty()) {
    *error = "empty story id";
    return false;
  }
  story = text;
  return true;
}

bool MatchChoice::Check(std::string* error) {
  if (act > kLastPlayableAct) {
    *error = "act " + std::to_string(act) + " is not an act from 0 to " + std::to_string(kLastPlayableAct);
    return false;
  }
  const std::string where = NameOfMode(mode) + "/" + std::to_string(act) + "/" + std::to_string(stage);
  const StageRow* found = Global::StageRowAt(act, mode, stage);
  if (!found) {
    *error = "no stage " + where + " in the catalogue";
    return false;
  }
  const StageRow& row = *found;
  if (!row.Has(7) || row.backgrounds.empty()) {
    *error = "stage " + where + " names no background";
    return false;
  }
  // A row with a hero count of 0 still takes one hero. With a count of 3 and ten heroes in the
  // table, the defaults are the first three by save slot; the min below keeps the range inside a
  // shorter table.
  const int most = std::max(1, row.hero_count);
  if (heroes.empty()) {
    const auto table = HeroesInTableOrder();
    heroes.assign(table.begin(), table.begin() + std::min<size_t>(most, table.size()));
  }
  if (static_cast<int>(heroes.size()) > most) {
    *error = "stage " + where + " takes at most " + command_line::Counted(most, "hero", "heroes");
    return false;
  }
  // Ids must be distinct because Apply maps each id to its position, and a second entry would
  // overwrite the first.
  std::set<std::string> seen;
  for (const auto& id : heroes) {
    if (!Global::pow.count(id)) {
      *error = "\"" + id + "\" is not a hero";
      return false;
    }
    if (!seen.insert(id).second) {
      *error = "hero \"" + id + "\" is named twice";
      return false;
    }
  }
  if (card >= 0) {
    const auto& allow = Global::card_allow_at_mode;
    // The size tests come before the lookup, so a card or mode beyond the end of the table counts
    // as not allowed.
    if (card >= static_cast<int>(allow.size()) || mode >= static_cast<int>(allow[card].size()) || !allow[card][mode]) {
      *error = "card " + std::to_string(card) + " is not allowed in " + NameOfMode(mode) + " stages";
      return false;
    }
  }
  if (!story.empty()) {
    if (!MissionLike(mode)) {
      *error = "--story is for mission and training stages; " + NameOfMode(mode) + " stages play their own";
      return false;
    }
    if (!Global::storyHash.count(story)) {
      *error = "no story \"" + story + "\" in the story list";
      return false;
    }
  }
  return true;
}

// Needs a choice that Check has accepted: stage_setting is indexed directly, and the heroes are
// taken as they stand.
void MatchChoice::Apply() const {
  Global::playing_act = act;
  Global::playing_mode = mode;
  Global::playing_round = stage;
  const StageRow& row = Global::stage_setting[act][mode][stage];
  Global::playing_bg = row.backgrounds.empty() ? std::string() : row.backgrounds[0];
  Global::gamesetup_hero = heroes;
  Global::gamesetup_hero_assigned_to.clear();
  for (size_t k = 0; k < heroes.size(); ++k) Global::gamesetup_hero_assigned_to[heroes[k]] = static_cast<int>(k);
  Global::gamesetup_card = card;
  Global::ClearRuleParameters();
  Global::SetRuleParameters(act, mode, stage);
  // A stage level of 1500 becomes 1.5; dividing by 1000.0 keeps the fraction even when the level
  // is a whole number.
  Global::playing_lv = Global::GetStageLevel(act, mode, stage) / 1000.0;
  Global::story_gen_char.clear();
  // Cleared before the mode is looked at, so a stage without a story does not keep the previous
  // match's one, which StartStageLoad would then load.
  Global::storyChosen = nullptr;
  std::string id;
  if (mode == C::mode_story) {
    id = ActStory(act);
    Global::storyChosen_i = act;
  } else if (MissionLike(mode)) {
    id = story;
  }
  if (id.empty()) return;
  Global::LoadStoryWithID(id);
  if (mode == C::mode_story) {
    // Story stages pick by act position in Global::story, the others by id in storyHash; when
    // there is no such entry, storyChosen stays null.
    if (act < static_cast<int>(Global::story.size())) Global::storyChosen = Global::story[act];
    return;
  }
  auto it = Global::storyHash.find(id);
  if (it != Global::storyHash.end()) Global::storyChosen = it->second;
}

void MatchChoice::StartStageLoad() {
  Global::StartLoad();
  if (Global::storyChosen) Global::AddPrepareSptAndBgToLoadForStory();
  const int mode = Global::playing_mode;
  // The hash marks what the list already holds, so a background queued for the story is not added
  // twice. Both must be updated together.
  if (MissionLike(mode) && !Global::playing_bg.empty() && !Global::bgToLoad_hash.count(Global::playing_bg)) {
    Global::bgToLoad.push_back(Global::playing_bg);
    Global::bgToLoad_hash[Global::playing_bg] = true;
  }
}
