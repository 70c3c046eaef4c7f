/*
 * Turns a stage's workspaces into the bitmaps its layers draw. GenLayers links caps to layers by
 * id, has RegenBm compose a workspace wherever a cap still lacks its bitmap, cuts the caps out and
 * drops the large workspace picture. Composing stops while a picture is not decoded; GenLayers
 * then returns false and must be called again, as DrawOnStage does when it meets a layer without a
 * bitmap. Workspaces may paste one another, so those in progress sit on a shared stack that
 * exposes cycles.
 */
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "objects/ObjBg.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "stage/Bg.h"

namespace {

// Workspaces being composed right now: a paste that reaches one of them again
// would recurse without end.
std::vector<const Bg_workspace*>& ComposingStack() {
  static std::vector<const Bg_workspace*> stack;
  return stack;
}

struct ComposeGuard {
  explicit ComposeGuard(const Bg_workspace* ws) { ComposingStack().push_back(ws); }
  // Also runs on the early returns of RegenBm, so a workspace still waiting for a picture is not
  // taken for a cycle on the next try.
  ~ComposeGuard() { ComposingStack().pop_back(); }
};

bool IsComposing(const Bg_workspace* ws) {
  auto& s = ComposingStack();
  return std::find(s.begin(), s.end(), ws) != s.end();
}

Bg_workspace* FindPasteSource(const Bg_workspacePic& p) {
  if (p.pasteWS_bgId.empty()) return nullptr;
  auto it = Global::bg.find(p.pasteWS_bgId);
  if (it == Global::bg.end() || !it->second) return nullptr;
  for (auto& ws : it->second->workspace) {
    if (ws && ws->id == p.pasteWS_wsId) return ws.get();
  }
  return nullptr;
}

// Pending makes the caller stop and try again later; Cycle drops one paste, since waiting would
// never resolve it.
enum class Source { Ready, Pending, Cycle };

// Composes a paste source unless that would close a cycle.
Source ComposeSource(Bg_workspace& src) {
  // Asked before the picture: a workspace pasting itself has one by its second pass.
  if (IsComposing(&src)) return Source::Cycle;
  if (src.bm) return Source::Ready;
  src.RegenBm();
  return src.bm ? Source::Ready : Source::Pending;
}

Bitmap* Decoded(const std::string& path) {
  auto it = Global::bitmapData.find(path);
  return it == Global::bitmapData.end() ? nullptr : it->second.get();
}

// Scale about the centre of a w x h source, then move; the shared shape of both draws.
Matrix PlaceMatrix(const Bg_workspacePic& p, double w, double h, double tx, double ty, Matrix m) {
  // Centring first keeps the picture in its own box: with scaleX -1 a width of 100 goes to
  // -50..50, is mirrored, and returns to 0..100.
  if (p.scaleX != 1 || p.scaleY != 1 || p.o != 0) {
    m.Translate(-w / 2, -h / 2);
    if (p.scaleX != 1 || p.scaleY != 1) m.Scale(p.scaleX, p.scaleY);
    m.Rotate(p.o * C::pi_180);
    m.Translate(w / 2, h / 2);
  }
  m.Translate(tx, ty);
  return m;
}

}  // namespace

