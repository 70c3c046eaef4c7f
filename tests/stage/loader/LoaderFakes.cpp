/*
 * Turns plain C++ vectors into the nested amf arrays that a store holds, and back, so tests can
 * write and check stored values without building arrays by hand.
 */
#include "stage/loader/LoaderFakes.h"

#include "platform/api/Numeric.h"

namespace loader_test {

amf::Value IntTable(const std::vector<std::vector<int>>& rows) {
  auto table = std::make_shared<amf::Array>();
  for (const auto& row : rows) {
    auto list = std::make_shared<amf::Array>();
    for (int v : row) list->dense.emplace_back(static_cast<int32_t>(v));
    table->dense.emplace_back(list);
  }
  return amf::Value(table);
}

amf::Value Texts(const std::vector<std::string>& texts) {
  auto list = std::make_shared<amf::Array>();
  for (const auto& t : texts) list->dense.emplace_back(t);
  return amf::Value(list);
}

// Inverse of IntTable. The value and each of its rows must be arrays, as AsArray is dereferenced
// directly; an empty table gives an empty result.
std::vector<std::vector<int>> ReadIntTable(const amf::Value& value) {
  std::vector<std::vector<int>> out;
  for (const auto& row : value.AsArray()->dense) {
    std::vector<int> codes;
    for (const auto& v : row.AsArray()->dense) codes.push_back(ToInt32(v.AsNumber()));
    out.push_back(codes);
  }
  return out;
}

std::vector<std::string> ReadTexts(const amf::Value& value) {
  std::vector<std::string> out;
  for (const auto& v : value.AsArray()->dense) out.push_back(v.AsString());
  return out;
}

}  // namespace loader_test
