/*
 * Builds the slot-name tables once, during static initialization. Three lists for the normal kind
 * fix the number and order of slots; Derive turns each into a list of the same length for another
 * kind, and BuildSlotNames then overwrites single slots where a kind departs from the pattern.
 * Position alone ties a name to its slot, so inserting or reordering an entry in a normal list
 * throws off the ranges and fixed indices in BuildSlotNames.
 */
#include "sprite/Action.h"

#include <initializer_list>
#include <string_view>

namespace {

using Names = std::vector<std::string>;

// Retired entries still hold their place: RUN is slot 4 and DASH_LAND slot 19 only because the //
// entries are counted too.
const Names kNormalBasic = {
    "STAND", "WALK", "//WALK_UP", "//WALK_DOWN", "RUN", "//RUN_UP", "//RUN_DOWN", "RUN_STOP",
    "JUMP_START", "JUMP_FORWARD_START", "JUMP", "JUMP_FORWARD", "JUMP_LAND", "DASH_START",
    "DASH_BACK_START", "DASH", "DASH_BACK", "DASH_AIR", "DASH_AIR_BACK", "DASH_LAND", "ROLL", "SKY_ROLL",
    "SOMERSAULT", "SOMERSAULT2", "ROTATE_END", "FINAL_LAND", "BASIC_GUARD", "BASIC_CATCH", "PICK_ITEM",
    "PICKED_ITEM", "KNEEL"};

// Landmarks for the ranges used below: 0 to 5 are HIT1 to HIT3_BACK, 45 and 46 the two BREAKGUARD
// slots, 49 DIZZY.
const Names kNormalHurt = {
    "HIT1", "HIT2", "HIT3", "HIT1_BACK", "HIT2_BACK", "HIT3_BACK", "FALL1", "FALL2", "FALL3", "FALL4",
    "FALL5", "FALL6", "FALL7", "FALL8", "//FALL9", "//FALL10", "FALL_BACK1", "FALL_BACK2", "//FALL_BACK3",
    "//FALL_BACK4", "//FALL_BACK5", "//FALL_BACK6", "//FALL_BACK7", "//FALL_BACK8", "//FALL_BACK9",
    "//FALL_BACK10", "FALL_SPIN1", "FALL_SPIN2", "FALL_SPIN3", "BREAKFALL", "//BREAKFALL_LAND",
    "//BREAKFALL_BACK", "//BREAKFALL_BACK_LAND", "LIE", "GETUP", "//LIE_BACK", "//GETUP_BACK",
    "LIE_ROLL_UP", "LIE_ROLL_DOWN", "LIE_TURN", "//LIE_BACK_ROLL_UP", "//LIE_BACK_ROLL_DOWN",
    "//LIE_BACK_TURN", "LIE_HIT", "//LIE_BACK_HIT", "BREAKGUARD", "BREAKGUARD_SKY", "STEPBACK",
    "//STEPFRONT", "DIZZY", "CAUGHT", "CAUGHT_STRUGGLE", "CAUGHT_HIT", "FALL_HIT_WALL",
    "//FALL_BACK_HIT_WALL", "FALL_ICE", "FALL_FIRE", "FALL_THUNDER"};

// The normal kind lacks the last two, but they occupy 17 and 18 so that other kinds can fill them.
const Names kNormalAttack = {
    "ATTACK1", "ATTACK2", "ATTACK3", "ATTACK4", "UP_ATTACK", "DOWN_ATTACK", "FORWARD_ATTACK",
    "JUMP_ATTACK", "JUMP_UP_ATTACK", "JUMP_DOWN_ATTACK", "JUMP_FORWARD_ATTACK", "DASH_ATTACK",
    "DASH_UP_ATTACK", "DASH_DOWN_ATTACK", "DASH_FORWARD_ATTACK", "DASH_BACK_ATTACK", "RUN_ATTACK",
    "------ROTATE", "------BACK_ATTACK"};

constexpr std::string_view kRetired = "//";
constexpr std::string_view kMissing = "------";

// Ranges include both ends, so {7, 16} sets ten slots. Each end must lie below `count`, as the
// indexing does not check it.
std::vector<bool> Slots(size_t count, std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<bool> has(count, false);
  for (auto [from, to] : ranges)
    for (int i = from; i <= to; ++i) has[static_cast<size_t>(i)] = true;
  return has;
}

// A kind's names follow the normal kind: its prefix where it has the slot, the
// missing mark where it lacks it, retired slots unchanged.
Names Derive(const Names& normal, const std::string& prefix, const std::vector<bool>& has) {
  Names out;
  out.reserve(normal.size());
  for (size_t i = 0; i < normal.size(); ++i) {
    std::string_view base = normal[i];
    if (base.starts_with(kRetired)) {
      out.emplace_back(base);
      continue;
    }
    // The normal list's own mark goes first; otherwise slot 18 would come out as
    // "_RID_------BACK_ATTACK" or carry the mark twice.
    if (base.starts_with(kMissing)) base.remove_prefix(kMissing.size());
    out.push_back((has[i] ? prefix : std::string(kMissing)) + std::string(base));
  }
  return out;
}

Action::SlotNames BuildSlotNames() {
  Action::SlotNames names;
  names[0] = {kNormalBasic, kNormalHurt, kNormalAttack};

  const auto holdBasic = Slots(kNormalBasic.size(), {{0, 1}, {4, 4}, {7, 16}, {19, 19}, {24, 25}, {28, 29}});

  Names guaBasic = Derive(kNormalBasic, "_GUA_", Slots(kNormalBasic.size(), {{0, 1}, {4, 4}, {7, 16}, {19, 19}}));
  // Derive would give "------DASH_AIR" here; this kind counts the two slots as retired instead of
  // missing.
  guaBasic[17] = "//DASH_AIR";
  guaBasic[18] = "//DASH_AIR_BACK";
  // Hurt and attack hold one message each instead of slot names, so for this kind their sizes do
  // not match the normal lists.
  names[1] = {guaBasic, {"No hurt actions in this action group."}, {"No attack actions in this action group."}};

  Names catAttack = Derive(kNormalAttack, "_CAT_", Slots(kNormalAttack.size(), {{0, 0}, {4, 16}}));
  catAttack[17] = "_CAT_ROTATE";
  names[2] = {Derive(kNormalBasic, "_CAT_", holdBasic),
              Derive(kNormalHurt, "_CAT_", Slots(kNormalHurt.size(), {{0, 5}})), catAttack};

  Names heaAttack = Derive(kNormalAttack, "_HEA_", Slots(kNormalAttack.size(), {{0, 16}}));
  heaAttack[17] = "_HEA_ROTATE";
  names[3] = {Derive(kNormalBasic, "_HEA_", holdBasic),
              Derive(kNormalHurt, "_HEA_", Slots(kNormalHurt.size(), {{0, 5}, {45, 46}})), heaAttack};

  Names ridBasic = Derive(kNormalBasic, "_RID_", Slots(kNormalBasic.size(), {{0, 1}}));
  // Slots 2 to 6 are all missing for this kind, the retired ones included: "//WALK_UP" becomes
  // "------WALK_UP". Reading from kNormalBasic avoids stacking a second mark on what Derive wrote.
  for (size_t i = 2; i <= 6; ++i) {
    std::string_view base = kNormalBasic[i];
    if (base.starts_with(kRetired)) base.remove_prefix(kRetired.size());
    ridBasic[i] = std::string(kMissing) + std::string(base);
  }
  ridBasic[7] = "//_RID_ROLL";
  ridBasic[24] = "_RID_GET_ON";
  ridBasic[26] = "_RID_GUARD";
  ridBasic[27] = "_RID_CATCH";
  Names ridAttack = Derive(kNormalAttack, "_RID_", Slots(kNormalAttack.size(), {{0, 6}, {18, 18}}));
  const char* ridCatch[] = {"_RID_CATCH_ATTACK",    "_RID_CATCH_UP_ATTACK",    "_RID_CATCH_DOWN_ATTACK",
                            "_RID_CATCH_FORWARD_ATTACK", "_RID_RUN_ATTACK",   "_RID_RUN_UP_ATTACK",
                            "_RID_RUN_DOWN_ATTACK", "_RID_RUN_FORWARD_ATTACK"};
  // Replaces slots 7 to 14, the jump attacks and the first four dash attacks, with names that do
  // not follow the normal ones.
  for (size_t i = 0; i < 8; ++i) ridAttack[7 + i] = ridCatch[i];
  names[4] = {ridBasic, Derive(kNormalHurt, "_RID_", Slots(kNormalHurt.size(), {{0, 5}, {45, 46}, {49, 49}})),
              ridAttack};
  return names;
}

}  // namespace

// Must stay below the three normal lists: objects in one source file are initialized in order of
// definition, and BuildSlotNames reads those lists.
const Action::SlotNames Action::ActionOriginName = BuildSlotNames();
const std::vector<std::string> Action::ActionOriginNameHeavyAndColumn = {"GROUND", "DROP", "SKY", "THROW",
                                                                         "HELD",   "45",   "90"};
const std::vector<std::string> Action::ActionOriginNameBlast = {"EXPLODE_GROUND", "EXPLODE_ATTACK", "SKY",
                                                                "BREAK_GROUND",   "BREAK_ATTACK",   "BREAK_HIT"};
