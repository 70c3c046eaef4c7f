// Moving progress between installations: the snapshot the save request sends,
// and the two imports of what the server sends back. The server client has
// verified each reply's check value; the imports still check every value,
// because a value out of range would break later indexing.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "platform/api/Numeric.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

namespace {

namespace sv = savevalue;

// Sizes the first level of the rebuilt stage table. ValidAct lets an act through up to
// Global::progress_act_max, and RebuildStages then indexes with it unchecked, so that maximum must
// stay below 40.
constexpr int kActs = 40;
constexpr int kModes = 16;
// Length of the stored pow_c list. HeroPow::i counts from 1, so i = 1 uses slot 0 and i = 100 uses
// slot 99; code that indexes by i - 1 first skips heroes outside that range.
constexpr size_t kPowSlots = 100;
constexpr int kCards = 20;
constexpr int kSnapshotSlots = 30;

// The stored whole number of a key, else the field's value.
int StoredInt(const std::string& key, int field) {
  // Without an open store the value in memory is all there is. A key that is missing and one that
  // holds something unreadable as a whole number end the same way, with the field's value.
  if (Global::so == nullptr) return field;
  auto v = sv::Get(*Global::so, key);
  auto n = v ? sv::ReadInt(*v) : std::nullopt;
  return n.value_or(field);
}

double StoredReal(const std::string& key, double field) {
  if (Global::so == nullptr) return field;
  auto v = sv::Get(*Global::so, key);
  auto d = v ? sv::ReadReal(*v) : std::nullopt;
  return d.value_or(field);
}

// Gives an empty list when the store is closed, the key is missing or the list is unreadable, and
// single slots may be unset. Callers therefore test both the length and the slot before reading a
// number.
sv::SparseInts StoredPowC() {
  if (Global::so == nullptr) return {};
  auto v = sv::Get(*Global::so, "pow_c");
  if (!v) return {};
  return sv::ReadSparseInts(*v, kPowSlots, INT32_MIN, INT32_MAX).value_or(sv::SparseInts{});
}

// A list shorter than 16 modes passes, and so does an unset entry; RebuildStages reads both as 0.
// The upper bound keeps the loops over cleared stages within progress_stage_max.
bool ValidStages(const std::vector<std::optional<int>>& stg) {
  if (stg.size() > static_cast<size_t>(kModes)) return false;
  return std::all_of(stg.begin(), stg.end(),
                     [](const auto& s) { return !s || (*s >= 0 && *s <= Global::progress_stage_max); });
}

// The length limit matters as much as the values: ReplaceGameProgress copies entry k into pow_c[k]
// of a 100-slot list without a further check.
bool ValidProgressList(const std::vector<int>& lv) {
  if (lv.size() > kPowSlots) return false;
  return std::all_of(lv.begin(), lv.end(), [](int v) { return v >= 0 && v <= Global::progress_number_max; });
}

bool ValidAct(int act) { return act >= 0 && act <= Global::progress_act_max; }

// Returns false so that a check can log and leave in one statement. The logged words "progress
// unchanged" hold only while the checks come before the first assignment, so a new check belongs
// with the others at the top of an import.
bool Refuse(const std::string& what, const std::string& why) {
  trace::Write(what + ": refused, " + why + "; progress unchanged");
  return false;
}

// Every act below `act` fully open, `act` as the list gives it, later acts
// locked; the cache holds `level` for every stage already cleared.
void RebuildStages(int act, const std::vector<std::optional<int>>& stg, int level, Store* store) {
  // Replacing the whole table is what locks the later acts, since untouched cells are 0. A caller
  // that wants to keep progress in the row of `act` has to pass it in through `stg`.
  Global::stages = std::vector<std::vector<int>>(kActs, std::vector<int>(kModes, 0));
  Global::stage_lv.clear();
  for (int a = 0; a < act; ++a) {
    for (int m = 0; m < kModes; ++m) {
      Global::stages[a][m] = Global::progress_stage_max;
      auto& cell = Global::stage_lv[a][m];
      for (int s = 0; s < Global::progress_stage_max; ++s) cell[s] = level;
    }
  }
  for (int m = 0; m < kModes; ++m) {
    int open = (static_cast<size_t>(m) < stg.size() && stg[m]) ? *stg[m] : 0;
    Global::stages[act][m] = open;
    // The value is the number of open stages, and the last open one is not cleared yet. With open
    // = 4, stages 0, 1 and 2 get a level and stage 3 gets none; 0 or 1 leaves the cache empty for
    // that mode.
    if (open > 1) {
      auto& cell = Global::stage_lv[act][m];
      for (int s = 0; s < open - 1; ++s) cell[s] = level;
    }
  }
  // A stage chosen earlier may be locked in the new table, so the choice is dropped in memory and
  // in the store.
  Global::mode_to_choose = -1;
  Global::stage_to_choose = -1;
  if (store == nullptr) return;
  store->Set("stages", sv::IntTable(Global::stages));
  store->Set("stage_lv", sv::StageLevels(Global::stage_lv));
  store->Set("mode_to_choose", sv::Int(-1));
  store->Set("stage_to_choose", sv::Int(-1));
}

// Keeps the result in the half-open range from 0 to 1. A missing platform source, a value outside
// the range and a NaN, which fails both comparisons, give 0.
double PlatformRandom() {
  if (Runtime::platform == nullptr || Runtime::platform->random == nullptr) return 0;
  double r = Runtime::platform->random->Next();
  return (r >= 0 && r < 1) ? r : 0;
}

}  // namespace

