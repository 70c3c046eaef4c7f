/*
 * Translates between the game's own data and the amf values kept in the save store. The writers
 * build arrays, objects and dates, and the readers check type and range and give nullopt for the
 * whole value as soon as one part does not fit, so callers never receive half a table. Lists with
 * holes share one layout, written by SparseArray and read by Entries. Dates pass through the
 * platform clock, with fixed fallbacks when there is none.
 */
#include "data/SaveValue.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/Runtime.h"
#include "platform/api/Store.h"

namespace savevalue {
namespace {

// "12" -> 12; anything but a short run of decimal digits is not an index.
std::optional<size_t> ParseIndex(const std::string& key) {
  // Nine digits at most keep the result at 999999999 or below, so the sum below cannot overflow
  // even a 32-bit size_t.
  if (key.empty() || key.size() > 9) return std::nullopt;
  size_t n = 0;
  for (char ch : key) {
    if (ch < '0' || ch > '9') return std::nullopt;
    n = n * 10 + static_cast<size_t>(ch - '0');
  }
  return n;
}

// Dense up to the first hole, then named keys spelling the index, as the
// array reader expects.
amf::Value SparseArray(const std::map<size_t, amf::Value>& entries) {
  // The ordered map delivers indexes in ascending order, which the hole test needs. Entries 0, 1
  // and 3 give two dense values and one named "3"; if index 0 is absent, everything is named.
  auto a = std::make_shared<amf::Array>();
  bool gap = false;
  size_t next = 0;
  for (const auto& [index, value] : entries) {
    if (!gap && index == next) {
      a->dense.push_back(value);
      ++next;
      continue;
    }
    gap = true;
    a->named.emplace_back(std::to_string(index), value);
  }
  return amf::Value(a);
}

// Every present entry of an array by index; nullopt for a non-array or an
// index at or beyond max_len. Holes (undefined or null) are left out.
std::optional<std::map<size_t, const amf::Value*>> Entries(const amf::Value& v, size_t max_len) {
  // The returned pointers lead into the array held by v, so v must outlive the map and stay
  // unchanged while it is used.
  if (v.type() != amf::Type::Array) return std::nullopt;
  const auto& a = *v.AsArray();
  std::map<size_t, const amf::Value*> out;
  // Counts dense slots before holes are dropped, so an overlong array is refused even if its tail
  // is empty.
  if (a.dense.size() > max_len) return std::nullopt;
  for (size_t i = 0; i < a.dense.size(); ++i) {
    if (!a.dense[i].IsUndefined() && !a.dense[i].IsNull()) out[i] = &a.dense[i];
  }
  for (const auto& [key, value] : a.named) {
    auto index = ParseIndex(key);
    if (!index || *index >= max_len) return std::nullopt;
    // A named entry replaces a dense one with the same index, and of two spellings such as "7" and
    // "07" the later wins.
    if (!value.IsUndefined() && !value.IsNull()) out[*index] = &value;
  }
  return out;
}

// Looked up at each call and not stored, as the platform may be set after start-up; null when
// either the platform or its clock is absent.
Clock* TheClock() { return Runtime::platform != nullptr ? Runtime::platform->clock : nullptr; }

}  // namespace

amf::Value Int(int v) { return amf::Value(static_cast<int32_t>(v)); }

amf::Value IntList(const std::vector<int>& list) {
  auto a = std::make_shared<amf::Array>();
  for (int v : list) a->dense.push_back(Int(v));
  return amf::Value(a);
}

// Holes at the end leave no trace in the result: slots 1, empty, 3, empty are stored as a dense 1
// and "2" = 3, and reading them back gives three slots.
amf::Value SparseIntList(const SparseInts& list) {
  std::map<size_t, amf::Value> entries;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) entries[i] = Int(*list[i]);
  }
  return SparseArray(entries);
}

amf::Value IntTable(const std::vector<std::vector<int>>& table) {
  auto a = std::make_shared<amf::Array>();
  for (const auto& row : table) a->dense.push_back(IntList(row));
  return amf::Value(a);
}

// Stores the local time as epoch milliseconds; without a clock this is 0.
amf::Value Date(const LocalTime& t) {
  auto d = std::make_shared<amf::Date>();
  d->epoch_ms = LocalToEpoch(t);
  return amf::Value(d);
}

