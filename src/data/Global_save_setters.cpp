// The write-through setters of the progress: each changes its fields, writes
// their keys and flushes before it returns.

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

namespace {

namespace sv = savevalue;

// The save store of the setters that are not handed one.
Store* SaveStore() {
  // The setters change their fields before asking for the store, so on null the new value still
  // holds for this run.
  if (Global::so == nullptr) trace::Write("save store: not open, value kept in memory only");
  return Global::so;
}

// For setters with a single key. False means no open store or a failed flush; in both cases the
// field already has its new value. Setters with several keys call Set for each and flush once.
bool SetAndFlush(const std::string& key, amf::Value value) {
  Store* store = SaveStore();
  if (store == nullptr) return false;
  store->Set(key, std::move(value));
  return Global::FlushSave(*store);
}

// The reverse of ApplyPowC: slot `i` - 1 takes the progress of an owned hero. Heroes not owned
// leave an empty entry, so with only `i` 1 and 4 owned the list has four entries, the middle two
// empty.
sv::SparseInts PowC() {
  sv::SparseInts list;
  for (const auto& [id, hero] : Global::pow) {
    if (hero.i < 1 || hero.state != "a") continue;
    size_t slot = static_cast<size_t>(hero.i - 1);
    // Grown on demand, because `pow` is not walked in the order of `i`.
    if (list.size() <= slot) list.resize(slot + 1);
    list[slot] = hero.c;
  }
  return list;
}

bool SameDay(const LocalTime& a, const LocalTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// A play counter stops at its largest value rather than wrap.
void Count(int& counter) {
  if (counter < INT32_MAX) ++counter;
}

}  // namespace

bool Global::SaveStages(Store& store) {
  // Both keys go in before the one flush, so the stage table and the act reached are written out
  // together.
  store.Set("stages", sv::IntTable(stages));
  store.Set("act_reached", sv::Int(act_reached));
  return FlushSave(store);
}

bool Global::SaveStageLevel(Store& store) {
  store.Set("stage_lv", sv::StageLevels(stage_lv));
  store.Set("last_lv", sv::Int(last_lv));
  return FlushSave(store);
}

bool Global::SaveStageLevelAdjust(Store& store) {
  store.Set("lv_last_adjust", amf::Value(lv_last_adjust));
  store.Set("lv_adjust", amf::Value(lv_adjust));
  return FlushSave(store);
}

bool Global::SaveHardBeat() { return SetAndFlush("need_hard_beat", sv::Int(need_hard_beat)); }
bool Global::SaveOpKey() { return SetAndFlush("op_key", sv::Int(op_key)); }
bool Global::SaveSavedHold() { return SetAndFlush("saved_hold", amf::Value(saved_hold)); }

bool Global::EndSavedHold() {
  saved_hold = false;
  Store* store = SaveStore();
  if (store == nullptr) return false;
  store->Set("saved_hold", amf::Value(false));
  // Removed, not zeroed: the next load finds op_key absent and gives it the first-run value 0. The
  // field in memory is left alone.
  store->Remove("op_key");
  return FlushSave(*store);
}

bool Global::SaveNextAdTime() {
  // An unset date is stored as LocalTime{}, the same value the load uses as the first-run date of
  // training_date.
  return SetAndFlush("next_ad_date", sv::Date(next_ad_date.value_or(LocalTime{})));
}

bool Global::SaveTrainingTime(Store& store) {
  store.Set("training_date", sv::Date(training_date.value_or(LocalTime{})));
  return FlushSave(store);
}

bool Global::SavePow_C(Store& store) {
  store.Set("pow_c", sv::SparseIntList(PowC()));
  return FlushSave(store);
}

// The result is about saving, not about the day: true when the day is unchanged or everything was
// saved, false only when a save failed.
bool Global::CheckIfThisIsAnotherDay(Store& store) {
  GetNowTime();
  // GetNowTime has just filled now_date, so it can be dereferenced. After a first run
  // last_play_date holds LocalTime{}, so the first check counts as a new day and total_day goes
  // from 0 to 1.
  if (last_play_date && SameDay(*now_date, *last_play_date)) return true;
  // Declared before the first Set and alive until the return, so it spans both flushes below.
  StoreEvent new_day(Runtime::Stores());
  last_play_date = now_date;
  Count(total_day);
  store.Set("last_play_date", sv::Date(*last_play_date));
  store.Set("total_day", sv::Int(total_day));
  bool ok = FlushSave(store);
  need_hard_beat = 2;
  // SaveHardBeat comes first in the expression so that it runs even if the flush above failed.
  ok = SaveHardBeat() && ok;
  SetNextBeatTime(0);
  return ok;
}

bool Global::Win_add_one(Store& store) {
  Count(total_win);
  store.Set("total_win", sv::Int(total_win));
  return FlushSave(store);
}

bool Global::Lose_add_one(Store& store) {
  Count(total_lose);
  store.Set("total_lose", sv::Int(total_lose));
  return FlushSave(store);
}

bool Global::Training_add_one(Store& store) {
  Count(total_training);
  store.Set("total_training", sv::Int(total_training));
  return FlushSave(store);
}

bool Global::Add_Total_min(double ticks, Store& store) {
  // At 33 ticks a second, 3960 ticks add 2 minutes. The division is in double, so parts of a
  // minute add up across calls.
  total_min += ticks / 33 / 60;
  store.Set("total_min", amf::Value(total_min));
  return FlushSave(store);
}

bool Global::SetInviteCode(const std::string& code) {
  invite_code = code;
  return SetAndFlush("invite_code", amf::Value(code));
}

bool Global::SetName(const std::string& name, Store& store) {
  player_name = name;
  // Stays true in the store until NameReceivedByServer clears it, so a name the server has not
  // confirmed is still known after a restart.
  name_changed = true;
  store.Set("player_name", amf::Value(player_name));
  store.Set("name_changed", amf::Value(true));
  bool ok = FlushSave(store);
  if (!now_date) GetNowTime();
  // With no earlier request the time counts from LocalTime{}, far enough back to pass the test
  // below.
  double last = sv::LocalToEpoch(last_namechange_time.value_or(LocalTime{}));
  double now = sv::LocalToEpoch(*now_date);
  // Whole seconds since the last request must exceed 900: 900.9 floors to 900 and sends nothing,
  // 901 sends. The name itself is already saved by now, either way.
  if (std::floor((now - last) / 1000) > 900) {
    if (sendRequest) sendRequest(request_name_change);
    last_namechange_time = sv::EpochToLocal(sv::NowEpoch());
  }
  return ok;
}

bool Global::NameReceivedByServer() {
  name_changed = false;
  return SetAndFlush("name_changed", amf::Value(false));
}

bool Global::ReferralCodeSubmitted(const std::string& code) {
  by_code_submitting.clear();
  by_code_failed_reason.clear();
  by_code = code;
  return SetAndFlush("by_code", amf::Value(code));
}

// Touches memory only; by_code and its stored key keep their earlier value.
void Global::ReferralCodeSubmitFailed(const std::string& reason) {
  by_code_submitting.clear();
  by_code_failed_reason = reason;
}

bool Global::SetUpdate_u(int number) {
  update_u = number;
  return SetAndFlush("update_u", sv::Int(number));
}

bool Global::SetTutorial_done(int page) {
  tutorial_done = page;
  return SetAndFlush("tutorial_done", sv::Int(page));
}

bool Global::SetIntro_done() {
  intro_done = true;
  return SetAndFlush("intro_done", amf::Value(true));
}

bool Global::SetModeAndStage(int mode, int stage) {
  mode_to_choose = mode;
  stage_to_choose = stage;
  Store* store = SaveStore();
  if (store == nullptr) return false;
  store->Set("mode_to_choose", sv::Int(mode));
  store->Set("stage_to_choose", sv::Int(stage));
  return FlushSave(*store);
}

bool Global::SetGlobalReferrals(const std::unordered_map<std::string, ReferralEntry>& list, int cut) {
  StoreEvent new_list(Runtime::Stores());
  referrals = list;
  referral_num = static_cast<int>(referrals.size());
  // A negative cut is taken as 0, which is stored below by removing the key.
  referral_num_cut = std::max(cut, 0);
  // Remembered before SetAllReferralU clears the flag further down. While it is set, each new
  // entry gets its `u` raised or lowered to its `a`.
  bool was_all_u = all_referral_u;
  if (was_all_u) {
    for (auto& [key, entry] : referrals) entry.u = entry.a;
  }
  Store* store = SaveStore();
  // Returning here leaves all_referral_u set, so the next list received gets the same treatment.
  if (store == nullptr) return false;
  store->Set("referrals", sv::Referrals(referrals));
  store->Set("referral_num", sv::Int(referral_num));
  if (referral_num_cut > 0) {
    store->Set("referral_num_cut", sv::Int(referral_num_cut));
  } else {
    store->Remove("referral_num_cut");
  }
  bool ok = true;
  // This flushes too, so it must follow the Sets above: the cleared flag then never goes out ahead
  // of the adjusted list.
  if (was_all_u) ok = SetAllReferralU();
  // The flush stands first so that it runs even when `ok` is already false.
  return FlushSave(*store) && ok;
}

bool Global::SaveReferrals() {
  Store* store = SaveStore();
  if (store == nullptr) return false;
  store->Set("referrals", sv::Referrals(referrals));
  store->Set("referral_num", sv::Int(referral_num));
  return FlushSave(*store);
}

std::vector<ReferralEntry> Global::GetReferralArray() {
  // By key, so the list comes in the same order every run.
  std::vector<std::pair<std::string, ReferralEntry>> sorted(referrals.begin(), referrals.end());
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ReferralEntry> out;
  out.reserve(sorted.size());
  // Moves out of the sorted copy; `referrals` itself is unchanged.
  for (auto& [key, entry] : sorted) out.push_back(std::move(entry));
  return out;
}

// Clears the flag. SetGlobalReferrals reads it as the order to copy `a` into `u` for every entry.
bool Global::SetAllReferralU() {
  all_referral_u = false;
  return SetAndFlush("all_referral_u", amf::Value(false));
}

// Kept in memory only. Seconds become milliseconds to match the epoch; 0 makes the time now.
void Global::SetNextBeatTime(double seconds) {
  next_beat_time = sv::EpochToLocal(sv::NowEpoch() + seconds * 1000);
}
