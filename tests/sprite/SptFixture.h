#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/codec/amf/AmfValue.h"
#include "sprite/RecordContainer.h"
#include "sprite/Spt.h"

namespace sprite_fixture {

// A small character: three frames (one borrowing the poses of a reference
// frame), two actions, two groups around a missing one, limb slots with a
// variant and one point shared by two places of a frame.
std::shared_ptr<Spt> MakeSampleSpt();

// A typed or anonymous AMF object with the given members, in order.
amf::Value Object(const std::string& alias, std::initializer_list<std::pair<std::string, amf::Value>> members);
amf::Value List(std::initializer_list<amf::Value> items);

// A container whose body is `magic` followed by `items` (each already encoded).
std::vector<uint8_t> File(const std::string& magic, const std::vector<amf::Bytes>& items);
// One record item of the given form holding `value`.
amf::Bytes RecordItem(const amf::Value& value, RecordForm form);
// Wraps a raw body as a file.
std::vector<uint8_t> Wrap(const std::vector<uint8_t>& body);

}  // namespace sprite_fixture
