/*
 * Keeps a fixed table of render settings and picks a row by searching the system description for
 * each row's texts, in table order.
 */
#include "core/RenderTier.h"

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
      // "iPad3,4" matches nothing in row 3 and falls to "iPad3" in row 4.
      if (os_text.find(text) != std::string::npos) return row;
    }
  }
  // The last row has no texts, so it is reached only here.
  return rows.back();
}
