// The online pages' art, drawn from arithmetic alone like the rest of the
// interface art.
#include "content/OnlineArt.h"

#include "content/ArtItems.h"
#include "content/ButtonIcons.h"
#include "content/Raster.h"

namespace content {
namespace {

Matrix Turned(double degrees, double x, double y) {
  Matrix m;
  m.RotateDegrees(degrees);
  m.Translate(x, y);
  return m;
}

// 100 x 40: rounded caps `l` and `r` round a plain middle `b` (20 to 80), so
// the middle can be stretched without bending the corners.
std::vector<ArtSymbol> CodeBack() {
  constexpr uint32_t kTop = 0x303848, kBottom = 0x10141C, kRim = 0xFFE0C070;
  auto cap = [&](const char* name, double x) {
    ShapePath p = Gradient(kTop, kBottom, 0, 0, 0, 40, 2, kRim);
    p.commands.push_back(RoundRect(x, 1, 38, 38, 12));
    return Clip(name, {ArtFrame{{ShapeItem({p})}}});
  };
  ShapePath mid = Gradient(kTop, kBottom, 0, 0, 0, 40, 0);
  mid.commands.push_back(Rect(0, 1, 60, 38));
  ShapePath rims = Solid(kRim);
  rims.commands.push_back(Rect(0, 0, 60, 2));
  rims.commands.push_back(Rect(0, 38, 60, 2));
  std::vector<ArtSymbol> out;
  out.push_back(cap("code_back_l", 1));
  out.push_back(cap("code_back_r", -19));
  out.push_back(Clip("code_back_b", {ArtFrame{{ShapeItem({mid, rims})}}}));
  Matrix at_b, at_r;
  at_b.Translate(20, 0);
  at_r.Translate(80, 0);
  // The caps' inner halves lie under the middle.
  out.push_back(Clip("code_back", {ArtFrame{{ClipItem("code_back_l", "l"), ClipItem("code_back_r", "r", at_r),
                                             ClipItem("code_back_b", "b", at_b)}}}));
  return out;
}

ArtSymbol CrossOnDisc() {
  ShapePath disc = Gradient(0x707888, 0x202430, 0, 0, 0, 100, 5, 0xFFFFFFFF);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 50, 50, 46});
  ShapePath bar = Solid(0xFFFFFFFF);
  bar.commands.push_back(RoundRect(-28, -7, 56, 14, 6));
  return Clip("button_cross3",
              {ArtFrame{{ShapeItem({disc}), ShapeItem({bar}, Turned(45, 50, 50)), ShapeItem({bar}, Turned(-45, 50, 50))}}});
}

}  // namespace

std::vector<ArtSymbol> OnlineArt() {
  std::vector<ArtSymbol> out = CodeBack();
  out.push_back(ButtonFace("box_ok_button", 0x90F070, 0x208A20, 0x0C4010));
  out.push_back(ButtonFace("box_unchoose_button2", 0xC8C8C8, 0x606060, 0x282828));
  out.push_back(CrossOnDisc());
  return out;
}

}  // namespace content
