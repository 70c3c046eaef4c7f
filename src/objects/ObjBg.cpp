/*
 * Shows one still picture as a stage layer. Each draw takes a pooled stage node for the bitmap and
 * gives it a matrix; without a picture, a world or a node it draws nothing.
 */
#include "objects/ObjBg.h"

#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "platform/api/Matrix.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "sprite/Spt.h"
#include "world/World.h"

ObjBg::ObjBg(std::string id_, World* world_, std::shared_ptr<Bitmap> picture)
    : Obj(Deferred{}, std::move(id_), world_, "com", -1, -1, -1), bm(std::move(picture)) {
  FinishConstruction(nullptr);
  type = Spt::OBJBG;
}

void ObjBg::DrawCombinedOnStage() {
  if (!bm || !world) return;
  const World& w = *world;
  const double k = 2 * G::bg_r;
  // Only y culls vertically: z serves the depth order alone.
  if (x > w.sclX2 || y > w.sclY2 || x + k * bm->Width() < w.sclX || y + k * bm->Height() < w.sclY) return;
  DisplayNode* node = StageBitmapPool::Take(bm);
  if (!node) return;
  Matrix m;
  // Enlarges about the picture's own corner first, so k does not stretch the position; the view
  // scale comes last and applies to both.
  m.Scale(k, k);
  m.Translate(x - w.sclX, y - w.sclY);
  m.Scale(w.scale, w.scale);
  node->matrix = m;
}

void ObjBg::ReleaseAll() {
  bm = nullptr;
  Obj::ReleaseAll();
}
