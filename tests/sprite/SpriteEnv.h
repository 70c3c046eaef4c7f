#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/Platform.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/SeededRandom.h"
#include "platform/net/CannedNet.h"
#include "sprite/Limb.h"
#include "sprite/Spt.h"

namespace sprite_env {

// Every static the readers and renderers touch back at its start value, a
// headless clock, random and canned net behind the runtime, and the trace
// lines collected.
class SpriteEnv {
 public:
  SpriteEnv();
  ~SpriteEnv();
  SpriteEnv(const SpriteEnv&) = delete;
  SpriteEnv& operator=(const SpriteEnv&) = delete;

  HeadlessClock clock;
  SeededRandom random;
  CannedNet net;
  Platform platform;
  std::vector<std::string> traces;

  int CountTraces(const std::string& part) const;
};

// PNG bytes of a w x h picture of one colour (0xAARRGGBB, straight alpha).
std::shared_ptr<amf::Bytes> SolidPng(int w, int h, uint32_t argb);

// An embedded picture: its top-left corner at (cx, cy) in joint coordinates.
std::shared_ptr<LimbPic> Picture(const std::string& filename, int w, int h, uint32_t argb, int32_t cx, int32_t cy,
                                 std::vector<XY> joints, double r = 1);

// The two-limb test figure, files as the authoring tool writes them.
struct Figure {
  std::vector<uint8_t> lmiFile;  // "lmi_data/figure.lmi": limbs "f_chest" and "f_head"
  std::vector<uint8_t> sptFile;  // "spt_data/figure.spt": a HUMAN sprite
  static constexpr uint32_t chestColour = 0xFF2060C0;
  static constexpr uint32_t headColour = 0xFFE0A040;
};

// Frame 0 stands (crop 484,320..529,409 at r 0.5); frame 1 leans: chest turned
// -20 degrees, head 35 degrees, with a wider crop. The draw lists are worked
// out before writing, as the authoring tool does. Leaves the registries empty.
Figure MakeFigure();

}  // namespace sprite_env
