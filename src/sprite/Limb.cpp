/*
 * Answers questions about limb types from one constant table whose row position is the type
 * number. The upper-body test and the naming both check the number against the table first, so an
 * unknown type gets a plain answer instead of a read outside the array. Inserting or moving a row
 * renumbers the types after it.
 */
#include "sprite/Limb.h"

#include <array>

#include "sprite/Spt.h"

namespace {

struct LimbTypeRow {
  const char* name;
  bool upper;
};

// The limb types of a character, by type number.
constexpr std::array<LimbTypeRow, 45> kHumanLimbTypes{{
    {"head", true},
    {"chest", true},
    {"belly(reserved)", true},
    {"hips", false},
    {"left shoulder", true},
    {"left upper arm", true},
    {"left lower arm", true},
    {"left fist", true},
    {"left fist cover", true},
    {"right shoulder", true},
    {"right upper arm", true},
    {"right lower arm", true},
    {"right fist", true},
    {"right fist cover", true},
    {"left upper leg", false},
    {"left lower leg", false},
    {"left foot", false},
    {"right upper leg", false},
    {"right lower leg", false},
    {"right foot", false},
    {"left weapon1", true},
    {"left weapon2", true},
    {"icefire1", true},
    {"collar", true},
    {"right weapon1", true},
    {"right weapon2", true},
    {"icefire2", true},
    {"cape2", true},
    {"cape", true},
    {"skirt", false},
    {"hair braid", true},
    {"hair front", true},
    {"helmet", true},
    {"chest guard", true},
    {"hip guard", false},
    {"left wrist guard", true},
    {"right wrist guard", true},
    {"left leg guard", false},
    {"right leg guard", false},
    {"left shoe", false},
    {"right shoe", false},
    {"left weapon1 cover", true},
    {"right weapon1 cover", true},
    {"weapon effect1", true},
    {"weapon effect2", true},
}};

// Guards each index into the table. A number outside it counts as not upper body, so
// LimbPose::IsLowerBody is true for it.
bool InHumanTable(int32_t limbType) {
  return limbType >= 0 && limbType < static_cast<int32_t>(kHumanLimbTypes.size());
}

}  // namespace

// By number alone, whatever the sprite kind: mounts reuse the character halves.
bool Limb::LimbIsUpperBody(int32_t limbType) { return InHumanTable(limbType) && kHumanLimbTypes[limbType].upper; }

// The 45 repeats the length of the character table, so the two have to change together.
int32_t Limb::NumType(int32_t sptType) {
  if (sptType == Spt::HUMAN) return 45;
  if (sptType == Spt::HORSE) return 29;
  return 1;
}

// Character type 5 gives "05 left upper arm" and 20 gives "20 left weapon1". For other sprite
// kinds the number is neither padded nor looked up: 5 gives "5 unknown".
std::string Limb::TypeIDToTypeName(int32_t limbType, int32_t sptType) {
  if (sptType == Spt::HUMAN && InHumanTable(limbType)) {
    std::string number = std::to_string(limbType);
    std::string padded = number.size() < 2 ? "0" + number : number;
    return padded + " " + kHumanLimbTypes[limbType].name;
  }
  return std::to_string(limbType) + " unknown";
}
