/*
 * Describes a frame in short text codes and finds where a limb joint lies relative to the root.
 * The upper half may be borrowed from ref and the lower from ref_2, so the joint lookup reads the
 * lender's poses but places them with this frame's own.
 */
#include "sprite/Frame.h"

#include <cmath>

#include "core/C.h"
#include "platform/api/Numeric.h"

namespace {

// Joints are given in reference-frame pixels around this root.
constexpr int32_t kRootX = C::rfW_2;
constexpr int32_t kRootY = C::rfH_2;

// Dereferences unchecked, so callers test the pointer first.
bool Thrown(const std::shared_ptr<Pt>& p) { return p->vx != 0 || p->int1 != 0; }

}  // namespace

Frame::Frame(int32_t limbCount) {
  for (int32_t n = 0; n < limbCount; ++n) limbPose.push_back(std::make_shared<LimbPose>());
}

std::string Frame::at() const {
  if (attack.empty() || !attack.front()) return "";
  return attack.front()->refName.value_or("");
}

std::string Frame::sf() const { return sfx == -1 ? "" : std::to_string(sfx); }

std::string Frame::pt() const {
  std::string s = rsi > -1 ? "M" : "-";
  if (cat && !Thrown(cat)) s += "c";
  if (ite && !Thrown(ite)) s += "i";
  if (rid) s += "r";
  return s;
}

// Complements pt: with rsi 3 and a cat whose vx and int1 are both 0, pt gives "Mc" and this gives
// an empty string; a non-zero vx moves the cat here as "C".
std::string Frame::PT() const {
  std::string s;
  if (cat && Thrown(cat)) s += "C";
  if (ite && Thrown(ite)) s += "I";
  return s;
}

JointCoordinates Frame::GetLimbJointCoordinates(int32_t limbType, int32_t joint) const {
  JointCoordinates out{0, 0, limbType, joint};
  const bool upper = Limb::LimbIsUpperBody(limbType);
  const Frame* source = this;
  if (upper && ref) {
    source = ref.get();
  } else if (!upper && ref_2) {
    source = ref_2.get();
  }

  int32_t x = kRootX;
  int32_t y = kRootY;
  const auto& poses = source->limbPose;
  const LimbPose* pose = limbType >= 0 && static_cast<size_t>(limbType) < poses.size() ? poses[limbType].get() : nullptr;
  if (pose && joint >= 0 && static_cast<size_t>(joint) < pose->j.size()) {
    x = ToInt32(pose->j[joint].x);
    y = ToInt32(pose->j[joint].y);
  } else {
    out.limb = -1;
    out.joint = -1;
  }
  // Made relative before the transform, so scaling and rotation act about the root. A missing
  // joint becomes 0, 0 here, yet still takes the shifts below.
  x -= kRootX;
  y -= kRootY;

  // A borrowed half is drawn through this frame's own root-limb pose.
  const LimbPose* transform = nullptr;
  if (upper && ref && limbPose.size() > 1) {
    transform = limbPose[1].get();
  } else if (!upper && ref_2 && limbPose.size() > 3) {
    transform = limbPose[3].get();
  }
  if (transform) {
    Matrix m;
    m.Scale(transform->xScale, transform->yScale);
    m.RotateDegrees(transform->rotation);
    m.Translate(transform->dpx, transform->dpy);
    const double mx = m.MapX(x, y);
    const double my = m.MapY(x, y);
    x = ToInt32(mx);
    y = ToInt32(my);
  }
  // A joint at y -20 with footY 5 ends at -25.
  if (onGround) y -= footY;
  out.x = x;
  out.y = y;
  return out;
}
