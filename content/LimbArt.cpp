/*
 * Paints limb pictures in code and appends them, with the limbs that use them, to the lists of a
 * limb-picture file. AddCharacterLimbs handles one character per call: it takes the shapes from
 * BuildOf and the colours from LookFor, then has DrawLimbPng paint and encode a picture for each
 * look and shape. DrawLimbArt chooses between the human and the horse painter, and these choose
 * the part by limb type. The painters layer shapes from back to front, so the order of their Fill
 * calls decides what stays visible.
 */
#include "content/LimbArt.h"

#include <algorithm>

#include "content/Raster.h"
#include "sprite/Spt.h"

namespace content {
namespace {

// A limb segment: a rounded bar from top to bottom, lit from the front.
void Bar(Bitmap& bm, uint32_t rgb, double inset = 1) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath p = Gradient(Shade(rgb, 0.7), Shade(rgb, 1.25), 0, 0, w, 0);
  // The inset applies on both sides and the corners take 45% of the shorter side. A 20 x 60
  // picture with inset 1 gives an 18 x 58 bar with radius 9, so its ends are almost half circles.
  p.commands.push_back(RoundRect(inset, inset, w - 2 * inset, h - 2 * inset, std::min(w, h) * 0.45));
  Fill(bm, p);
}

// Layers go hair, face, fringe, eye, nose. The face starts at 0.2 of the width and so leaves the
// hair showing behind it, while the nose reaches 0.98, past the face's edge at 0.94, which gives
// the profile its direction.
void Head(Bitmap& bm, const Look& look) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath hair = Gradient(Shade(look.hair, 0.8), Shade(look.hair, 1.2), 0, 0, w, h);
  hair.commands.push_back(Ellipse(1, 1, w * 0.8, h * 0.72));
  Fill(bm, hair);
  ShapePath face = Gradient(Shade(look.skin, 0.85), Shade(look.skin, 1.1), 0, 0, w, 0);
  face.commands.push_back(Ellipse(w * 0.2, h * 0.18, w * 0.74, h * 0.74));
  Fill(bm, face);
  ShapePath fringe = Solid(Argb(look.hair));
  fringe.commands.push_back(Ellipse(w * 0.12, h * 0.08, w * 0.62, h * 0.3));
  Fill(bm, fringe);
  ShapePath eye = Solid(Argb(0x101010));
  eye.commands.push_back(Ellipse(w * 0.68, h * 0.42, w * 0.1, h * 0.12));
  Fill(bm, eye);
  ShapePath nose = Solid(Argb(Shade(look.skin, 0.8)));
  nose.commands.push_back(Ellipse(w * 0.86, h * 0.52, w * 0.12, h * 0.1));
  Fill(bm, nose);
}

void Chest(Bitmap& bm, const Look& look) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath body = Gradient(Shade(look.top, 0.65), Shade(look.top, 1.3), 0, 0, w, 0);
  body.commands.push_back(RoundRect(2, 2, w - 4, h - 4, w * 0.3));
  Fill(bm, body);
  ShapePath stripe = Solid(Argb(look.accent));
  // The stripe sits off centre towards the front, and ends at 0.77 of the height, above the belt
  // that starts at 0.82.
  stripe.commands.push_back(Rect(w * 0.7, h * 0.15, w * 0.12, h * 0.62));
  Fill(bm, stripe);
  ShapePath belt = Solid(Argb(Shade(look.bottom, 0.6)));
  belt.commands.push_back(Rect(3, h * 0.82, w - 6, h * 0.1));
  Fill(bm, belt);
}

void Foot(Bitmap& bm, uint32_t rgb) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath p = Gradient(Shade(rgb, 0.6), Shade(rgb, 1.1), 0, 0, w, 0);
  p.commands.push_back(RoundRect(1, 1, w - 2, h - 2, h * 0.45));
  Fill(bm, p);
  ShapePath toe = Solid(Argb(Shade(rgb, 1.4)));
  toe.commands.push_back(Ellipse(w * 0.7, h * 0.2, w * 0.26, h * 0.6));
  Fill(bm, toe);
}

