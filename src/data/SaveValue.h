#pragma once
// Conversions between progress values and the values the save store holds.
// Every reader checks kind and range and gives nullopt for anything else, so a
// damaged or foreign value can never reach an index.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ReferralEntry.h"
#include "platform/api/Clock.h"
#include "platform/codec/amf/AmfValue.h"

class Store;

namespace savevalue {

// A list whose entries may be missing (a hole reads back as nullopt).
using SparseInts = std::vector<std::optional<int>>;

amf::Value Int(int v);
amf::Value IntList(const std::vector<int>& list);
amf::Value SparseIntList(const SparseInts& list);
amf::Value IntTable(const std::vector<std::vector<int>>& table);
amf::Value Date(const LocalTime& t);
amf::Value Referrals(const std::unordered_map<std::string, ReferralEntry>& list);
// Nested list by act, mode and stage; absent entries are holes.
amf::Value StageLevels(const std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>>& lv);

std::optional<int> ReadInt(const amf::Value& v, int64_t lo = INT32_MIN, int64_t hi = INT32_MAX);
std::optional<double> ReadReal(const amf::Value& v);
std::optional<bool> ReadBool(const amf::Value& v);
std::optional<std::string> ReadText(const amf::Value& v);
std::optional<LocalTime> ReadDate(const amf::Value& v);
// At most max_len entries, each within [lo, hi] or missing.
std::optional<SparseInts> ReadSparseInts(const amf::Value& v, size_t max_len, int lo, int hi);
// Exactly `len` entries, none missing, each within [lo, hi].
std::optional<std::vector<int>> ReadIntList(const amf::Value& v, size_t len, int lo, int hi);
std::optional<std::vector<int>> ReadIntListUpTo(const amf::Value& v, size_t max_len, int lo, int hi);
std::optional<std::vector<std::vector<int>>> ReadIntTable(const amf::Value& v, size_t rows, size_t cols, int lo,
                                                          int hi);
std::optional<std::unordered_map<std::string, ReferralEntry>> ReadReferrals(const amf::Value& v);
std::optional<std::unordered_map<int, std::unordered_map<int, std::unordered_map<int, int>>>> ReadStageLevels(
    const amf::Value& v, int max_act, int max_mode, int max_stage);

// The stored value of a key, or nullopt when absent.
std::optional<amf::Value> Get(const Store& store, const std::string& key);

// Conversions through the platform clock; without a platform the epoch and
// the 1980 default stand in.
double LocalToEpoch(const LocalTime& t);
LocalTime EpochToLocal(double epoch_ms);
double NowEpoch();

}  // namespace savevalue
