/*
 * Converts between rows of text and one flat stored array. Read accepts damaged data by skipping
 * what it cannot use, Write replaces the whole value under the key, and ClearVer resets the
 * version while keeping the entries. Neither Write nor ClearVer flushes the store; that is left to
 * the caller.
 */
#include "online/StoredList.h"

#include <cmath>
#include <memory>

#include "data/SaveValue.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"

namespace storedlist {

std::optional<List> Read(const Store& store, const std::string& key, size_t fields, size_t max_entries) {
  auto v = store.Get(key);
  if (!v) return std::nullopt;
  List list;
  // A value of the wrong type gives an empty list rather than nullopt, so a caller can tell it
  // from a key that is not stored.
  if (v->type() != amf::Type::Array) {
    trace::Write("save store: \"" + key + "\" is not a list, read as empty");
    return list;
  }
  const auto& array = *v->AsArray();
  const size_t length = array.Length();
  auto elements = array.Elements(length);
  if (length > 0 && elements[0]) list.show_i = savevalue::ReadInt(*elements[0]);
  if (length > 1 && elements[1]) list.ver = savevalue::ReadInt(*elements[1]).value_or(0);
  bool skipped = false;
  // With 2 fields and a length of 7, entries start at 2 and 4; the lone element at 6 is ignored
  // because 6 + 2 passes the end.
  for (size_t at = 2; at + fields <= length && list.entries.size() < max_entries; at += fields) {
    std::vector<std::string> entry;
    for (size_t f = 0; f < fields; ++f) {
      auto text = elements[at + f] ? savevalue::ReadText(*elements[at + f]) : std::nullopt;
      // Stopping early leaves the entry short, which marks it as skipped below. The outer step
      // still moves by a full entry, so the next ones stay aligned.
      if (!text) break;
      entry.push_back(std::move(*text));
    }
    if (entry.size() == fields) {
      list.entries.push_back(std::move(entry));
    } else {
      skipped = true;
    }
  }
  if (skipped) trace::Write("save store: \"" + key + "\" holds an entry that is not text, skipped");
  return list;
}

void Write(Store& store, const std::string& key, int show_i, int ver,
           const std::vector<const std::vector<std::string>*>& columns) {
  auto a = std::make_shared<amf::Array>();
  a->dense.push_back(savevalue::Int(show_i));
  a->dense.push_back(savevalue::Int(ver));
  // The first column sets the number of rows. A shorter column is padded with empty texts, which
  // keeps every later field in its place.
  const size_t rows = columns.empty() ? 0 : columns[0]->size();
  for (size_t i = 0; i < rows; ++i) {
    for (const auto* column : columns) a->dense.emplace_back(i < column->size() ? (*column)[i] : std::string());
  }
  store.Set(key, amf::Value(a));
}

bool ClearVer(Store& store, const std::string& key) {
  auto v = store.Get(key);
  if (!v || v->type() != amf::Type::Array) return false;
  auto copy = std::make_shared<amf::Array>(*v->AsArray());
  if (copy->dense.size() >= 2) {
    copy->dense[1] = savevalue::Int(0);
  } else {
    // The version sits in the named part (after a hole) or is missing.
    std::erase_if(copy->named, [](const auto& m) { return m.first == "1"; });
    // With one dense element, appending puts the version at index 1. With none it would land at
    // index 0, so it goes into the named part under "1" instead.
    if (copy->dense.size() == 1) {
      copy->dense.push_back(savevalue::Int(0));
    } else {
      copy->named.emplace_back("1", savevalue::Int(0));
    }
  }
  store.Set(key, amf::Value(copy));
  return true;
}

}  // namespace storedlist
