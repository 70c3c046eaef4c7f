// Loading the save store: every key of the progress, its first-run value when
// absent, and the checks that keep a damaged value from reaching the game.

#include <functional>
#include <random>
#include <string>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

// May be empty, so the load and SetName both test it before calling. The load calls it last of
// all, when every field is already in place.
std::function<void(int kind)> Global::sendRequest;

namespace {

namespace sv = savevalue;

// Length of the first-run hero list and the size limit handed to the reader. A hero's slot is its
// `i` less one, so `i` from 1 to 100 fits.
constexpr size_t kPowSlots = 100;
constexpr int kCards = 20;
constexpr size_t kActs = 40;
constexpr size_t kModes = 16;
constexpr size_t kQueueMax = 100000;
constexpr int kStageLvStages = 64;

// One key of the load: `load` takes a present value and says whether it was
// usable; `first_run` sets the field to its first-run value and gives the
// value to store.
struct Key {
  // Just a pointer: the tables below fill it with string literals, which outlive every Key.
  const char* name;
  std::function<bool(const amf::Value&)> load;
  std::function<amf::Value()> first_run;
};

// Joins a reader to a field. The field is captured by reference, so it must outlive the returned
// function; Global's static fields do. A refused value returns before the assignment, leaving the
// field as it was for `first_run` to set.
template <typename T, typename Read>
std::function<bool(const amf::Value&)> Into(T& field, Read read) {
  return [&field, read](const amf::Value& v) {
    auto got = read(v);
    if (!got) return false;
    field = *got;
    return true;
  };
}

auto IntIn(int lo, int hi) {
  return [lo, hi](const amf::Value& v) { return sv::ReadInt(v, lo, hi); };
}
// Both ends are allowed: RealIn(-1e9, 0) takes 0 and refuses 0.5. An out-of-range number is
// refused, not clamped, so the key falls back to its first-run value.
auto RealIn(double lo, double hi) {
  return [lo, hi](const amf::Value& v) -> std::optional<double> {
    auto d = sv::ReadReal(v);
    if (!d || *d < lo || *d > hi) return std::nullopt;
    return d;
  };
}
std::optional<bool> Bool(const amf::Value& v) { return sv::ReadBool(v); }
std::optional<std::string> Text(const amf::Value& v) { return sv::ReadText(v); }
std::optional<LocalTime> DateOf(const amf::Value& v) { return sv::ReadDate(v); }

// Nothing changes until the returned function runs. It then sets the field and builds the stored
// value from the same `value`, so memory and store agree.
std::function<amf::Value()> SetInt(int& field, int value) {
  return [&field, value] {
    field = value;
    return sv::Int(value);
  };
}
std::function<amf::Value()> SetReal(double& field, double value) {
  return [&field, value] {
    field = value;
    return amf::Value(value);
  };
}
std::function<amf::Value()> SetBool(bool& field, bool value) {
  return [&field, value] {
    field = value;
    return amf::Value(value);
  };
}
std::function<amf::Value()> SetText(std::string& field, std::string value) {
  return [&field, value] {
    field = value;
    return amf::Value(value);
  };
}
// Takes a function instead of a date, so the clock is read only when the default is really needed.
// With InOneHour, next_ad_date then counts from that moment, not from when the table was built.
std::function<amf::Value()> SetDate(std::optional<LocalTime>& field, std::function<LocalTime()> value) {
  return [&field, value] {
    field = value();
    return sv::Date(*field);
  };
}

// Accepts 1 to 32 characters, all digits, which covers the 19-digit ids of GenNewID_64. Anything
// else, such as "12a" or an empty text, is refused, and the load then draws and stores a new id.
std::optional<std::string> PlayerIdOf(const amf::Value& v) {
  auto id = sv::ReadText(v);
  if (!id || id->empty() || id->size() > 32) return std::nullopt;
  for (char ch : *id) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  return id;
}

// A stored value the load cannot use: the store keeps a copy of itself before
// the first-run value goes over it.
void Unusable(Store& store, const std::string& key, const std::string& instead) {
  trace::Write("save store: unusable value of \"" + key + "\", " + instead);
  store.MarkUnreadable(key);
}

// Loads each key, or writes its first-run value; true when anything was written.
bool LoadKeys(Store& store, const std::vector<Key>& keys) {
  // Set is called here without a flush. The result tells LoadGameSaveData whether its single flush
  // at the end is needed.
  bool wrote = false;
  for (const Key& key : keys) {
    auto v = sv::Get(store, key.name);
    // An absent key and an unusable one both go on to the first-run value, but only the unusable
    // one is reported, since absence is normal on a first run.
    if (v && key.load(*v)) continue;
    if (v) Unusable(store, key.name, "first-run value used");
    store.Set(key.name, key.first_run());
    wrote = true;
  }
  return wrote;
}

LocalTime Start1980() { return LocalTime{}; }
// The epoch values are in milliseconds, hence 3600 seconds times 1000.
LocalTime InOneHour() { return sv::EpochToLocal(sv::NowEpoch() + 3600.0 * 1000.0); }

// The hero table from "pow_c": a missing entry leaves the hero as the table
// starts it; an entry out of range counts as missing.
void ApplyPowC(const sv::SparseInts& list) {
  for (auto& [id, hero] : Global::pow) {
    if (hero.i < 1) continue;
    // `i` counts from 1 and the list from 0: a hero with `i` 3 reads list[2]. Heroes with `i`
    // below 1 have no slot and are skipped above, which also keeps this subtraction from going
    // negative.
    size_t slot = static_cast<size_t>(hero.i - 1);
    if (slot >= list.size() || !list[slot]) continue;
    int v = *list[slot];
    // A present entry decides ownership as well as level: 12345 gives an owned hero at level 12 by
    // integer division, while 0 locks the hero. That differs from a missing entry, which changes
    // nothing.
    if (v > 0) {
      hero.c = v;
      hero.lv = v / 1000;
      hero.state = "a";
    } else {
      hero.c = 0;
      hero.lv = 0;
      hero.state = "l";
    }
  }
}

bool LoadPowC(Store& store) {
  if (auto v = sv::Get(store, "pow_c")) {
    // The reader gets the full int range and the loop below applies the real limit, so one number
    // out of range costs only its own entry while the others are kept.
    if (auto list = sv::ReadSparseInts(*v, kPowSlots, INT32_MIN, INT32_MAX)) {
      bool dropped = false;
      for (auto& entry : *list) {
        if (!entry || (*entry >= 0 && *entry <= Global::progress_number_max)) continue;
        entry.reset();
        dropped = true;
      }
      // The next hero award writes the list without the entries dropped here.
      if (dropped) Unusable(store, "pow_c", "its entries out of range left out");
      ApplyPowC(*list);
      // False even when entries were dropped: nothing was Set here, so this path gives no reason
      // to flush.
      return false;
    }
    Unusable(store, "pow_c", "first-run value used");
  }
  // Every slot holds a real 0, which locks its hero instead of leaving it as the table starts it.
  // The 1000 in slot 0 makes the hero with `i` 1 owned at level 1.
  sv::SparseInts first(kPowSlots, 0);
  first[0] = 1000;
  store.Set("pow_c", sv::SparseIntList(first));
  ApplyPowC(first);
  return true;
}

bool LoadCards(Store& store) {
  if (auto v = sv::Get(store, "cards_num")) {
    // The upper bound is INT32_MAX and not card_count_max, so that a count that is merely too high
    // is told apart from an unreadable list. The first sets every count to 0, the second brings
    // back the first-run cards.
    if (auto list = sv::ReadIntList(*v, kCards, 0, INT32_MAX)) {
      Global::cards_num = *list;
      bool over = false;
      for (int n : Global::cards_num) over = over || n > Global::card_count_max;
      if (!over) return false;
      // A count above the most sets every count to 0; the stored list is kept in a copy first.
      Unusable(store, "cards_num", "every count set to 0");
      for (int& n : Global::cards_num) n = 0;
      store.Set("cards_num", sv::IntList(Global::cards_num));
      return true;
    }
    Unusable(store, "cards_num", "first-run value used");
  }
  Global::cards_num = std::vector<int>(kCards, 0);
  // A first run owns one each of cards 0 to 3 and none of the other 16.
  for (int n = 0; n < 4; ++n) Global::cards_num[n] = 1;
  store.Set("cards_num", sv::IntList(Global::cards_num));
  return true;
}

std::vector<Key> StageKeys() {
  using G = Global;
  return {
      {"stages", Into(G::stages, [](const amf::Value& v) {
         return sv::ReadIntTable(v, kActs, kModes, 0, Global::progress_stage_max);
       }),
       [] {
         G::stages = std::vector<std::vector<int>>(kActs, std::vector<int>(kModes, 0));
         return sv::IntTable(G::stages);
       }},
      {"stage_lv", Into(G::stage_lv, [](const amf::Value& v) {
         return sv::ReadStageLevels(v, static_cast<int>(kActs), static_cast<int>(kModes), kStageLvStages);
       }),
       [] {
         G::stage_lv.clear();
         return sv::StageLevels(G::stage_lv);
       }},
      {"lv_adjust", Into(G::lv_adjust, RealIn(-1e9, 0)), SetReal(G::lv_adjust, 0)},
      {"lv_last_adjust", Into(G::lv_last_adjust, RealIn(0, 1e9)), SetReal(G::lv_last_adjust, 0)},
      {"last_lv", Into(G::last_lv, IntIn(0, G::progress_number_max)), SetInt(G::last_lv, 1000)},
  };
}

std::vector<Key> LaterKeys() {
  using G = Global;
  // Each numeric first-run value lies inside the range its own reader accepts, so what is written
  // here loads again next time. Keep that when changing a range: mode_to_choose and
  // stage_to_choose start at -1, and their ranges begin there for that reason.
  return {
      {"by_code", Into(G::by_code, Text), SetText(G::by_code, "")},
      {"total_min", Into(G::total_min, RealIn(0, 1e12)), SetReal(G::total_min, 0)},
      {"total_day", Into(G::total_day, IntIn(0, INT32_MAX)), SetInt(G::total_day, 0)},
      {"total_training", Into(G::total_training, IntIn(0, INT32_MAX)), SetInt(G::total_training, 0)},
      {"total_win", Into(G::total_win, IntIn(0, INT32_MAX)), SetInt(G::total_win, 0)},
      {"total_lose", Into(G::total_lose, IntIn(0, INT32_MAX)), SetInt(G::total_lose, 0)},
      {"player_name", Into(G::player_name, Text), SetText(G::player_name, "")},
      {"last_play_date", Into(G::last_play_date, DateOf), SetDate(G::last_play_date, Start1980)},
      {"name_changed", Into(G::name_changed, Bool), SetBool(G::name_changed, false)},
      {"all_referral_u", Into(G::all_referral_u, Bool), SetBool(G::all_referral_u, false)},
      {"gained_3_star_by_entercode", Into(G::gained_3_star_by_entercode, Bool),
       SetBool(G::gained_3_star_by_entercode, false)},
      {"referral_num", Into(G::referral_num, IntIn(0, INT32_MAX)), SetInt(G::referral_num, 0)},
      {"referrals", Into(G::referrals, sv::ReadReferrals),
       [] {
         G::referrals.clear();
         return sv::Referrals(G::referrals);
       }},
      {"update_u", Into(G::update_u, IntIn(INT32_MIN, INT32_MAX)), SetInt(G::update_u, 0)},
      {"intro_done", Into(G::intro_done, Bool), SetBool(G::intro_done, false)},
      {"tutorial_done", Into(G::tutorial_done, IntIn(0, 10)), SetInt(G::tutorial_done, 0)},
      {"mode_to_choose", Into(G::mode_to_choose, IntIn(-1, static_cast<int>(kModes) - 1)),
       SetInt(G::mode_to_choose, -1)},
      {"stage_to_choose", Into(G::stage_to_choose, IntIn(-1, G::progress_stage_max - 1)),
       SetInt(G::stage_to_choose, -1)},
  };
}

std::vector<Key> PadKeys() {
  using G = Global;
  // One reader serves both scales and one serves the six coordinates. Each key is still checked by
  // itself, so a bad dir_x goes back to 0 without touching the other seven.
  auto scale = RealIn(G::pad_scale_min, G::pad_scale_max);
  auto centre = RealIn(0, G::pad_centre_max);
  return {
      {"dir_s", Into(G::dir_s, scale), SetReal(G::dir_s, 1)},
      {"dir_x", Into(G::dir_x, centre), SetReal(G::dir_x, 0)},
      {"dir_y", Into(G::dir_y, centre), SetReal(G::dir_y, 0)},
      {"buttons_s", Into(G::buttons_s, scale), SetReal(G::buttons_s, 1)},
      {"buttons_x", Into(G::buttons_x, centre), SetReal(G::buttons_x, 0)},
      {"buttons_y", Into(G::buttons_y, centre), SetReal(G::buttons_y, 0)},
      {"command_x", Into(G::command_x, centre), SetReal(G::command_x, 0)},
      {"command_y", Into(G::command_y, centre), SetReal(G::command_y, 0)},
  };
}

// Only sets the eight keys; the caller must flush. SetGamePadPosition does so at once, the load at
// its end.
void StorePad(Store& store) {
  using G = Global;
  store.Set("dir_s", amf::Value(G::dir_s));
  store.Set("dir_x", amf::Value(G::dir_x));
  store.Set("dir_y", amf::Value(G::dir_y));
  store.Set("buttons_s", amf::Value(G::buttons_s));
  store.Set("buttons_x", amf::Value(G::buttons_x));
  store.Set("buttons_y", amf::Value(G::buttons_y));
  store.Set("command_x", amf::Value(G::command_x));
  store.Set("command_y", amf::Value(G::command_y));
}

}  // namespace

