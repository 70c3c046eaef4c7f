#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/api/Matrix.h"
#include "platform/codec/amf/AmfValue.h"
#include "sprite/JointList.h"
#include "sprite/PoseMatrix.h"

class Bitmap;


// One picture of a limb-picture file with its joints.
struct LimbPic {
  explicit LimbPic(std::string filename_ = "untitled") : filename(std::move(filename_)) {}

  int32_t index = -1;
  std::string filename = "untitled";
  std::shared_ptr<Bitmap> bitmap;
  std::shared_ptr<LimbPic> ref;
  int32_t refIndex = -1;
  std::shared_ptr<LimbPic> bmRef;
  int32_t bmRefIndex = -1;
  bool disabled = false;
  bool embeded = false;
  std::shared_ptr<amf::Bytes> ba;
  int32_t cx = 0;
  int32_t cy = 0;
  std::vector<XY> j{XY{}};
  double r0 = 1;
  double r = 1;

  // The joint count; a picture whose joints were cleared has none.
  int32_t Jlen() const { return static_cast<int32_t>(j.size()); }
};

// A named set of pictures for one limb type.
struct Limb {
  int32_t index = -1;
  std::string name = "untitled";
  int32_t limbType = -1;
  std::vector<std::shared_ptr<LimbPic>> limbPic;
  // An empty place in the file reads as -1.
  std::vector<int32_t> limbPicIndex;

  std::string limbTypeName() const { return TypeIDToTypeName(limbType); }

  // The kind defaults are those of a character (Spt::HUMAN).
  static bool LimbIsUpperBody(int32_t limbType);
  static int32_t NumType(int32_t sptType = 1);
  static std::string TypeIDToTypeName(int32_t limbType, int32_t sptType = 1);
};

// A sprite's slot for one limb type.
struct SpriteLimb {
  std::optional<std::string> limbName;
  std::shared_ptr<Limb> limb;
  double xScale = 1;
  double yScale = 1;
  int32_t limbType = 0;
  std::unordered_map<std::string, std::string> limbNames;
  std::unordered_map<std::string, std::shared_ptr<Limb>> limbs;

  std::string limbTypeName() const { return Limb::TypeIDToTypeName(limbType); }
};

// How one limb type is posed in one frame. The files name the fields in
// another order (limbPicIndex, blurX, blurY, matrix, rotation, ...); rotation
// stands beside the other whole numbers here, so that a pose, of which a
// sprite holds hundreds of thousands, is 88 bytes and not 96.
struct LimbPose {
  int32_t limbPicIndex = 0;
  int32_t blurX = 0;
  int32_t blurY = 0;
  int32_t rotation = 0;
  PoseMatrix matrix;
  double xScale = 1;
  double yScale = 1;
  int32_t dpx = 0;
  int32_t dpy = 0;
  JointList j;

  static bool IsLowerBody(int32_t limbType) { return !Limb::LimbIsUpperBody(limbType); }
};

// A copy of a root limb's transform, applied to a borrowed frame half.
struct LP {
  int32_t rotation = 0;
  double xScale = 1;
  double yScale = 1;
  int32_t dpx = 0;
  int32_t dpy = 0;
};

// One entry of a frame half's draw list, drawn back to front.
struct LZ {
  int32_t i = 0;
  int32_t p = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::optional<Matrix> m;
};
