/*
 * Holds the data model for a sprite's actions: a group owns actions by type and slot, and an
 * action points to its frame and to the moves that can start from it. Links exist both as shared
 * pointers and as integer positions, with -1 as the usual initial value for a position not set.
 * The types carry no logic beyond Action's constructor, so keeping pointers and positions in
 * agreement is up to the code that fills them.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/amf/AmfValue.h"
#include "sprite/Piece.h"

struct Frame;

// A special move that can start from an action, in its run-time form.
struct A_KeyTgr {
  std::string k;
  std::string kr;
  int32_t kl = 0;
  int32_t ai = 0;
  int32_t ati = 0;
  int32_t agi = 0;
  int32_t mp = 0;
  int32_t hp = 0;
  int32_t pollhp = 0;
  bool rkt = false;
  bool atf = false;
};

// Copying an action copies its strings and its trigger list, but the copy shares the same Frame
// and A_KeyTgr objects.
struct Action {
  explicit Action(std::string name_ = "", bool selfLoop_ = true, bool allowTurnFace_ = true)
      : name(std::move(name_)), selfLoop(selfLoop_), allowTurnFace(allowTurnFace_) {}

  std::string name;
  int32_t index = -1;
  int32_t type = -1;
  std::shared_ptr<Frame> frame;
  int32_t frameIndex = -1;
  bool selfLoop = true;
  bool allowTurnFace = true;
  // No value and an empty string are different states here.
  std::optional<std::string> nextActionName;
  int32_t nextAi = -1;
  int32_t nextAti = -1;
  int32_t nextAgi = -1;
  std::optional<std::string> landActionName;
  int32_t landAi = -1;
  int32_t landAti = -1;
  int32_t landAgi = -1;
  int32_t special = -1;
  // Three states are possible: no list, an empty list, and a list with entries.
  std::optional<std::vector<std::shared_ptr<A_KeyTgr>>> a_keyTgr;
  int32_t mpBurn = 0;
  int32_t aix1 = 0;
  int32_t aix2 = 0;
  int32_t aix1b = 0;
  int32_t aix2b = 0;
  int32_t aiz1 = 0;
  int32_t aiz2 = 0;

  // Slot names by group kind (0..4), action type (basic, hurt, attack) and slot:
  // the vocabulary sprite authors fill slots in; the game goes by number.
  using SlotNames = std::array<std::vector<std::vector<std::string>>, 5>;
  static const SlotNames ActionOriginName;
  static const std::vector<std::string> ActionOriginNameHeavyAndColumn;
  static const std::vector<std::string> ActionOriginNameBlast;
};

struct ActionGroup {
  std::string name = "NoName";
  int32_t type = 0;
  int32_t index = -1;
  // This is an owning pointer, so groups that refer to each other in a ring, or a group to itself,
  // would never be freed.
  std::shared_ptr<ActionGroup> keyTriggerRef;
  int32_t keyTriggerRefIndex = -1;
  double speedXRate = 1;
  double speedYRate = 1;
  double shield0 = 0;
  double shield1 = 0;
  int32_t mpBurn = 0;
  int32_t ite_dura = 0;
  int32_t ite_duraD = 0;
  int32_t ite_lifeTime = 0;
  int32_t ite_atk1 = -1;
  int32_t ite_atk2 = -1;
  std::string ite_atkName1;
  std::string ite_atkName2;
  int32_t ite_sfx1 = 0;
  int32_t ite_sfx2 = 0;
  double ite_weight = 1;
  bool ite_standable = false;
  bool ite_reboundable = false;
  bool ite_landBreak = true;
  bool ite_blastBreak = true;
  bool ite_hitable = true;
  bool ite_obstacle = false;
  bool ite_screen = false;
  double ite_gr = 1;
  double ite_vo = 0;
  double ite_lo = 0;
  // By action type, then slot; the reader rebuilds it from actionIndex.
  std::vector<std::vector<std::shared_ptr<Action>>> action;
  // When a record stream reads such a list, a null entry becomes -1, not 0, because 0 is a real
  // position.
  std::vector<std::vector<int32_t>> actionIndex;
  // The record streams accept only plain values in an amf::Value; an object or list among them
  // ends the direct read with Unsupport.
  std::vector<amf::Value> keyTrigger;
  std::vector<std::shared_ptr<Piece>> piece;
};
