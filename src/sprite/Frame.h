#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Matrix.h"
#include "platform/codec/amf/AmfValue.h"
#include "sprite/Box.h"
#include "sprite/Limb.h"
#include "sprite/Pt.h"
#include "sprite/SharedList.h"

struct Spt;

// Where a limb joint of a frame lies relative to the object's position, and the
// limb and joint actually used (-1, -1 when the frame has no such joint).
struct JointCoordinates {
  int32_t x = 0;
  int32_t y = 0;
  int32_t limb = -1;
  int32_t joint = -1;
};

struct Frame {
  explicit Frame(int32_t limbCount = 0);

  int32_t index = -1;
  std::string name;
  bool faceFlip = false;
  double vx = 0;
  double vy = 0;
  double dx = 0;
  bool newAttack = false;
  int32_t attackMany = 5;
  bool atkXMirror = false;
  int32_t bx1 = 0;
  int32_t bx2 = 0;
  int32_t by1 = 0;
  int32_t by2 = 0;
  int32_t bz1 = 0;
  int32_t bz2 = 0;
  // Draw lists of the two halves; none for a half borrowed from another frame.
  std::optional<std::vector<std::shared_ptr<LZ>>> uz;
  std::optional<std::vector<std::shared_ptr<LZ>>> lz;
  std::shared_ptr<LP> lp1;
  std::shared_ptr<LP> lp3;
  // Per limb type, the matrix that places its picture; none for a limb without one.
  std::optional<std::vector<std::optional<Matrix>>> lmat;
  bool lowAtBottom = false;
  bool ULseparate = false;
  int32_t upPicIndex = -1;
  int32_t lowPicIndex = -1;
  int32_t topPicIndex = -1;
  int32_t botPicIndex = -1;
  int32_t upPicReuse = -1;
  int32_t lowPicReuse = -1;
  int32_t topPicReuse = -1;
  int32_t botPicReuse = -1;
  int32_t upPicReuseRotate = 0;
  int32_t footY = 0;
  bool footA = false;
  int32_t footDy = 0;
  int32_t rootDx = 0;
  int32_t duration = 0;
  bool allowKeyTrigger = false;
  int32_t rsi = -1;
  std::string rsn;
  int32_t refIndex = 0;
  std::shared_ptr<Frame> ref;
  int32_t refIndex_2 = 0;
  std::shared_ptr<Frame> ref_2;
  bool last = false;
  bool onGround = true;
  int32_t cx1 = -1;
  int32_t cy1 = -1;
  int32_t cx2 = -1;
  int32_t cy2 = -1;
  int32_t cx1_2 = -1;
  int32_t cy1_2 = -1;
  int32_t cx2_2 = -1;
  int32_t cy2_2 = -1;
  int32_t dbx1 = 0;
  int32_t dby1 = 0;
  int32_t dbx2 = 0;
  int32_t dby2 = 0;
  double r = 0.5;
  double r1 = 2;
  bool UseDefBody = true;
  int32_t sfx = -1;
  int32_t fSpec = 0;
  int32_t effect = 0;
  std::shared_ptr<Pt> cat;
  std::shared_ptr<Pt> rid;
  std::shared_ptr<Pt> ite;
  std::optional<std::vector<std::shared_ptr<Pt>>> cre;
  std::vector<std::shared_ptr<Box>> attack;
  std::vector<std::shared_ptr<Body>> body;
  std::vector<std::shared_ptr<Box>> editAttack;
  std::vector<std::shared_ptr<Body>> editBody;
  std::vector<amf::Value> editAttackB;
  std::vector<amf::Value> attackB;
  // A borrowing frame holds its lender's very lists (see SharedList).
  SharedList<std::shared_ptr<LimbPose>> limbPose;
  SharedList<int32_t> upLimbs;
  SharedList<int32_t> lowLimbs;
  std::vector<amf::Value> rendered;

  // Descriptions for the authoring tool's lists.
  std::string at() const;
  std::string sf() const;
  std::string pt() const;
  std::string PT() const;

  JointCoordinates GetLimbJointCoordinates(int32_t limbType, int32_t joint) const;

  // ---- Frame_boxes.cpp: body, attack and bounding boxes from the edit boxes
  void ResetBoxes(const Spt& spt);
};