void Blade(Bitmap& bm, const Look& look) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath blade = Gradient(Shade(look.metal, 0.7), Shade(look.metal, 1.3), 0, 0, w, 0);
  // The blade starts at 0.22 of the height, under the guard that spans 0.18 to 0.24, so no gap
  // opens between them. The hilt has to be filled after it.
  blade.commands.push_back(RoundRect(w * 0.2, h * 0.22, w * 0.6, h * 0.76, w * 0.3));
  Fill(bm, blade);
  ShapePath hilt = Solid(Argb(look.accent), 1);
  hilt.commands.push_back(Rect(0, h * 0.18, w, h * 0.06));
  hilt.commands.push_back(Rect(w * 0.3, 0, w * 0.4, h * 0.18));
  Fill(bm, hilt);
}

void HorseHead(Bitmap& bm, const Look& look) {
  const double w = bm.Width(), h = bm.Height();
  ShapePath p = Gradient(Shade(look.top, 0.7), Shade(look.top, 1.2), 0, 0, w, 0);
  p.commands.push_back(RoundRect(1, 1, w - 2, h - 2, w * 0.45));
  Fill(bm, p);
  ShapePath eye = Solid(Argb(0x101010));
  // Both radii come from the width, which keeps the eye round in a tall picture.
  eye.commands.push_back(Ellipse(w * 0.15, h * 0.25, w * 0.22, w * 0.22));
  Fill(bm, eye);
  ShapePath mane = Solid(Argb(look.hair));
  mane.commands.push_back(Rect(0, 0, w * 0.25, h * 0.3));
  Fill(bm, mane);
}

void HorseBody(Bitmap& bm, const Look& look) {
  const double w = bm.Width(), h = bm.Height();
  // The gradient runs down the height here, not across the width as in the other limbs, so the
  // back is light and the belly dark.
  ShapePath p = Gradient(Shade(look.top, 1.2), Shade(look.top, 0.65), 0, 0, 0, h);
  p.commands.push_back(Ellipse(1, 1, w - 2, h - 2));
  Fill(bm, p);
  ShapePath saddle = Solid(Argb(look.accent), 1);
  saddle.commands.push_back(RoundRect(w * 0.4, 1, w * 0.22, h * 0.42, 6));
  Fill(bm, saddle);
}

// The case numbers are positions in the shapes of the human build. Paired cases share one painter
// and differ only in the size of the bitmap they fill.
void DrawHuman(Bitmap& bm, int k, const Look& look) {
  switch (k) {
    case 0: Head(bm, look); break;
    case 1: Chest(bm, look); break;
    case 3: Bar(bm, look.bottom); break;
    case 5: case 10: Bar(bm, look.top); break;
    case 6: case 11: case 7: case 12: Bar(bm, look.skin); break;
    case 14: case 17: case 15: case 18: Bar(bm, look.bottom); break;
    case 16: case 19: Foot(bm, Shade(look.bottom, 0.55)); break;
    case 20: case 24: Blade(bm, look); break;
    case 28: Bar(bm, Shade(look.accent, 0.7), 2); break;
    case 30: Bar(bm, look.hair, 2); break;
    case 32: {
      const double w = bm.Width(), h = bm.Height();
      ShapePath dome = Gradient(Shade(look.metal, 0.6), Shade(look.metal, 1.3), 0, 0, w, 0);
      // The ellipse is taller than the picture, whose lower edge cuts it off. At a height of 20 it
      // is 32 tall with its middle at 17, so little more than the upper half shows, as a dome.
      dome.commands.push_back(Ellipse(1, 1, w - 2, h * 1.6));
      Fill(bm, dome);
      ShapePath crest = Solid(Argb(look.accent));
      crest.commands.push_back(Rect(w * 0.42, 0, w * 0.16, h * 0.5));
      Fill(bm, crest);
      break;
    }
    // A type without a case of its own still gets a picture, a plain bar in the top colour.
    default: Bar(bm, look.top); break;
  }
}