int Global::ProgressCheckValue(const std::vector<int>& lv, const std::vector<int>& lc, const std::vector<int>& cards,
                               int opKey, int gems, int full) {
  const ServerSettings& s = ServerSettings::Current();
  // A modulus of zero or less would make the remainders below undefined or meaningless. With 1 in
  // its place the result is 0.
  const int64_t mod = s.cc_modulus > 0 ? s.cc_modulus : 1;
  int64_t sum = 0;
  // Both factors are reduced before they are multiplied, which keeps the product small. With a
  // modulus of 97, a value of 5 and a weight of 30 add 150, leaving 53 from a sum of 0.
  auto add = [&](int64_t value, int64_t weight) { sum = (sum + (value % mod) * (weight % mod)) % mod; };
  for (size_t k = 0; k < lv.size(); ++k) add(lv[k], s.cc_lv_base + s.cc_lv_step * static_cast<int64_t>(k));
  for (size_t k = 0; k < lc.size(); ++k) add(lc[k], s.cc_lc_base + s.cc_lc_step * static_cast<int64_t>(k));
  for (size_t k = 0; k < cards.size(); ++k) add(cards[k], s.cc_card_base + s.cc_card_step * static_cast<int64_t>(k));
  add(opKey, s.cc_op_key_weight);
  add(gems, s.cc_gems_weight);
  add(full, s.cc_full_weight);
  // C++ remainders keep the sign, and the snapshot's lc entries are -1, so the sum can be
  // negative. Adding the modulus brings it into 0 to mod - 1: with 97, -5 becomes 92.
  return static_cast<int>((sum + mod) % mod);
}

// Prefers stored numbers to the fields in memory, but takes the stage counts from the table in
// memory. The vectors lv, lc and cards are kept after being appended because the check value must
// cover exactly the numbers sent.
QueryParams Global::HTTPSavePairs() {
  QueryParams out;
  auto append = [&out](const std::string& name, int64_t value) { out.emplace_back(name, std::to_string(value)); };
  int act = StoredInt("act_reached", act_reached);
  append("act", act);
  for (int m = 1; m <= 9; ++m) {
    // The act may come straight from the store, where nothing has bounded it, so it is tested
    // against the table before indexing. Outside the table the mode is sent as 0.
    bool in_range = act >= 0 && static_cast<size_t>(act) < stages.size() && static_cast<size_t>(m) < stages[act].size();
    append("stg" + std::to_string(m), in_range ? stages[act][m] : 0);
  }
  sv::SparseInts pow_c = StoredPowC();
  std::vector<int> lv(kSnapshotSlots, 0);
  for (size_t k = 0; k < lv.size(); ++k) {
    if (k < pow_c.size() && pow_c[k]) lv[k] = *pow_c[k];
    append("lv" + std::to_string(k), lv[k]);
  }
  std::vector<int> lc(kSnapshotSlots, -1);
  for (size_t k = 0; k < lc.size(); ++k) append("lc" + std::to_string(k), lc[k]);
  if (so != nullptr) {
    if (auto v = sv::Get(*so, "cards_num")) {
      // Building the snapshot also refreshes cards_num in memory from the store; an unreadable
      // list leaves it as it was.
      if (auto list = sv::ReadIntList(*v, kCards, INT32_MIN, INT32_MAX)) cards_num = *list;
    }
  }
  std::vector<int> cards(kCards, 0);
  for (int k = 0; k < kCards; ++k) {
    if (static_cast<size_t>(k) < cards_num.size()) cards[k] = cards_num[k];
    append("card" + std::to_string(k), cards[k]);
  }
  append("last_lv", StoredInt("last_lv", last_lv));
  // Rounds to the nearest whole minute, halves upwards: 12.4 is sent as 12 and 12.5 as 13.
  append("min", ToInt32(std::floor(StoredReal("total_min", total_min) + 0.5)));
  append("day", StoredInt("total_day", total_day));
  append("train", StoredInt("total_training", total_training));
  append("win", StoredInt("total_win", total_win));
  append("lose", StoredInt("total_lose", total_lose));
  // These two constants are repeated as the last arguments of ProgressCheckValue below. Change
  // them in both places, or the check value no longer matches the pairs.
  append("gems", 0);
  append("full", 1);
  // The key the save request carries under `k`: the one just typed, not the
  // one stored for the last accepted save.
  append("cc", ProgressCheckValue(lv, lc, cards, op_key, 0, 1));
  return out;
}