bool Global::SetGamePadPosition() {
  if (so == nullptr) return false;
  StorePad(*so);
  return FlushSave(*so);
}

// These values repeat the first-run values in PadKeys; change both together, or a reset and a
// fresh save will differ.
bool Global::ResetGamePadPosition() {
  dir_s = 1;
  dir_x = 0;
  dir_y = 0;
  buttons_s = 1;
  buttons_x = 0;
  buttons_y = 0;
  command_x = 0;
  command_y = 0;
  return SetGamePadPosition();
}

// A failure is traced and returned as false. The setters pass it on to their callers, while the
// load ignores it and goes on with the values in memory.
bool Global::FlushSave(Store& store) {
  std::string error;
  if (store.Flush(&error)) return true;
  trace::Write("save store: flush failed: " + error);
  return false;
}

// Gives 19 decimal digits with a first digit from 1 to 8. There is thus no leading zero, and the
// number stays below 9 * 10^18, which fits a signed 64-bit integer.
std::string Global::GenNewID_64() {
  // The id names the player to the server, so it comes from the strong source.
  auto bytes = [](uint8_t* out, int count) {
    if (Runtime::platform != nullptr && Runtime::platform->random != nullptr) {
      Runtime::platform->random->StrongBytes(out, count);
      return;
    }
    std::random_device device;
    for (int k = 0; k < count; ++k) out[k] = static_cast<uint8_t>(device());
  };
  std::string id;
  uint8_t b = 0;
  bytes(&b, 1);
  // 256 divides evenly by 8, so these low three bits need no rejection step, unlike the ten-way
  // digits below.
  id.push_back(static_cast<char>('1' + (b & 7)));
  while (id.size() < 19) {
    bytes(&b, 1);
    if (b >= 250) continue;  // keeps every digit equally likely
    id.push_back(static_cast<char>('0' + b % 10));
  }
  return id;
}