amf::Value Referrals(const std::unordered_map<std::string, ReferralEntry>& list) {
  auto map = std::make_shared<amf::Object>();
  map->dynamic = true;
  // Keys in order, so the same referrals always store the same bytes.
  std::vector<const std::string*> keys;
  keys.reserve(list.size());
  for (const auto& entry : list) keys.push_back(&entry.first);
  // An unordered_map has no fixed order, so pointers to its keys are sorted instead. They stay
  // valid because list is not changed here.
  std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
  for (const std::string* k : keys) {
    const std::string& key = *k;
    const ReferralEntry& e = list.at(key);
    auto rec = std::make_shared<amf::Object>();
    rec->dynamic = true;
    rec->Set("n", amf::Value(e.n));
    rec->Set("a", Int(e.a));
    rec->Set("c", amf::Value(e.c));
    rec->Set("u", Int(e.u));
    map->Set(key, amf::Value(rec));
  }
  return amf::Value(map);
}

// Nests three sparse arrays as act, mode, stage. Negative numbers at any level are left out, since
// they cannot be array indexes. An act without modes is kept as an empty array.
amf::Value StageLevels(const std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>>& lv) {
  std::map<size_t, amf::Value> acts;
  for (const auto& [act, modes] : lv) {
    if (act < 0) continue;
    std::map<size_t, amf::Value> mode_entries;
    for (const auto& [mode, stages] : modes) {
      if (mode < 0) continue;
      std::map<size_t, amf::Value> stage_entries;
      for (const auto& [stage, level] : stages) {
        if (stage >= 0) stage_entries[static_cast<size_t>(stage)] = Int(level);
      }
      mode_entries[static_cast<size_t>(mode)] = SparseArray(stage_entries);
    }
    acts[static_cast<size_t>(act)] = SparseArray(mode_entries);
  }
  return SparseArray(acts);
}