// The first pass only checks that pictures are decoded and paste sources composed; the second
// draws. Stopping in the first leaves bm untouched, so no half-drawn workspace reaches the caps.
void Bg_workspace::RegenBm() {
  ComposeGuard guard(this);
  for (size_t i = 0; i < pic.size(); ++i) {
    const auto& p = pic[i];
    if (!p) {
      trace::Write("Error! pic[" + std::to_string(i) + "] of bg is null!");
      return;
    }
    std::string path = p->bitmapPath;
    if (path.empty()) {
      if (p->pasteWS_bgId.empty()) continue;
      if (Bg_workspace* src = FindPasteSource(*p)) {
        switch (ComposeSource(*src)) {
          case Source::Ready: continue;
          case Source::Cycle:
            // Only the paste that closes the cycle is left out.
            trace::Write(src == this ? "Error! workspace " + id + " pastes itself; paste skipped"
                                     : "Error! workspace " + id + " pastes " + src->id + " through a cycle; paste skipped");
            continue;
          case Source::Pending: return;
        }
      }
    }
    if (!Decoded(path)) {
      Global::LoadPng(path);
      return;
    }
  }
  if (!bm || bm->Width() != w || bm->Height() != h) {
    if (w <= 0 || h <= 0) return;
    bm = Bitmap::Create(w, h, true, 0);
  }
  // A reused bitmap still holds the previous composition.
  bm->FillRect(IntRect{0, 0, bm->Width(), bm->Height()}, 0x00000000);
  for (const auto& p : pic) {
    Bg_workspace* src = nullptr;
    Bitmap* picture = nullptr;
    double r0 = 1;
    if (p->bitmapPath.empty()) {
      src = FindPasteSource(*p);
      // Asked again although the first pass did so: an earlier pic pasting the same source has
      // released its bitmap by now.
      if (!src || ComposeSource(*src) != Source::Ready) continue;
    } else {
      picture = Decoded(p->bitmapPath);
      if (!picture) continue;
      auto r = Global::r0.find(p->bitmapPath);
      // Stored pixels per workspace unit: a picture 200 pixels wide with r0 0.5 covers 400 units.
      // Zero or negative entries stay at 1, as r0 is a divisor below.
      if (r != Global::r0.end() && r->second > 0) r0 = r->second;
    }
    for (int row_i = 0; row_i < p->row; ++row_i) {
      // Columns also run to the left of the origin: coln 1, col 2 and col_sx 50 give offsets -50,
      // 0 and 50 in the first row.
      for (int c = -p->coln; c < p->col; ++c) {
        double dx = c * p->col_sx + row_i * p->row_sx;
        double dy = row_i * p->row_sy + c * p->col_sy;
        double tx = p->x + dx + all_sx, ty = p->y + dy;
        if (src) {
          Matrix m = PlaceMatrix(*p, src->bm->Width(), src->bm->Height(), tx, ty, Matrix{});
          bm->Draw(*src->bm, m, nullptr, BlendMode::Normal, nullptr, false);
        } else {
          Matrix m;
          m.Scale(1 / r0, 1 / r0);
          m = PlaceMatrix(*p, picture->Width() / r0, picture->Height() / r0, tx, ty, m);
          bm->Draw(*picture, m, nullptr, BlendMode::Normal, nullptr, r0 < 0.4);
        }
      }
    }
    if (src) src->bm = nullptr;
  }
}

// Links are rebuilt from nothing; where several caps name one layer, the first in workspace order
// wins.
void Bg::AssignCapToLayer() {
  for (auto& l : layer) l->cap = nullptr;
  for (auto& ws : workspace) {
    for (auto& cap : ws->cap) {
      for (auto& l : layer) {
        if (!l->cap && !l->id.empty() && l->id == cap->layerId) l->cap = cap;
      }
    }
  }
}

void Bg::CreateUnfinishedLayerFromCap() {
  for (auto& ws : workspace) {
    for (auto& cap : ws->cap) {
      if (!cap->initLayerAttributes) continue;
      std::shared_ptr<Bg_layer> l;
      for (auto& candidate : layer) {
        // Layers marked manual are passed over, so their values are not overwritten from the cap.
        if (candidate->id == cap->layerId && !candidate->manual) {
          l = candidate;
          break;
        }
      }
      if (!l) {
        l = std::make_shared<Bg_layer>();
        layer.push_back(l);
      }
      l->id = cap->layerId;
      // A negative layerX counts back from the stage width: w 1000 and layerX -200 give 800.
      l->x = cap->layerX < 0 ? ToInt32(static_cast<double>(w) + cap->layerX) : cap->layerX;
      l->y = cap->layerY;
      l->xDiv = cap->layerXDiv;
      l->yDiv = cap->layerYDiv;
      l->yCenter = cap->layerYCenter;
      l->xEnd = cap->layerXEnd;
      l->xOffset = cap->layerXOffset;
      l->xRepeatNo = cap->layerXRepeatNo;
      l->ss = cap->ss;
      l->ssy = cap->ssy;
      l->w = cap->sx;
      l->h = cap->sy;
    }
  }
}