// Each pair starts with an ampersand, as in "&act=3&stg1=2", so the text continues a query that
// already has a beginning. The values are plain decimal numbers and need no escaping.
std::string Global::HTTPSaveString() {
  std::string out;
  for (const auto& [key, value] : HTTPSavePairs()) out += "&" + key + "=" + value;
  return out;
}

// Overwrites local progress, even where it was further along. All checks come first, then memory
// and store change together, and the flush follows. The result is true only if the store is open
// and the flush and both later save steps succeed; false can thus also mean that memory has
// already changed.
bool Global::ReplaceGameProgress(const std::string& id, int act, const std::vector<std::optional<int>>& stg,
                                 const std::vector<int>& lv, const std::vector<int>& lc,
                                 const std::vector<int>& cards, int lastLv, int win, int lose, double min, int day,
                                 int train, int gems, int full, int64_t code) {
  (void)lc;
  (void)gems;
  (void)full;
  const std::string what = "ReplaceGameProgress";
  bool id_ok = !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), [](char ch) {
    return ch >= '0' && ch <= '9';
  });
  if (!id_ok) return Refuse(what, "player id is not a decimal number");
  if (!ValidAct(act)) return Refuse(what, "act " + std::to_string(act) + " out of range");
  if (!ValidStages(stg)) return Refuse(what, "stage progress out of range");
  if (!ValidProgressList(lv)) return Refuse(what, "hero progress out of range");
  // Unlike the hero list, which may be short, this one must have exactly 20 entries.
  if (cards.size() != static_cast<size_t>(kCards) ||
      std::any_of(cards.begin(), cards.end(), [](int n) { return n < 0; })) {
    return Refuse(what, "card counts malformed");
  }
  if (lastLv < 0 || lastLv > progress_number_max) return Refuse(what, "last level out of range");
  // The finite test is needed beside the sign test, because a NaN is not less than 0 and would
  // slip past it.
  if (win < 0 || lose < 0 || day < 0 || train < 0 || !std::isfinite(min) || min < 0 || code < 0) {
    return Refuse(what, "totals out of range");
  }

  Store* store = so;
  if (store == nullptr) trace::Write(what + ": save store not open, progress kept in memory only");
  auto set = [store](const std::string& key, amf::Value v) {
    if (store != nullptr) store->Set(key, std::move(v));
  };

  player_id = id;
  act_reached = act;
  set("player_id", amf::Value(id));
  set("act_reached", sv::Int(act));

  // Every slot starts with a real 0, so the loop below can read any slot without testing it, and
  // heroes beyond the end of a short list become locked.
  sv::SparseInts pow_c(kPowSlots, 0);
  for (size_t k = 0; k < lv.size(); ++k) pow_c[k] = lv[k];
  for (auto& [hero_id, hero] : pow) {
    if (hero.i < 1 || static_cast<size_t>(hero.i) > kPowSlots) continue;
    int v = *pow_c[static_cast<size_t>(hero.i - 1)];
    hero.c = v > 0 ? v : 0;
    // The stored number holds the level in thousands: 12500 gives level 12. Ownership depends only
    // on being above 0, so 500 is an owned hero at level 0.
    hero.lv = v > 0 ? v / 1000 : 0;
    hero.state = v > 0 ? "a" : "l";
  }
  set("pow_c", sv::SparseIntList(pow_c));
  CountHeroNo();

  cards_num = cards;
  set("cards_num", sv::IntList(cards_num));

  // Set before the rebuild, which writes this value as the level of the cleared stages.
  last_lv = lastLv;
  set("last_lv", sv::Int(last_lv));
  RebuildStages(act, stg, last_lv, store);

  invite_code = std::to_string(code);
  set("invite_code", amf::Value(invite_code));

  total_min = min;
  total_day = day;
  total_training = train;
  total_win = win;
  total_lose = lose;
  set("total_min", amf::Value(total_min));
  set("total_day", sv::Int(day));
  set("total_training", sv::Int(train));
  set("total_win", sv::Int(win));
  set("total_lose", sv::Int(lose));

  // Friends' past progress must not pay out again on this installation.
  referrals.clear();
  referral_num = 0;
  referral_num_cut = 0;
  all_referral_u = true;
  set("referrals", sv::Referrals(referrals));
  set("referral_num", sv::Int(0));
  if (store != nullptr) store->Remove("referral_num_cut");
  set("all_referral_u", amf::Value(true));
  // The rewards granted per code go with them (the server client keeps them).
  set("referral_u_granted", sv::Referrals({}));

  lv_adjust = -2;
  by_code = "1";
  gained_3_star_by_entercode = true;
  set("lv_adjust", amf::Value(lv_adjust));
  set("by_code", amf::Value(by_code));
  set("gained_3_star_by_entercode", amf::Value(true));

  bool ok = store != nullptr && FlushSave(*store);
  need_hard_beat = 2;
  // The call stands left of `ok` so that it still runs after a failed flush; the other order would
  // skip it. The same holds for the next step.
  ok = SaveHardBeat() && ok;
  // The random factor is below 1, so the number lies between 0 and 9999998.
  ok = SetUpdate_u(ToInt32(std::floor(PlatformRandom() * 9999999))) && ok;
  SetNextBeatTime(0);
  return ok;
}