// Accepts whole numbers from lo to hi, both included: 3.0 gives 3, while 3.5, NaN and infinity
// give nullopt. The bounds must lie within int, because the final cast is only defined for values
// that fit.
std::optional<int> ReadInt(const amf::Value& v, int64_t lo, int64_t hi) {
  if (!v.IsNumber()) return std::nullopt;
  double d = v.AsNumber();
  if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
  if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<double> ReadReal(const amf::Value& v) {
  if (!v.IsNumber()) return std::nullopt;
  double d = v.AsNumber();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

// Takes a real boolean only; a stored 0 or 1 is refused.
std::optional<bool> ReadBool(const amf::Value& v) {
  if (v.type() != amf::Type::Boolean) return std::nullopt;
  return v.AsBool();
}

std::optional<std::string> ReadText(const amf::Value& v) {
  if (v.type() != amf::Type::String) return std::nullopt;
  return v.AsString();
}

// The finite check comes before the clock conversion, so NaN or infinity never reaches it.
std::optional<LocalTime> ReadDate(const amf::Value& v) {
  if (v.type() != amf::Type::Date || !v.AsDate()) return std::nullopt;
  double ms = v.AsDate()->epoch_ms;
  if (!std::isfinite(ms)) return std::nullopt;
  return EpochToLocal(ms);
}

// Gives a list as long as the highest filled index plus one, with empty slots for holes: entries
// at 0 and 3 make four slots. Since Entries refuses an index of max_len or more, damaged data
// cannot make the list grow past that limit.
std::optional<SparseInts> ReadSparseInts(const amf::Value& v, size_t max_len, int lo, int hi) {
  auto entries = Entries(v, max_len);
  if (!entries) return std::nullopt;
  SparseInts out;
  for (const auto& [index, value] : *entries) {
    auto n = ReadInt(*value, lo, hi);
    if (!n) return std::nullopt;
    if (out.size() <= index) out.resize(index + 1);
    out[index] = *n;
  }
  return out;
}

// A hole between values refuses the list, but holes at the end have already vanished in
// ReadSparseInts, so 1, 2, null reads as 1, 2. An empty array gives an empty list.
std::optional<std::vector<int>> ReadIntListUpTo(const amf::Value& v, size_t max_len, int lo, int hi) {
  auto sparse = ReadSparseInts(v, max_len, lo, hi);
  if (!sparse) return std::nullopt;
  std::vector<int> out;
  for (const auto& entry : *sparse) {
    if (!entry) return std::nullopt;
    out.push_back(*entry);
  }
  return out;
}

// The exact length check also catches holes at the end, which show up here as a list that is too
// short.
std::optional<std::vector<int>> ReadIntList(const amf::Value& v, size_t len, int lo, int hi) {
  auto list = ReadIntListUpTo(v, len, lo, hi);
  if (!list || list->size() != len) return std::nullopt;
  return list;
}

std::optional<std::vector<std::vector<int>>> ReadIntTable(const amf::Value& v, size_t rows, size_t cols, int lo,
                                                          int hi) {
  if (v.type() != amf::Type::Array) return std::nullopt;
  const auto& a = *v.AsArray();
  // Rows must all be dense: a named key means a hole or a foreign member, and either refuses the
  // table.
  if (a.dense.size() != rows || !a.named.empty()) return std::nullopt;
  std::vector<std::vector<int>> out;
  for (const auto& row : a.dense) {
    auto list = ReadIntList(row, cols, lo, hi);
    if (!list) return std::nullopt;
    out.push_back(std::move(*list));
  }
  return out;
}

// Up to this size a double represents each whole number exactly, so turning a numeric code into
// digits changes nothing.
constexpr double kMaxExactWhole = 9007199254740992.0;  // 2^53

// Each record needs all four members with fitting types; one bad record refuses the whole set,
// while extra members are ignored. A code may be text or a number, so 12345 stored as a number
// becomes "12345".
std::optional<std::unordered_map<std::string, ReferralEntry>> ReadReferrals(const amf::Value& v) {
  if (v.type() != amf::Type::Object) return std::nullopt;
  std::unordered_map<std::string, ReferralEntry> out;
  for (const auto& [key, value] : v.AsObject()->members) {
    if (value.type() != amf::Type::Object) return std::nullopt;
    const auto& rec = *value.AsObject();
    ReferralEntry e;
    const amf::Value* n = rec.Find("n");
    const amf::Value* a = rec.Find("a");
    const amf::Value* c = rec.Find("c");
    const amf::Value* u = rec.Find("u");
    if (n == nullptr || a == nullptr || c == nullptr || u == nullptr) return std::nullopt;
    auto name = ReadText(*n);
    auto acts = ReadInt(*a);
    auto level = ReadInt(*u);
    if (!name || !acts || !level) return std::nullopt;
    if (auto code = ReadText(*c)) {
      e.c = *code;
    } else if (auto num = ReadReal(*c); num && *num >= 0 && *num <= kMaxExactWhole && std::trunc(*num) == *num) {
      // A code stored as a number: a whole one, as a double holds it exactly.
      e.c = std::to_string(static_cast<int64_t>(*num));
    } else {
      return std::nullopt;
    }
    e.n = *name;
    e.a = *acts;
    e.u = *level;
    out[key] = e;
  }
  return out;
}

// The reverse of StageLevels. The three limits are exclusive and must not be negative, as they are
// cast to size_t. Levels may be any int, and holes simply leave no entry in the maps.
std::optional<std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>>> ReadStageLevels(
    const amf::Value& v, int max_act, int max_mode, int max_stage) {
  auto acts = Entries(v, static_cast<size_t>(max_act));
  if (!acts) return std::nullopt;
  std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>> out;
  for (const auto& [act, act_value] : *acts) {
    auto modes = Entries(*act_value, static_cast<size_t>(max_mode));
    if (!modes) return std::nullopt;
    // Created before its modes are read, so an act stored as an empty array comes back as an empty
    // map and not as absent.
    auto& act_map = out[static_cast<int>(act)];
    for (const auto& [mode, mode_value] : *modes) {
      auto stages = ReadSparseInts(*mode_value, static_cast<size_t>(max_stage), INT32_MIN, INT32_MAX);
      if (!stages) return std::nullopt;
      auto& mode_map = act_map[static_cast<int>(mode)];
      for (size_t s = 0; s < stages->size(); ++s) {
        if ((*stages)[s]) mode_map[static_cast<int>(s)] = *(*stages)[s];
      }
    }
  }
  return out;
}

// Treats a stored undefined or null like an absent key, so callers have one case to handle.
std::optional<amf::Value> Get(const Store& store, const std::string& key) {
  auto v = store.Get(key);
  if (!v || v->IsUndefined() || v->IsNull()) return std::nullopt;
  return v;
}

double LocalToEpoch(const LocalTime& t) {
  Clock* clock = TheClock();
  return clock != nullptr ? clock->FromLocal(t) : 0.0;
}

// Without a clock the result is a default LocalTime, whatever epoch_ms holds.
LocalTime EpochToLocal(double epoch_ms) {
  Clock* clock = TheClock();
  return clock != nullptr ? clock->ToLocal(epoch_ms) : LocalTime{};
}

// Gives 0 when there is no clock, so a caller comparing times must expect that value.
double NowEpoch() {
  Clock* clock = TheClock();
  return clock != nullptr ? clock->EpochMilliseconds() : 0.0;
}

}  // namespace savevalue