// The same type numbers stand for other parts than in DrawHuman: 9 is the head here, and 7, 12, 16
// and 19 take the metal colour.
void DrawHorse(Bitmap& bm, int k, const Look& look) {
  switch (k) {
    case 1: HorseBody(bm, look); break;
    case 9: HorseHead(bm, look); break;
    case 0: Bar(bm, look.top); break;
    case 28: Bar(bm, look.hair, 2); break;
    case 7: case 12: case 16: case 19: Bar(bm, look.metal); break;
    default: Bar(bm, Shade(look.top, 0.9)); break;
  }
}

}  // namespace

void DrawLimbArt(Bitmap& bm, int limb_type, int kind, const Look& look) {
  if (kind == Spt::HORSE) DrawHorse(bm, limb_type, look);
  else DrawHuman(bm, limb_type, look);
}

std::vector<uint8_t> DrawLimbPng(const LimbShape& shape, int limb_type, int kind, const Look& look) {
  // The size comes straight from the shape, so a shape of width 0 must be skipped before this
  // call, as AddCharacterLimbs does.
  Bitmap bm(shape.w, shape.h, true, 0);
  DrawLimbArt(bm, limb_type, kind, look);
  return EncodePng(bm);
}

// Mounts use only the scale. Heroes, soldiers and models share the human build, where the helmet,
// braid, cape and weapon also count.
Build BuildOf(const CharacterDef& def) {
  if (def.kind == Kind::Mount) return HorseBuild(def.scale);
  return HumanBuild(def.scale, def.helmet, def.braid, def.cape, def.weapon);
}

// For "lucas" and type 3 this gives "lucas_3" in the default look and "lucas_d_3" in look "d".
std::string LimbName(const CharacterDef& def, int limb_type, const std::string& app) {
  return def.id + (app.empty() ? "" : "_" + app) + "_" + std::to_string(limb_type);
}

void AddCharacterLimbs(const CharacterDef& def, std::vector<std::shared_ptr<LimbPic>>& pics,
                       std::vector<std::shared_ptr<Limb>>& limbs) {
  const Build build = BuildOf(def);
  // The empty string stands for the default look and comes first. A hero thus makes three passes,
  // a soldier seven, a mount or model one.
  std::vector<std::string> apps{""};
  for (const auto& a : AppearanceLetters(def)) apps.push_back(a);
  for (const std::string& app : apps) {
    const Look look = app.empty() ? def.look : LookFor(def, app);
    for (size_t k = 0; k < build.shapes.size(); ++k) {
      const LimbShape& shape = build.shapes[k];
      // Width 0 marks a type this build lacks. Skipping it means that picture positions and limb
      // types drift apart, so the type is stored in limbType.
      if (shape.w == 0) continue;
      auto pic = std::make_shared<LimbPic>("png_spt/" + def.id + "/" + (app.empty() ? "0" : app) + "_" +
                                           std::to_string(k) + ".png");
      // The index is the position the picture is about to take, so it must be read before the
      // push_back below. With 10 pictures already in the list, the next gets 10. The limb index
      // follows the same rule on its own list.
      pic->index = static_cast<int32_t>(pics.size());
      pic->embeded = true;
      pic->j = shape.j;
      pic->ba = std::make_shared<amf::Bytes>(DrawLimbPng(shape, static_cast<int>(k), build.kind, look));
      auto limb = std::make_shared<Limb>();
      limb->index = static_cast<int32_t>(limbs.size());
      limb->name = LimbName(def, static_cast<int>(k), app);
      limb->limbType = static_cast<int32_t>(k);
      limb->limbPicIndex = {pic->index};
      limb->limbPic = {pic};
      pics.push_back(pic);
      limbs.push_back(limb);
    }
  }
}

}  // namespace content
