// The results page's art: a portrait backdrop (a lit panel the avatar stands
// on) and the two button faces of its leaving buttons.
#include "content/SummaryArt.h"

#include "content/ArtItems.h"
#include "content/ButtonIcons.h"
#include "content/Raster.h"

namespace content {
namespace {

// 100 x 120: a rounded panel, light at the top, with a floor band under the feet.
ArtSymbol SummaryCover() {
  ShapePath panel = Gradient(0xDDE8F8, 0x7890B8, 0, 0, 0, 120, 2, 0xFF506080);
  panel.commands.push_back(RoundRect(1, 1, 98, 118, 10));
  ShapePath glow = Solid(0x50FFFFFF);
  glow.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 46, 34});
  ShapePath floor = Gradient(0x5A6E90, 0x34425C, 0, 96, 0, 118, 0);
  floor.commands.push_back(RoundRect(4, 96, 92, 20, 8));
  return Clip("summary_cover", {ArtFrame{{ShapeItem({panel, glow, floor})}}});
}

}  // namespace

std::vector<ArtSymbol> SummaryArt() {
  return {
      SummaryCover(),
      // Their labels are centred: the icons keep to the left tenth.
      ButtonFace("box_orange_restart_button", 0xFFB050, 0xD05000, 0x602000, ButtonIconPaths(ButtonIcon::Restart, 30, 21, 0x602000)),
      ButtonFace("box_next_stage_button", 0x90F070, 0x208A20, 0x0C4010, ButtonIconPaths(ButtonIcon::Next, 30, 21, 0x0C4010)),
  };
}

}  // namespace content
