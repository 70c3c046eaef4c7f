#include "core/RenderTier.h"

#include "core/G.h"
#include "data/Global.h"
#include "sprite/Spt.h"
#include "world/World.h"

const std::vector<RenderTier>& RenderTier::Rows() {
  // Row 3 comes before row 4: "iPad3,1" to "iPad3,3" would also match "iPad3".
  static const std::vector<RenderTier> rows = {
      {1, {"iPhone3,"}, 2, 4, 2, true, 66, false, false, false, false},
      {2, {"iPhone4,", "iPad2,", "iPod5,"}, 1.414, 3, 2, true, 33, false, false, false, false},
      {3, {"iPad3,1", "iPad3,2", "iPad3,3"}, 1, 2, 1.414, true, 22, false, false, false, false},
      {4, {"iPhone5,", "iPad3"}, 1, 2, 1.414, true, 11, false, false, false, false},
      {5, {}, 1, 2, 1.414, true, 11, true, false, false, false},
  };
  return rows;
}

const RenderTier& RenderTier::Choose(const std::string& os_text) {
  const auto& rows = Rows();
  for (const auto& row : rows) {
    for (const auto& text : row.texts) {
      if (os_text.find(text) != std::string::npos) return row;
    }
  }
  return rows.back();
}

void RenderTier::Apply() const {
  G::pic_r = pic_r;
  G::bg_r0 = bg_r0;
  G::ren_r = ren_r;
  G::draw_ren = draw_ren;
  World::mapC_ = mapC_;
  Global::hmat = Matrix{1 / pic_r, 0, 0, 1 / pic_r, 0, 0};
  Spt::Mrx = Matrix{pic_r, 0, 0, pic_r, 0, 0};
}