bool Global::EarnGameProgress(int act, const std::vector<std::optional<int>>& stg, const std::vector<int>& lv,
                              const std::vector<int>& lc, int full) {
  (void)lc;
  (void)full;
  const std::string what = "EarnGameProgress";
  if (!ValidAct(act)) return Refuse(what, "act " + std::to_string(act) + " out of range");
  if (!ValidStages(stg)) return Refuse(what, "stage progress out of range");
  if (!ValidProgressList(lv)) return Refuse(what, "hero progress out of range");

  Store* store = so;
  if (store == nullptr) trace::Write(what + ": save store not open, progress kept in memory only");

  // An act below the one reached leaves the stages alone, yet the hero and win grants further down
  // still apply.
  bool advance = act > act_reached;
  if (act == act_reached) {
    // Only modes 1 to 6 can start an advance within the same act, and equal progress does not.
    // Once one does, the merge covers all 16 modes.
    for (int m = 1; m <= 6; ++m) {
      if (static_cast<size_t>(m) < stg.size() && stg[m] && *stg[m] > stages[act][m]) advance = true;
    }
  }
  if (advance) {
    // A grant only adds: a mode the player got further in keeps its own progress.
    std::vector<std::optional<int>> merged(kModes);
    for (int m = 0; m < kModes; ++m) {
      int local = stages[act][m];
      int granted = (static_cast<size_t>(m) < stg.size() && stg[m]) ? *stg[m] : 0;
      merged[m] = std::max(local, granted);
    }
    // Follows the merge, which needs the old table; RebuildStages then discards that table and
    // works from `merged`.
    act_reached = act;
    if (store != nullptr) store->Set("act_reached", sv::Int(act_reached));
    RebuildStages(act, merged, last_lv, store);
    lv_adjust = -2;
    if (store != nullptr) store->Set("lv_adjust", amf::Value(lv_adjust));
  }

  // A gained hero starts at the level of the newest stage, and at least level 1.
  int start = std::max(last_lv, 1000);
  sv::SparseInts pow_c = StoredPowC();
  // In slot order, so the game map announces gained heroes in a fixed order.
  for (const auto& hero_id : PowIdsInTableOrder()) {
    HeroPow& hero = pow.at(hero_id);
    if (hero.i < 1 || static_cast<size_t>(hero.i) > kPowSlots) continue;
    size_t slot = static_cast<size_t>(hero.i - 1);
    bool stored_owned = slot < pow_c.size() && pow_c[slot] && *pow_c[slot] > 0;
    // A hero owned in either the store or memory is skipped, so a grant cannot lower a level. From
    // the list only the sign counts: any positive entry grants the hero at `start`, whatever its
    // size.
    if (stored_owned || hero.state == "a" || slot >= lv.size() || lv[slot] <= 0) continue;
    // Slots added in between stay unset rather than 0. Growing the list to reach slot 12 adds no
    // owned hero in the slots before it.
    if (pow_c.size() <= slot) pow_c.resize(slot + 1);
    pow_c[slot] = start;
    hero.c = start;
    hero.lv = start / 1000;
    hero.state = "a";
    earnedHero.push_back(hero_id);
  }
  if (store != nullptr) store->Set("pow_c", sv::SparseIntList(pow_c));
  CountHeroNo();

  static const int kWinsByAct[] = {0, 10, 32, 70, 124, 179, 237, 303};
  // The table has eight entries, so the act is clamped to 0 to 7. Act 3 gives a floor of 70: a
  // total of 50 rises to 70, and one of 90 stays.
  int wins_floor = kWinsByAct[std::clamp(act_reached, 0, 7)];
  total_win = std::max(total_win, wins_floor);
  if (store != nullptr) store->Set("total_win", sv::Int(total_win));

  return store != nullptr && FlushSave(*store);
}
