/*
 * Plays an effect frame by frame, moves it and removes it when its frames run out or it lands. Run
 * either copies the place of a followed object, integrates a free flight under gravity or drifts
 * by the frame's own vy, and only then advances the frame. Delete also takes the effect out of the
 * world's depth list. Drawing culls by the frame's box and passes on to a static routine that
 * works for any object with a sprite, frame and world.
 */
#include "objects/ObjE.h"

#include "platform/api/Matrix.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "sprite/Spt.h"
#include "world/World.h"

ObjE::ObjE(std::string id_, World* world_, std::shared_ptr<Spt> sprite, double scale_,
           std::optional<std::string> blend_)
    : Obj(Deferred{}, std::move(id_), world_, "com", -1, -1, -1), scale(scale_), blend(std::move(blend_)) {
  FinishConstruction(sprite);
  if (spt) {
    // Looking the lists up creates the missing entries for "0" in the sprite's caches.
    rPA();
    rPAH();
  }
}

std::vector<std::shared_ptr<RenderedPic>>& ObjE::rPA() { return spt->renderedPic["0"]; }
std::vector<std::shared_ptr<RenderedPic>>& ObjE::rPAH() { return spt->renderedPicH["0"]; }

void ObjE::Run() {
  if (followObj) {
    // y is not copied, so the effect keeps its own height while it follows.
    x = followObj->x;
    z = followObj->z;
  } else if (gravitable) {
    x += vx;
    z += vz;
    y += vy;
    o = ToInt32(o + vo);
    vy += world->gravity;
    // y grows downward, so a falling effect ends once its foot reaches landY. The return keeps the
    // frame code below from touching a deleted effect.
    if (y + f->footY >= landY) {
      Delete();
      return;
    }
  } else if (f->vy != 0) {
    y += f->vy;
  }
  // A frame of duration 2 shows for three steps: dur reaches 1 and 2, then 3 passes the limit.
  if (++dur <= f->duration) return;
  dur = 0;
  if (f->last) {
    // A flying effect holds its last frame until the landing test above ends it.
    if (!gravitable) Delete();
    return;
  }
  ++fi;
  if (fi < static_cast<int>(spt->frame.size()) && spt->frame[fi]) {
    f = spt->frame[fi];
  } else {
    // Nothing left to show.
    trace::Write("Frame not defined [" + std::to_string(fi) + "] in spt " + spt->name);
    Delete();
  }
}

void ObjE::Delete() {
  followObj = nullptr;
  Obj::Delete();
  if (!inObjZ || !world) return;
  // Takes out this effect itself, wherever the step that deletes it stands.
  inObjZ = false;
  auto& list = world->objZ;
  for (size_t k = list.size(); k-- > 0;) {
    if (list[k].get() == this) {
      std::shared_ptr<Obj> keep = std::move(list[k]);  // lives until this call returns
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
      return;
    }
  }
}

void ObjE::DrawCombinedOnStage() {
  if (!f || !world) return;
  const World& w = *world;
  // Facing the other way mirrors the box about x: edges 10 and 30 become x - 30 and x - 10.
  const double left = facing == 0 ? x + f->dbx1 : x - f->dbx2;
  const double right = facing == 0 ? x + f->dbx2 : x - f->dbx1;
  if (left > w.sclX2 || right < w.sclX || z + y + f->dby1 > w.sclY2 || z + y + f->dby2 < w.sclY) return;
  DrawFrameApp0(*this, x - w.sclX, z - w.sclY, scale, blend);
}

void ObjE::DrawFrameApp0(Obj& o, double drawX, double drawZ, double scale, const std::optional<std::string>& blend) {
  if (!o.f || !o.world || !o.spt) return;
  const Frame& f = *o.f;
  const double s = o.world->scale;
  const double r = f.r;
  // The root of a frame's cached half, recorded once for every object of the sprite.
  auto root = [&](int index) -> const RenderedPic* {
    if (index < 0) return nullptr;
    auto& list = o.spt->renderedPic["0"];
    if (index >= static_cast<int>(list.size()) || !list[index]) o.spt->RenderFrameRootXYonly("0", index, true, r);
    auto& after = o.spt->renderedPic["0"];
    return index < static_cast<int>(after.size()) ? after[index].get() : nullptr;
  };
  Matrix m;
  int drawFi = o.fi;
  double drawR = r;
  if (!f.ref) {
    const RenderedPic* rp = root(o.fi);
    if (!rp) return;
    // Puts the root at the origin, so that rotation and mirroring turn about it and not about the
    // picture's corner.
    m.Translate(-rp->rootX, -rp->rootY);
    if (o.o != 0) m.RotateDegrees(o.o);
    m.Scale(o.facing == 0 ? scale / r : -scale / r, scale / r);
  } else {
    // This frame borrows another frame's picture, placed by its own limb data.
    const int refI = f.ref->index;
    const double q = f.ref->r;
    const RenderedPic* rp = root(refI);
    if (!rp) return;
    m.Translate(-rp->rootX, -rp->rootY);
    if (f.lp1) {
      m.Scale(f.lp1->xScale, f.lp1->yScale);
      m.RotateDegrees(f.lp1->rotation);
      // Still in picture pixels, hence the factor q: with q 2 and dpx 10 this moves 20 pixels,
      // which 1 / q below turns back into 10 units.
      m.Translate(f.lp1->dpx * q, f.lp1->dpy * q);
    }
    if (o.o != 0) m.RotateDegrees(o.o);
    m.Scale(o.facing == 0 ? 1 / q : -1 / q, 1 / q);
    drawFi = refI;
    drawR = q;
  }
  m.Translate(drawX, drawZ + o.y);
  m.Scale(s, s);
  o.spt->DrawCombinedFrame("0", drawFi, true, drawR, m, blend);
}
