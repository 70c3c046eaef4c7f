// The card list's art, drawn from arithmetic alone like the rest of the
// interface art.
#include "content/CardListArt.h"

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

// 60 x 60: a light disc in a dark rim; the list writes the count on it.
ArtSymbol CountBadge() {
  ShapePath disc = Gradient(0xFFFFFF, 0xD8D0B8, 0, 0, 0, 60, 4, 0xFF302010);
  disc.commands.push_back(PathCommand{PathCommand::Op::Circle, 30, 30, 27});
  return Clip("card_num", {ArtFrame{{ShapeItem({disc})}}});
}

// 292 x 329: a gold rim standing 12 px round a 268 x 305 short face.
ArtSymbol ChosenBorder() {
  ShapePath glow;
  glow.fill.kind = Fill::Kind::None;
  glow.stroke = Stroke{12, 0x70FFE060};
  glow.commands.push_back(RoundRect(6, 6, 280, 317, 24));
  ShapePath rim;
  rim.fill.kind = Fill::Kind::None;
  rim.stroke = Stroke{5, 0xFFFFD030};
  rim.commands.push_back(RoundRect(8, 8, 276, 313, 22));
  return Clip("card_chosen_border", {ArtFrame{{ShapeItem({FrameExtent(0, 0, 292, 329), glow, rim})}}});
}

// 300 x 120 like the choose button: a grey face, a barred circle in its left
// quarter; the label stands right of it (centred at 64% of the width).
ArtSymbol UnchooseButton() {
  ShapePath face = Gradient(0xD8D8D8, 0x686868, 0, 0, 0, 120, 4, 0xFF282828);
  face.commands.push_back(RoundRect(2, 2, 296, 116, 30));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(RoundRect(14, 8, 272, 44, 20));
  ShapePath ring;
  ring.fill.kind = Fill::Kind::None;
  ring.stroke = Stroke{8, 0xFFFFFFFF};
  ring.commands.push_back(PathCommand{PathCommand::Op::Circle, 58, 60, 28});
  ShapePath bar = Poly(Solid(0xFFFFFFFF), {{36, 44}, {42, 38}, {80, 76}, {74, 82}});
  return Clip("box_unchoose_button", {ArtFrame{{ShapeItem({face, gloss, ring, bar})}}});
}

}  // namespace

std::vector<ArtSymbol> CardListArt() { return {CountBadge(), ChosenBorder(), UnchooseButton()}; }

}  // namespace content