void Global::GetNowTime() { now_date = savevalue::EpochToLocal(savevalue::NowEpoch()); }

void Global::LoadGameSaveData(Store& store) {
  using G = Global;
  bool wrote = LoadKeys(store, {
      {"training_date", Into(G::training_date, DateOf), SetDate(G::training_date, Start1980)},
      {"next_ad_date", Into(G::next_ad_date, DateOf), SetDate(G::next_ad_date, InOneHour)},
      {"act_reached", Into(G::act_reached, IntIn(0, G::progress_act_max)), SetInt(G::act_reached, 0)},
      {"op_key", Into(G::op_key, IntIn(INT32_MIN, INT32_MAX)), SetInt(G::op_key, 0)},
      {"saved_hold", Into(G::saved_hold, Bool), SetBool(G::saved_hold, false)},
      {"need_hard_beat", Into(G::need_hard_beat, IntIn(0, 2)), SetInt(G::need_hard_beat, 0)},
      {"player_id", Into(G::player_id, PlayerIdOf),
       [] {
         trace::Write("generate player_id");
         G::player_id = GenNewID_64();
         return amf::Value(G::player_id);
       }},
  });
  // The call stands left of `||` on purpose: with `wrote` first, a true value would short-circuit
  // and the load would be skipped. The same holds for each such line below.
  wrote = LoadPowC(store) || wrote;
  // Placed after LoadPowC, which has just settled `c`, `lv` and `state` of the heroes.
  CountHeroNo();
  wrote = LoadCards(store) || wrote;
  wrote = LoadKeys(store, StageKeys()) || wrote;

  // Handled by hand instead of through a Key because a missing code is flushed at once. An empty
  // stored text counts as present here, yet still leads to the request at the end.
  auto code = savevalue::Get(store, "invite_code");
  auto code_text = code ? savevalue::ReadText(*code) : std::nullopt;
  if (code_text) {
    invite_code = *code_text;
  } else {
    if (code) Unusable(store, "invite_code", "first-run value used");
    invite_code.clear();
    store.Set("invite_code", amf::Value(invite_code));
    FlushSave(store);
  }

  auto queue = savevalue::Get(store, "get_card_sequence");
  // Queue entries are card indexes, 0 to 19, matching the slots of cards_num.
  auto queue_list = queue ? savevalue::ReadIntListUpTo(*queue, kQueueMax, 0, kCards - 1) : std::nullopt;
  if (queue_list) {
    get_card_sequence = *queue_list;
  } else {
    if (queue) Unusable(store, "get_card_sequence", "a new queue is drawn");
    GenFirstTimeCardSequence(store);
  }

  wrote = LoadKeys(store, LaterKeys()) || wrote;
  // This key is optional: SetGlobalReferrals removes it when the cut is 0. Absence therefore means
  // 0, and is neither reported nor filled in with a stored value.
  auto cut = savevalue::Get(store, "referral_num_cut");
  auto cut_number = cut ? savevalue::ReadInt(*cut, 0, INT32_MAX) : std::nullopt;
  if (cut && !cut_number) Unusable(store, "referral_num_cut", "0 used");
  referral_num_cut = cut_number.value_or(0);
  // dir_s stands for the whole pad group. Without it, the eight values now in memory are stored as
  // they are; with it, each key is loaded and checked singly.
  if (savevalue::Get(store, "dir_s")) {
    wrote = LoadKeys(store, PadKeys()) || wrote;
  } else {
    StorePad(store);
    wrote = true;
  }
  // One flush covers everything set above, and a load that found every key usable causes none
  // here.
  if (wrote) FlushSave(store);
  if (invite_code.empty() && sendRequest) sendRequest(request_invite_code);
}