bool Bg::GenLayers() {
  AssignCapToLayer();
  CreateUnfinishedLayerFromCap();
  const double bg_r = G::bg_r;
  for (auto& ws : workspace) {
    bool missing = std::any_of(ws->cap.begin(), ws->cap.end(), [](const auto& c) { return !c->bitmap; });
    if (!missing) continue;
    if (!ws->bm) ws->RegenBm();
    if (!ws->bm) return false;
    for (auto& cap : ws->cap) {
      if (cap->bitmap) continue;
      if (cap->sx <= 0 || cap->sy <= 0) {
        trace::Write("warning: cap " + cap->layerId + " has no area");
        // The tiny bitmap marks the cap as done; left null, it would have its workspace composed
        // again on each call.
        cap->bitmap = Bitmap::Create(1, 1, true, 0);
        continue;
      }
      // Caps are stored reduced by bg_r and DrawOnStage enlarges them again: sx 100 at bg_r 2
      // gives 50 pixels. Above 2.1 the target grows by bg_r pixels, and fx stretches the content
      // to fill it.
      double pad = bg_r > 2.1 ? bg_r : 0;
      double fx = (cap->sx / bg_r + pad) / cap->sx;
      double fy = (cap->sy / bg_r + pad) / cap->sy;
      int pw = static_cast<int>(std::ceil(cap->sx * fx));
      int ph = static_cast<int>(std::ceil(cap->sy * fy));
      auto pic = cap->trans ? Bitmap::Create(pw, ph, true, 0x00000000) : Bitmap::Create(pw, ph, false, 0xFFFF0000);
      Matrix m;
      // The cap's corner moves to the origin before scaling, because x and y are in workspace
      // units.
      m.Translate(-cap->x, -cap->y);
      m.Scale(fx, fy);
      pic->Draw(*ws->bm, m, nullptr, BlendMode::Normal, nullptr, false);
      cap->bitmap = pic;
    }
    ws->bm = nullptr;
  }
  return true;
}

std::vector<std::shared_ptr<ObjBg>> Bg::GenObjBgList(World* world) {
  AssignCapToLayer();
  CreateUnfinishedLayerFromCap();
  std::vector<std::shared_ptr<ObjBg>> out;
  for (auto& ws : workspace) {
    for (auto& cap : ws->cap) {
      for (auto& l : layer) {
        // DrawOnStage skips layers with z above 0; these become objects instead, with coordinates
        // doubled.
        if (l->id.empty() || l->id != cap->layerId || l->z <= 0) continue;
        auto o = std::make_shared<ObjBg>("", l->cap ? l->cap->bitmap : nullptr);
        o->x = 2.0 * l->x;
        o->y = 2.0 * l->y;
        o->z = 2.0 * l->z;
        o->ix = ToInt32(o->x);
        o->iy = ToInt32(o->y);
        o->iz = ToInt32(o->z);
        o->world = world;
        o->inObjZ = true;
        out.push_back(o);
      }
    }
  }
  return out;
}

// The next DrawOnStage finds the bitmaps missing and calls GenLayers, so this costs a fresh
// composition.
void Bg::CleanCache() {
  for (auto& g : group) {
    for (auto& l : g->layer) {
      if (l->cap) l->cap->bitmap = nullptr;
      l->itemObj = nullptr;
    }
  }
}
