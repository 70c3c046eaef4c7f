/*
 * Builds the pictures and animation data for items, projectiles, structures and small effects from
 * one table of kinds and one list of effect names. The work has two halves that meet through
 * picture numbers: the limb functions draw bitmaps and append them as PNG bytes, while the sprite
 * builders create frames that refer to those pictures by position. Neither half checks the other,
 * so the table order, the ruins placed after the intact pictures, and the limb names must agree on
 * both sides. Within a sprite, frames and actions are appended to flat lists, and groups find
 * their actions by slot; Finish runs once the groups are complete.
 */
#include "content/Items.h"

#include <algorithm>
#include <cmath>

#include "content/Looks.h"
#include "content/Raster.h"
#include "core/C.h"
#include "platform/api/Numeric.h"

namespace content {
namespace {

// Columns are name, type, colour, width and height. A row's position is also its group index and
// the number of its intact picture, and the first four rows choose the potion sounds by position,
// so inserting a row higher up shifts more than the table itself.
std::vector<ItemDef> MakeKinds() {
  return {
      {"potion_red", C::_itemType_potion, 0xE02020, 30, 44},
      {"potion_blue", C::_itemType_potion, 0x2050E0, 30, 44},
      {"potion_puppet_hp", C::_itemType_potion, 0x20C040, 30, 44},
      {"potion_puppet", C::_itemType_potion, 0xE0C020, 30, 44},
      {"box", C::_itemType_heavy, 0xA06A30, 70, 60},
      {"stone", C::_itemType_heavy, 0x8A8A8A, 66, 50},
      {"pillar", C::_itemType_column, 0xC8B89A, 34, 140},
      {"sword", C::_itemType_weapon, 0xD0D8E8, 16, 110},
      {"knife", C::_itemType_weapon, 0xC0C0C0, 12, 50},
      {"blast_energy", C::_itemType_blast, 0x40B0FF, 64, 48},
      {"blast_fire", C::_itemType_blast, 0xFF6010, 70, 52},
      {"blast_ice", C::_itemType_blast, 0xA0F0FF, 64, 48},
      {"blast_dark", C::_itemType_blast, 0xA020E0, 70, 52},
      {"blast_thunder", C::_itemType_blast, 0xFFF040, 60, 60},
      {"blast_arrow", C::_itemType_blast, 0xC09050, 70, 12},
      {"blast_knife", C::_itemType_blast, 0xD0D0D0, 44, 12},
      {"AUTO_THUNDER", C::_itemType_blast, 0xFFFF80, 50, 220},
      {"fire_explode", C::_itemType_effect, 0xFF8020, 120, 120},
      {"flag0", C::_itemType_flag, 0xFFFFFF, 50, 120},
      {"flaga", C::_itemType_flag, 0x4F9BFF, 50, 120},
      {"flagb", C::_itemType_flag, 0xFF7777, 50, 120},
      {"flagc", C::_itemType_flag, 0x40B040, 50, 120},
      {"flagd", C::_itemType_flag, 0xE8A030, 50, 120},
      {"castle", C::_itemType_castle, 0x8A8A96, 300, 280},
      {"mine", C::_itemType_mine, 0x8A6A3A, 180, 110},
      {"camp", C::_itemType_camp, 0xD89AC8, 170, 120},
      {"gate", C::_itemType_gate, 0x7A5028, 120, 200},
      {"fence", C::_itemType_fence, 0x8A6A3A, 160, 90},
      // Projectiles of the special flights.
      {"blast_arrowrain", C::_itemType_blast, 0xC09050, 70, 12},
      {"blast_boomerang", C::_itemType_blast, 0xD8B060, 56, 56},
      {"blast_chaseball", C::_itemType_blast, 0x60FFB0, 60, 60},
      {"blast_easonball", C::_itemType_blast, 0xFFA040, 60, 60},
      {"blast_bat", C::_itemType_blast, 0x602080, 70, 40},
      // The shots of the soldiers that fight at range, worth a blow each.
      {"shot_arrow", C::_itemType_blast, 0xC09050, 70, 12},
      {"shot_knife", C::_itemType_blast, 0xD0D0D0, 44, 12},
      {"shot_ball", C::_itemType_blast, 0x40B0FF, 64, 48},
  };
}

bool Blast(const ItemDef& d) { return d.type == C::_itemType_blast; }

// These tests go by exact name, so a new arrow or knife kind gets the special landing and sticking
// rules once its name is added here.
bool Arrow(const ItemDef& d) { return d.name == "blast_arrow" || d.name == "blast_arrowrain" || d.name == "shot_arrow"; }
bool Knife(const ItemDef& d) { return d.name == "blast_knife" || d.name == "shot_knife"; }
// rfind with start position 0 can match at the very beginning alone, which makes this a prefix
// test: "shot_ball" passes and "blast_arrow" does not.
bool SoldierShot(const ItemDef& d) { return d.name.rfind("shot_", 0) == 0; }

// The root of an item picture: the centre of a flying thing, else the middle of its base.
XY RootOf(const ItemDef& d) { return Blast(d) || d.type == C::_itemType_effect ? XY{d.w / 2.0, d.h / 2.0} : XY{d.w / 2.0, d.h - 2.0}; }

// Draws one kind into a bitmap already made at its size. The ruined form keeps the same size and
// root and changes the shade, and for a castle the outline too, so a standing frame and its ruin
// line up on the ground.
void DrawItem(Bitmap& bm, const ItemDef& d, bool ruined) {
  const double w = bm.Width(), h = bm.Height();
  const uint32_t c = ruined ? Shade(d.colour, 0.45) : d.colour;
  // The path is taken by value, so the command is added to a copy and the caller's path stays
  // without commands.
  auto fill = [&](ShapePath p, PathCommand cmd) {
    p.commands.push_back(cmd);
    Fill(bm, p);
  };
  switch (d.type) {
    case C::_itemType_potion:
      fill(Gradient(Shade(c, 0.6), Shade(c, 1.4), 0, 0, w, 0), Ellipse(2, h * 0.35, w - 4, h * 0.62));
      fill(Solid(Argb(0xE0E0E0), 1), Rect(w * 0.35, 2, w * 0.3, h * 0.38));
      break;
    case C::_itemType_blast:
    case C::_itemType_effect: {
      ShapePath glow;
      glow.fill.kind = Fill::Kind::Radial;
      glow.fill.stops = {{0, Argb(0xFFFFFF)}, {0.35, Argb(c)}, {1, Argb(c, 0)}};
      // The gradient radius is half the longer side, while the ellipse follows both sides. For the
      // 70 x 12 arrow the radius is 35, so the glow fades out at the tips but is cut at 6 of 35
      // above and below, which leaves a bright streak.
      glow.fill.x0 = glow.fill.x1 = w / 2, glow.fill.y0 = glow.fill.y1 = h / 2;
      glow.fill.r0 = 0, glow.fill.r1 = std::max(w, h) / 2;
      glow.stroke.width = 0;
      fill(glow, Ellipse(0, 0, w, h));
      break;
    }
    case C::_itemType_flag:
      fill(Solid(Argb(0x5A3A1A)), Rect(4, 2, 5, h - 4));
      fill(Gradient(Shade(c, 0.8), Shade(c, 1.2), 0, 0, w, 0, 1), Rect(9, 4, w - 12, h * 0.38));
      break;
    case C::_itemType_castle:
      // At a height of 280 the intact wall starts at 84 and is 196 tall; the ruin starts at 168
      // and is 112 tall. Both end at the bottom edge.
      fill(Gradient(Shade(c, 1.2), Shade(c, 0.7), 0, 0, 0, h), Rect(w * 0.1, h * (ruined ? 0.6 : 0.3), w * 0.8, h * (ruined ? 0.4 : 0.7)));
      if (!ruined) {
        fill(Gradient(Shade(c, 1.1), Shade(c, 0.6), 0, 0, w, 0), Rect(0, h * 0.08, w * 0.22, h * 0.92));
        fill(Gradient(Shade(c, 1.1), Shade(c, 0.6), 0, 0, w, 0), Rect(w * 0.78, h * 0.08, w * 0.22, h * 0.92));
        fill(Solid(Argb(0x2A1A10)), RoundRect(w * 0.4, h * 0.62, w * 0.2, h * 0.38, 18));
      }
      break;
    case C::_itemType_mine:
      // The ellipse runs past the bitmap on purpose of shape: at a height of 110 it starts at 22
      // and is 154 tall, so its widest line lies at 99 and the lower part falls outside, leaving a
      // mound.
      fill(Gradient(Shade(c, 1.2), Shade(c, 0.6), 0, 0, 0, h), Ellipse(0, h * 0.2, w, h * 1.4));
      fill(Solid(Argb(ruined ? 0x806020 : 0xFFD020)), Ellipse(w * 0.35, h * 0.45, w * 0.3, h * 0.3));
      break;
    case C::_itemType_camp: {
      ShapePath tent = Gradient(Shade(c, 1.2), Shade(c, 0.7), 0, 0, w, 0);
      tent.commands = {{PathCommand::Op::MoveTo, w * 0.5, 2}, {PathCommand::Op::LineTo, w - 2, h - 2},
                       {PathCommand::Op::LineTo, 2, h - 2}, {PathCommand::Op::Close}};
      Fill(bm, tent);
      fill(Solid(Argb(0x2A1A10)), Rect(w * 0.44, h * 0.55, w * 0.12, h * 0.45));
      break;
    }
    default: {
      // Heavy items, columns, weapons, gates and fences share this rounded block. The corner
      // radius is a fifth of the shorter side, 3.2 for the 16 wide sword. Box, gate and fence also
      // get three darker bars, at the quarters of their width.
      fill(Gradient(Shade(c, 1.25), Shade(c, 0.7), 0, 0, w, 0), RoundRect(1, 1, w - 2, h - 2, std::min(w, h) * 0.2));
      if (d.type == C::_itemType_gate || d.type == C::_itemType_fence || d.name == "box")
        for (int i = 1; i < 4; ++i) fill(Solid(Argb(Shade(c, 0.5))), Rect(w * i / 4.0 - 1.5, 2, 3, h - 4));
      break;
    }
  }
}

std::shared_ptr<LimbPic> Picture(const std::string& file, int w, int h, XY root, std::vector<uint8_t> png,
                                 std::vector<std::shared_ptr<LimbPic>>& pics) {
  auto pic = std::make_shared<LimbPic>(file);
  // The index is the position in the shared list, so it has to be read before the push below. It
  // counts whatever the caller's list already holds and is therefore not the picture number that
  // poses use.
  pic->index = static_cast<int32_t>(pics.size());
  pic->embeded = true;
  // The root is stored as the picture's one joint; PoseSingle puts that same point on the sprite's
  // root, so both have to come from the same RootOf result.
  pic->j = {root};
  pic->ba = std::make_shared<amf::Bytes>(std::move(png));
  (void)w, (void)h;
  pics.push_back(pic);
  return pic;
}

// Size and root of every picture of an item or effect limb, by picture number.
struct Pic {
  int w, h;
  XY root;
};

// The order has to match AddItemLimbs: all kinds intact in table order, then the ruins of the
// structures in table order. A different order here would pose one picture with the size and root
// of another.
std::vector<Pic> ItemPics() {
  std::vector<Pic> v;
  for (const auto& d : ItemKinds()) v.push_back(Pic{d.w, d.h, RootOf(d)});
  for (const auto& d : ItemKinds())
    if (d.type >= C::_itemType_castle) v.push_back(Pic{d.w, d.h, RootOf(d)});
  return v;
}

// Picture number of an item's ruin (structures only).
int RuinPic(int kind) {
  // Ruins are numbered after all intact pictures, so the count starts at the table size and adds
  // one for each structure before this one. With no structure above it, the castle in row 23 of 36
  // gets 36 and the mine after it gets 37. The result has meaning for structures alone, since
  // other kinds have no ruin picture.
  int n = static_cast<int>(ItemKinds().size());
  for (int k = 0; k < kind; ++k)
    if (ItemKinds()[k].type >= C::_itemType_castle) ++n;
  return n;
}

// One limb placed with its picture's root on the sprite's root.
void PoseSingle(const Pic& pic, int number, double rotation, double scale, Frame& f, bool attack,
                const std::string& attackName, bool body) {
  auto lp = std::make_shared<LimbPose>();
  lp->limbPicIndex = number;
  // The rotation is rounded to whole degrees first, and the matrix below uses the rounded value,
  // so the stored pose and the computed bounds describe the same angle.
  lp->rotation = ToInt32(std::lround(rotation));
  lp->xScale = lp->yScale = scale;
  Matrix m;
  // The order of steps matters: the root moves to the origin first so that scaling and turning
  // happen around it, and then it goes to the sprite's root at (500, 400). Moving it there earlier
  // would swing the picture around the wrong point.
  m.Translate(-pic.root.x, -pic.root.y);
  m.Scale(scale, scale);
  m.RotateDegrees(lp->rotation);
  m.Translate(500, 400);
  lp->j = {XY{500, 400}};
  f.limbPose = {lp};
  // The bounds come from the four transformed corners, because after a turn any corner can be the
  // outermost. The start values lie far outside the canvas, so the first corner replaces them all.
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  for (auto [px, py] : {std::pair<double, double>{0, 0}, {double(pic.w), 0}, {0, double(pic.h)}, {double(pic.w), double(pic.h)}}) {
    x1 = std::min(x1, m.MapX(px, py)), x2 = std::max(x2, m.MapX(px, py));
    y1 = std::min(y1, m.MapY(px, py)), y2 = std::max(y2, m.MapY(px, py));
  }
  // Even edges, so that the renderer's snapped crop is this crop.
  f.cx1 = static_cast<int32_t>(2 * std::floor(x1 / 2)), f.cy1 = static_cast<int32_t>(2 * std::floor(y1 / 2));
  // Near edges round down and far edges round up, so the whole picture stays inside. The unturned
  // 30 x 44 potion has its root at (15, 42) and covers x 485 to 515 and y 358 to 402; its crop
  // becomes 484 to 515 by 358 to 402.
  f.cx2 = static_cast<int32_t>(std::ceil(x2)), f.cy2 = static_cast<int32_t>(std::ceil(y2));
  // The same box measured from the sprite's root. For that potion it is -16 to 15 across and -42
  // to 2 down, so negative y lies above the root.
  f.dbx1 = f.cx1 - 500, f.dbx2 = f.cx2 - 500, f.dby1 = f.cy1 - 400, f.dby2 = f.cy2 - 400;
  // The crop's corner is taken off before the scaling, since the crop edges are in unscaled canvas
  // units.
  Matrix placed = m;
  placed.Translate(-f.cx1, -f.cy1);
  placed.Scale(f.r, f.r);
  f.lmat = std::vector<std::optional<Matrix>>{placed};
  auto e = std::make_shared<LZ>();
  e->i = 0, e->p = number, e->m = placed;
  f.uz = std::vector<std::shared_ptr<LZ>>{e};
  f.upLimbs = {0};
  f.footY = 0;
  f.lp1 = std::make_shared<LP>();
  f.lp1->rotation = lp->rotation, f.lp1->xScale = f.lp1->yScale = scale;
  f.UseDefBody = false;
  const int w = f.cx2 - f.cx1, h = f.cy2 - f.cy1;
  // The body box is the whole crop, 60 deep around the item's plane. The copy for editing holds
  // the same box in another form, with its centre in x1 and y1 and its size in x2, y2 and z1, so a
  // change to one has to be carried over to the other.
  if (body) {
    auto b = std::make_shared<Body>();
    b->x1 = f.dbx1, b->x2 = f.dbx2, b->y1 = f.dby1, b->y2 = f.dby2;
    b->z1 = -30, b->z2 = 30;
    b->cx = (b->x1 + b->x2) / 2, b->cy = (b->y1 + b->y2) / 2, b->w = w, b->h = h, b->t = 60;
    auto eb = std::make_shared<Body>(*b);
    eb->l = -1, eb->j = -1, eb->x1 = b->cx, eb->y1 = b->cy, eb->x2 = w, eb->y2 = h, eb->z1 = 60;
    f.body = {b};
    f.editBody = {eb};
  }
  // The attack box covers the same crop as the body, so a frame strikes with its whole picture.
  // The name is stored as a reference to an attack entry, which makes its spelling significant.
  if (attack) {
    auto a = std::make_shared<Box>();
    a->x1 = f.dbx1, a->x2 = f.dbx2, a->y1 = f.dby1, a->y2 = f.dby2, a->z1 = -30, a->z2 = 30, a->refName = attackName;
    auto ea = std::make_shared<Box>(*a);
    ea->l = -1, ea->j = -1, ea->x1 = (a->x1 + a->x2) / 2, ea->y1 = (a->y1 + a->y2) / 2, ea->x2 = w, ea->y2 = h, ea->z1 = 60;
    f.attack = {a};
    f.editAttack = {ea};
    f.newAttack = true;
  }
  // These bounds are set even for a frame with neither body nor attack, such as a closing frame.
  f.bx1 = f.dbx1, f.bx2 = f.dbx2, f.by1 = f.dby1, f.by2 = f.dby2, f.bz1 = -30, f.bz2 = 30;
}

// One frame of an action as written in the brace lists below; the values go by position. {pic, 0,
// 2, 2, false, "", false, 0, 0, special} means no turn, scale 2, duration 2, no attack, no body,
// no speed, and then the special. The picture number indexes the list given to AddSingleAction
// without a range check.
struct SingleKey {
  SingleKey(int pic_, double rotation_, double scale_, int duration_, bool attack_ = false, std::string attackName_ = "",
            bool body_ = true, double vx_ = 0, double vy_ = 0, int fSpec_ = 0)
      : pic(pic_), rotation(rotation_), scale(scale_), duration(duration_), attack(attack_),
        attackName(std::move(attackName_)), body(body_), vx(vx_), vy(vy_), fSpec(fSpec_) {}
  int pic;
  double rotation, scale;
  int duration;
  bool attack;
  std::string attackName;
  bool body;
  double vx, vy;
  int fSpec;
};

// With `eachLast` every frame is marked last: the item is put on a frame and
// stays there (gates and fences switch between open and closed frames).
void AddSingleAction(Spt& spt, ActionGroup& g, int slot, const std::string& name, const std::vector<Pic>& pics,
                     const std::vector<SingleKey>& keys, bool loop, bool eachLast = false) {
  auto action = std::make_shared<Action>(name, loop, true);
  action->index = static_cast<int32_t>(spt.action.size());
  // The action stores where its first frame lands in the sprite's flat list, so this is read
  // before the loop appends. Its frames follow one another from there up to a frame marked last.
  action->frameIndex = static_cast<int32_t>(spt.frame.size());
  for (size_t n = 0; n < keys.size(); ++n) {
    auto f = std::make_shared<Frame>();
    f->index = static_cast<int32_t>(spt.frame.size());
    // The first frame alone gets a name, built from group, action and slot, as in
    // "potion_red_GROUND_0".
    if (n == 0) f->name = g.name + "_" + name + "_" + std::to_string(slot);
    const SingleKey& k = keys[n];
    PoseSingle(pics[k.pic], k.pic, k.rotation, k.scale, *f, k.attack, k.attackName, k.body);
    f->duration = k.duration;
    f->vx = k.vx, f->vy = k.vy;
    f->fSpec = k.fSpec;
    f->last = eachLast || n + 1 == keys.size();
    spt.frame.push_back(f);
  }
  spt.action.push_back(action);
  auto& list = g.actionIndex[0];
  // Slots may be filled in any order. Growing the list puts -1 in the slots skipped so far, and
  // that value marks a slot without an action.
  if (static_cast<int>(list.size()) <= slot) list.resize(slot + 1, -1);
  list[slot] = action->index;
}

std::shared_ptr<ActionGroup> NewGroup(const std::string& name, int type, int index) {
  auto g = std::make_shared<ActionGroup>();
  g->name = name, g->type = type, g->index = index;
  // Four lists have to exist before AddSingleAction runs, because it writes to the first one
  // without creating it. The other three stay empty here.
  g->actionIndex.assign(4, {});
  return g;
}

// Gives each group a table of null action pointers in the same shape as its slot numbers. It
// copies the sizes as they are now, so a slot added afterwards would have no matching entry.
void Finish(Spt& spt) {
  for (auto& g : spt.actionGroup) {
    g->action.assign(4, {});
    for (size_t t = 0; t < 4; ++t) g->action[t].assign(g->actionIndex[t].size(), nullptr);
  }
}

std::shared_ptr<Spt> NewSprite(const std::string& id, int type, const std::string& lmi) {
  auto spt = std::make_shared<Spt>();
  spt->id = id, spt->name = id, spt->type = type;
  spt->lmiFiles = {"lmi_data/" + lmi + ".lmi"};
  auto slot = std::make_shared<SpriteLimb>();
  // The limb is found by name: "item_0" and "global_0" are the names that AddItemLimbs and
  // AddGlobalLimbs give their limbs.
  slot->limbName = id + "_0";
  spt->spriteLimb = {slot};
  return spt;
}

// A projectile's actions. Its flight frame's special picks a special flight;
// balls hold one pair of frames per size or speed, the second marked last.
void AddBlastActions(Spt& spt, ActionGroup& g, const ItemDef& d, int pic, const std::vector<Pic>& pics) {
  g.ite_screen = true;
  g.ite_gr = d.name == "AUTO_THUNDER" || d.name == "blast_arrowrain" ? 1 : 0;
  // What falls breaks where it lands (an arrow keeps its angle there).
  g.ite_landBreak = g.ite_gr == 1;
  // Boomerangs and homing shots keep their own flight clock instead of a lifetime.
  const bool ownClock = d.name == "blast_boomerang" || d.name == "blast_chaseball" || d.name == "blast_easonball" ||
                        d.name == "blast_bat";
  g.ite_lifeTime = ownClock ? 0 : 90;
  // The name decides which attack entry the projectile strikes with. The soldiers' shots share
  // "shot", whatever they look like, and what matches nothing falls to "blast", for example
  // blast_dark.
  const std::string atk = d.name == "AUTO_THUNDER" ? "thunder"
                          : d.name == "blast_fire"  ? "fire"
                          : d.name == "blast_ice"   ? "ice"
                          : SoldierShot(d)          ? "shot"
                                                    : "blast";
  // A shot strikes with its body as it strikes with its frames; without a name
  // its body would carry the attack table's first entry, the pick-up offer.
  g.ite_atkName1 = atk;
  // The shared closing frame of both explosions: enlarged, without attack or body, and carrying
  // the special that removes the projectile.
  const SingleKey kill{pic, 0, 2, 2, false, "", false, 0, 0, C::_fSpec_selfKill};
  // Works for slots already filled by AddSingleAction, since it follows the slot to the action and
  // on to the frame without checks. The returned frame is held by a shared pointer, so the
  // reference survives later growth of the frame list.
  auto firstFrame = [&](int slot) -> Frame& { return *spt.frame[spt.action[g.actionIndex[0][slot]]->frameIndex]; };
  AddSingleAction(spt, g, C::_bla_explodeGround, "EXPLODE_GROUND", pics, {{pic, 0, 1.5, 2, true, atk}, kill}, false);
  // An arrow keeps its angle where it lands.
  if (Arrow(d)) firstFrame(C::_bla_explodeGround).allowKeyTrigger = true;
  // Unlike the ground explosion, this one has no attack box: the blow has already landed, and a
  // second box would strike again.
  AddSingleAction(spt, g, C::_bla_explodeAttack, "EXPLODE_ATTACK", pics, {{pic, 0, 1.5, 2}, kill}, false);
  // A knife sticks in its last victim.
  if (Knife(d)) firstFrame(C::_bla_explodeAttack).attackMany = -1;
  // Builds the looping flight with one frame, or a pair, for each special listed. The specials sit
  // on the frames, so their order in the list is the order of the frames.
  auto flight = [&](std::vector<int> specials, bool pairs) {
    std::vector<SingleKey> keys;
    for (int special : specials) {
      for (int k = 0; k < (pairs ? 2 : 1); ++k) {
        // The size comes from the last digit of the special: a special ending in 2 gives 1.3. The
        // second frame of a pair is turned by 8 degrees so that the ball seems to spin.
        keys.push_back({pic, 8.0 * k, 1 + 0.15 * (special % 10), 2, true, atk, true, 0, 0, special});
      }
    }
    AddSingleAction(spt, g, C::_bla_sky, "SKY", pics, keys, true);
    if (!pairs) return;
    const int first = firstFrame(C::_bla_sky).index;
    // AddSingleAction marks just the final frame as last. Here the second frame of each pair is
    // marked too, so three specials give six frames with marks at offsets 1, 3 and 5, and playback
    // stays within one pair.
    for (size_t k = 1; k < keys.size(); k += 2) spt.frame[first + k]->last = true;
  };
  if (d.name == "blast_arrowrain") {
    flight({C::_fSpec_upDownArrows}, false);
  } else if (d.name == "blast_boomerang") {
    flight({C::_fSpec_boomerang, C::_fSpec_boomerang}, false);
  } else if (d.name == "blast_chaseball") {
    flight({C::_fSpec_chaseball, C::_fSpec_chaseball2, C::_fSpec_chaseball3}, true);
  } else if (d.name == "blast_easonball") {
    flight({C::_fSpec_easonball, C::_fSpec_easonball2, C::_fSpec_easonball3, C::_fSpec_easonball4}, true);
  } else if (d.name == "blast_bat") {
    flight({C::_fSpec_chasebat, C::_fSpec_chasebat}, false);
  } else {
    AddSingleAction(spt, g, C::_bla_sky, "SKY", pics, {{pic, 0, 1, 2, true, atk}, {pic, 8, 1.1, 2, true, atk}}, true);
  }
  // A knife is spent on its first victim; without tumbles it then explodes and sticks.
  if (Knife(d)) {
    // The walk relies on the flight having a frame marked last, which AddSingleAction ensures for
    // a list that is not empty. Knives use the plain flight, so this reaches its two frames and
    // stops.
    for (int k = firstFrame(C::_bla_sky).index;; ++k) {
      spt.frame[k]->attackMany = 1;
      if (spt.frame[k]->last) break;
    }
  }
  // Only what falls tumbles when it breaks: a tumble ends on the ground, and a
  // shot that flies straight would tumble up for ever. The others explode.
  if (g.ite_gr == 0) return;
  // Reached by AUTO_THUNDER and blast_arrowrain, the two kinds that fall. The three break slots
  // hold the same single small frame, which neither strikes nor can be struck.
  for (int slot : {C::_bla_breakGround, C::_bla_breakAttack, C::_bla_breakHit})
    AddSingleAction(spt, g, slot, "BREAK", pics, {{pic, 0, 0.6, 3, false, "", false, 0, 0, C::_fSpec_selfKill}}, false);
}

// The position in this list is the effect's slot, its picture number and its colour's index. The
// wood, stone and glass pieces stand at 10, 11 and 12, the numbers that BuildItemSprite writes
// next to those names, so new effects belong at the end.
const std::vector<std::string> kEffects = {"HIT",       "GUARD",     "DUST",       "MAGICS",     "GOPOINT",
                                           "ICE_PIECE1", "PLUSONE",  "PLUSFIVE",   "PLUSTHREE",  "BURNSMOKE",
                                           "PIECE_WOOD", "PIECE_STONE", "PIECE_GLASS"};
// Runs parallel to kEffects, thirteen entries each. Nothing compares the two lengths, so a name
// added without a colour would make AddGlobalLimbs read past the end.
const uint32_t kEffectColours[] = {0xFFF0A0, 0x80C0FF, 0xC8B090, 0xC080FF, 0x40FF60, 0xC0F0FF, 0x60FF60,
                                   0xFFC040, 0x60C0FF, 0x606060, 0xA06A30, 0x8A8A8A, 0xD0F0FF};

// The size and root repeat what AddGlobalLimbs draws and have to change together with it.
std::vector<Pic> GlobalPics() {
  std::vector<Pic> v;
  for (size_t k = 0; k < kEffects.size(); ++k) v.push_back(Pic{64, 64, XY{32, 32}});
  return v;
}

}  // namespace

const std::vector<ItemDef>& ItemKinds() {
  // The table is built on the first call and kept until the program ends, so references and
  // indices into it stay valid.
  static const std::vector<ItemDef> kinds = MakeKinds();
  return kinds;
}

// A linear search for an exact name. The result is -1 for an unknown name, which callers must test
// before using it as an index.
int ItemIndex(const std::string& name) {
  const auto& k = ItemKinds();
  for (size_t i = 0; i < k.size(); ++i)
    if (k[i].name == name) return static_cast<int>(i);
  return -1;
}

// The position of a name in this list is the slot of its action in the global sprite.
const std::vector<std::string>& GlobalActionNames() { return kEffects; }

std::shared_ptr<Spt> BuildItemSprite() {
  auto spt = NewSprite("item", Spt::ITEM, "item");
  spt->refSpt = "model0";
  const auto pics = ItemPics();
  const auto& kinds = ItemKinds();
  for (size_t n = 0; n < kinds.size(); ++n) {
    const ItemDef& d = kinds[n];
    auto g = NewGroup(d.name, d.type, static_cast<int>(n));
    const int pic = static_cast<int>(n);
    g->ite_dura = d.type >= C::_itemType_castle ? 3000 : 100;
    g->ite_duraD = 25;
    g->ite_obstacle = d.type >= C::_itemType_castle;
    // What can be carried falls and lands; structures and flags stand in the air action.
    const bool carried = d.type == C::_itemType_potion || d.type == C::_itemType_weapon ||
                         d.type == C::_itemType_heavy || d.type == C::_itemType_column;
    // Set before the branches below because AddBlastActions replaces it for projectiles, where
    // breaking on landing depends on falling.
    g->ite_landBreak = carried;
    if (carried) g->ite_gr = 1;
    if (d.type == C::_itemType_potion) {
      // The sound goes by table row and not by name: rows 0 to 3 are the red, blue, puppet_hp and
      // puppet potions. A potion placed further down would get the last sound.
      g->ite_sfx1 = n == 0 ? C::_potion_HP : n == 1 ? C::_potion_MP : n == 2 ? C::_potion_puppet_hp : C::_potion_puppet;
    }
    if (d.type == C::_itemType_weapon || d.type == C::_itemType_heavy || d.type == C::_itemType_column) {
      g->ite_atkName1 = "slash";
      g->ite_atkName2 = "heavy";
    }
    if (d.name == "box") {
      g->ite_standable = true;
      g->ite_weight = 3;
    }
    if (Blast(d)) {
      AddBlastActions(*spt, *g, d, pic, pics);
    } else if (d.type == C::_itemType_effect) {
      // The first frame steps back in depth: the flames burn behind what they sit on.
      AddSingleAction(*spt, *g, C::_bla_sky, "SKY", pics,
                      {{pic, 0, 0.6, 2, true, "fire", true, 0, 0, C::_fSpec_Zminus80}, {pic, 0, 1.2, 3, true, "fire"},
                       {pic, 0, 1.6, 3, false, "", false, 0, 0, C::_fSpec_selfKill}},
                      false);
    } else if (d.type == C::_itemType_gate || d.type == C::_itemType_fence) {
      // Ten standing frames from the frame base b: b open and b + 1 closed with
      // no army, then open and closed for armies 0 to 3.
      const int open = RuinPic(static_cast<int>(n));
      // The open frames show the ruin picture and the closed ones the intact picture. Army a has
      // its pair at b + 2 + 2a, so army 2 is open at b + 6 and closed at b + 7.
      std::vector<SingleKey> frames;
      for (int k = 0; k < 5; ++k) {
        frames.push_back({open, 0, 1, 30});
        frames.push_back({pic, 0, 1, 30});
      }
      AddSingleAction(*spt, *g, 0, "GROUND", pics, {{pic, 0, 1, 30}}, true);
      AddSingleAction(*spt, *g, C::_sky, "SKY", pics, frames, true, true);
    } else if (d.type >= C::_itemType_castle) {
      // The ruin frame follows the standing frame: a destroyed castle steps onto it.
      AddSingleAction(*spt, *g, 0, "GROUND", pics, {{pic, 0, 1, 30}}, true);
      // This action has one frame and RUIN is added right after it, so the ruin is the next frame
      // in the flat list. An action added between the two, or more frames here, would break that
      // step.
      AddSingleAction(*spt, *g, C::_sky, "SKY", pics, {{pic, 0, 1, 30}}, true);
      AddSingleAction(*spt, *g, 1, "RUIN", pics, {{RuinPic(static_cast<int>(n)), 0, 1, 30}}, true);
    } else {
      // Both arrays are indexed by slot and hold seven entries, so C::_90 may not exceed 6.
      // Carried items and flags pass through here, and each slot gets a single tilted frame.
      static const double tilt[] = {0, 0, 30, 60, 0, 45, 90};
      static const char* names[] = {"GROUND", "DROP", "SKY", "THROW", "HELD", "45", "90"};
      for (int slot = 0; slot <= C::_90; ++slot) {
        // An item strikes just while it is in the air or thrown; lying, dropped or held, it has a
        // body but no attack box.
        const bool hits = slot == C::_sky || slot == C::_throw;
        AddSingleAction(*spt, *g, slot, names[slot], pics,
                        {{pic, tilt[slot], 1, 3, hits, hits ? "thrown" : "", true}}, slot != C::_drop);
      }
    }
    if (d.type == C::_itemType_castle || d.type == C::_itemType_mine || d.type == C::_itemType_camp) {
      auto piece = std::make_shared<Piece>();
      piece->name = "stone";
      piece->i = 11;
      // The speeds are ranges from which the debris is thrown, and negative vertical speeds point
      // upward. Gates and fences get no debris, as the test above leaves them out.
      piece->vx1 = 4, piece->vx2 = 16, piece->vy1 = -30, piece->vy2 = -10, piece->vo1 = 5, piece->vo2 = 20, piece->num = 6;
      g->piece = {piece};
    } else if (Blast(d) && d.name != "AUTO_THUNDER") {
      auto piece = std::make_shared<Piece>();
      piece->name = "glass";
      piece->i = 12;
      piece->vx1 = 2, piece->vx2 = 8, piece->vy1 = -20, piece->vy2 = -6, piece->vo1 = 5, piece->vo2 = 15, piece->num = 2;
      g->piece = {piece};
    } else if (d.name == "box") {
      auto piece = std::make_shared<Piece>();
      piece->name = "wood";
      piece->i = 10;
      piece->vx1 = 4, piece->vx2 = 12, piece->vy1 = -24, piece->vy2 = -8, piece->vo1 = 5, piece->vo2 = 20, piece->num = 4;
      g->piece = {piece};
    }
    spt->actionGroup.push_back(g);
  }
  Finish(*spt);
  return spt;
}

std::shared_ptr<Spt> BuildGlobalSprite() {
  auto spt = NewSprite("global", Spt::EFFECT, "global");
  const auto pics = GlobalPics();
  auto g = NewGroup("effects", 0, 0);
  for (size_t n = 0; n < kEffects.size(); ++n) {
    const int pic = static_cast<int>(n);
    // Score labels, smoke and dust drift upward at 3, as y grows downward; the other effects stay
    // in place while they grow from 0.6 to 1.2 and turn by 30 degrees.
    const bool rise = kEffects[n].rfind("PLUS", 0) == 0 || kEffects[n] == "BURNSMOKE" || kEffects[n] == "DUST";
    const double vy = rise ? -3 : 0;
    AddSingleAction(*spt, *g, static_cast<int>(n), kEffects[n], pics,
                    {{pic, 0, 0.6, 1, false, "", false, 0, vy}, {pic, 15, 1, 2, false, "", false, 0, vy},
                     {pic, 30, 1.2, 2, false, "", false, 0, vy}},
                    false);
  }
  spt->actionGroup.push_back(g);
  Finish(*spt);
  return spt;
}

void AddItemLimbs(std::vector<std::shared_ptr<LimbPic>>& pics, std::vector<std::shared_ptr<Limb>>& limbs) {
  auto limb = std::make_shared<Limb>();
  limb->name = "item_0";
  limb->limbType = 0;
  const auto& kinds = ItemKinds();
  auto add = [&](const ItemDef& d, bool ruined) {
    Bitmap bm(d.w, d.h, true, 0);
    DrawItem(bm, d, ruined);
    auto pic = Picture("png_item/" + d.name + (ruined ? "_ruin" : "") + ".png", d.w, d.h, RootOf(d), EncodePng(bm), pics);
    // The limb translates between two numberings: a pose names a position within the limb, and
    // this entry gives the position in the shared list. Both lists below are filled together so
    // that they stay parallel.
    limb->limbPicIndex.push_back(pic->index);
    limb->limbPic.push_back(pic);
  };
  // Two passes, not one: ruins appended straight after their intact pictures would shift the
  // numbers that ItemPics and RuinPic count on.
  for (const auto& d : kinds) add(d, false);
  for (const auto& d : kinds)
    if (d.type >= C::_itemType_castle) add(d, true);
  limbs.push_back(limb);
}

void AddGlobalLimbs(std::vector<std::shared_ptr<LimbPic>>& pics, std::vector<std::shared_ptr<Limb>>& limbs) {
  auto limb = std::make_shared<Limb>();
  limb->name = "global_0";
  limb->limbType = 0;
  for (size_t n = 0; n < kEffects.size(); ++n) {
    Bitmap bm(64, 64, true, 0);
    const uint32_t c = kEffectColours[n];
    const std::string& name = kEffects[n];
    if (name.rfind("PLUS", 0) == 0) {
      // The last choice takes whatever else begins with PLUS, so a further label would read "+5"
      // until it gets its own case.
      Label(bm, name == "PLUSONE" ? "+1" : name == "PLUSTHREE" ? "+3" : "+5", 32, 32, 30, c);
    } else if (name.rfind("PIECE", 0) == 0 || name == "ICE_PIECE1") {
      // ICE_PIECE1 is tested by its full name because it does not begin with PIECE. The four
      // uneven corners make a shard whose turning can be seen.
      ShapePath p = Gradient(Shade(c, 1.3), Shade(c, 0.6), 0, 0, 64, 64);
      p.commands = {{PathCommand::Op::MoveTo, 20, 14}, {PathCommand::Op::LineTo, 50, 24},
                    {PathCommand::Op::LineTo, 40, 50}, {PathCommand::Op::LineTo, 14, 40}, {PathCommand::Op::Close}};
      Fill(bm, p);
    } else {
      ShapePath glow;
      glow.fill.kind = Fill::Kind::Radial;
      glow.fill.stops = {{0, Argb(0xFFFFFF)}, {0.3, Argb(c, 230)}, {1, Argb(c, 0)}};
      glow.fill.x0 = glow.fill.x1 = 32, glow.fill.y0 = glow.fill.y1 = 32, glow.fill.r1 = 32;
      glow.stroke.width = 0;
      // Hits and guards fill a circle of radius 31, while the rest get a flatter 60 x 44 ellipse
      // around the same centre (32, 32), which is also the root.
      glow.commands.push_back(name == "HIT" || name == "GUARD"
                                  ? PathCommand{PathCommand::Op::Circle, 32, 32, 31}
                                  : Ellipse(2, 10, 60, 44));
      Fill(bm, glow);
    }
    auto pic = Picture("png_global/" + name + ".png", 64, 64, XY{32, 32}, EncodePng(bm), pics);
    limb->limbPicIndex.push_back(pic->index);
    limb->limbPic.push_back(pic);
  }
  // The limb is complete before the shadows are made, so they join the shared picture list without
  // belonging to the limb or taking an effect's number.
  limbs.push_back(limb);
  // The ground shadows of characters and items. The drawing stretches the
  // small one from its corner as if it were 2 x 30 by 2 x 11 units (the
  // shadow's half sizes), so that is its size.
  for (const char* name : {"shadow", "shadowB"}) {
    const bool big = std::string(name) == "shadowB";
    Bitmap bm(big ? 160 : 60, big ? 40 : 22, true, 0);
    ShapePath p;
    p.fill.kind = Fill::Kind::Radial;
    p.fill.stops = {{0, Argb(0x000000, 150)}, {1, Argb(0x000000, 0)}};
    // The radius is half the width, so the shadow fades out fully at its sides. Above and below,
    // the ellipse cuts the small one at 11 of 30 along the gradient, where it is still dark.
    p.fill.x0 = p.fill.x1 = bm.Width() / 2.0, p.fill.y0 = p.fill.y1 = bm.Height() / 2.0, p.fill.r1 = bm.Width() / 2.0;
    p.stroke.width = 0;
    p.commands.push_back(Ellipse(0, 0, bm.Width(), bm.Height()));
    Fill(bm, p);
    Picture(std::string("png_global/") + name + ".png", bm.Width(), bm.Height(), XY{bm.Width() / 2.0, bm.Height() / 2.0},
            EncodePng(bm), pics);
  }
}

}  // namespace content
