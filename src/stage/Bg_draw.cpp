#include <cmath>

#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "platform/api/Numeric.h"
#include "platform/api/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "stage/Bg.h"

namespace {

// Tiles beyond this count in one layer mean the data cannot end its repetition.
constexpr long long kMaxTilesPerLayer = 100000;

// Takes the next pool entry for one piece: a picture pixel (px, py) lands at
// ((px * bg_r + drawX) * sss, (py * bg_r + drawY) * sss).
void DrawPiece(const std::shared_ptr<Bitmap>& picture, double drawX, double drawY, double sss) {
  DisplayNode* node = StageBitmapPool::Take(picture);
  if (!node) return;
  Matrix m;
  m.Scale(G::bg_r, G::bg_r);
  m.Translate(drawX, drawY);
  m.Scale(sss, sss);
  node->matrix = m;
}

struct View {
  int W, H, X, Y;
  double S;
};

void DrawItemLayer(Bg_layer& l, const View& v) {
  if (!l.itemObj && l.xOffset < 400 && Bg::createItemObj) l.itemObj = Bg::createItemObj(l);
  if (!l.itemObj) return;
  l.itemObj->Run();
  double half = v.S / 2;
  if (Bg::setItemCamera) {
    Bg::setItemCamera(half, 2.0 * v.X, 2.0 * v.Y, 2.0 * v.X + v.W / half, 2.0 * v.Y + v.H / half);
  }
  const int copies = (l.xDiv == 0 || l.xRepeatNo == 0) ? 1 : static_cast<int>(std::min<long long>(l.xRepeatNo, kMaxTilesPerLayer));
  for (int j = 0; j < copies; ++j) {
    l.itemObj->Place(ToInt32(2.0 * (l.x + static_cast<double>(l.xDiv) * j)), ToInt32(2.0 * l.y), ToInt32(2.0 * l.z));
    l.itemObj->DrawCombinedOnStage();
  }
}

}  // namespace

void Bg::DrawOnStage(int W, int H, int X, int Y, double S, bool /*front*/, double B) {
  const View v{W, H, X, Y, S};
  const int X2 = ToInt32(X + W / S);
  const int Y2 = ToInt32(Y + H / S);
  const double bg_r = G::bg_r;
  for (auto& g : group) {
    // Sums of stored ints are taken in doubles so extreme stages cannot overflow.
    const double gx = g->x, gy = g->y, gw = g->w, gh = g->h;
    if (gw != 0 && (gx > X2 || gy > Y2 || X > gx + gw || Y > gy + gh)) continue;
    const int gxS = ToInt32((gx - X) * S);
    const int gx2S = ToInt32((gx + gw - X) * S);
    const int gyS = ToInt32((gy - Y) * S);
    const int gy2S = ToInt32((gy + gh - Y) * S);
    for (auto& lp : g->layer) {
      Bg_layer& l = *lp;
      if (l.z > 0 || l.id.empty()) continue;
      if (l.isItem) {
        DrawItemLayer(l, v);
        continue;
      }
      if (!l.cap || !l.cap->bitmap) {
        GenLayers();
        continue;
      }
      const auto picture = l.cap->bitmap;
      const double sss = (S - B) * l.ss + B;
      auto in_view = [&](double drawX, double drawY) {
        return drawX * sss < W && drawY * sss < H && (drawX + l.w) * sss >= 0 && (drawY + l.h) * sss >= 0;
      };
      // The group's screen rectangle ends a row of tiles.
      auto past_group = [&](double drawX, double drawY) {
        if (gw == 0) return false;
        const int drawX2 = ToInt32(drawX + picture->Width() * bg_r);
        const int drawY2 = ToInt32(drawY + picture->Height() * bg_r);
        return gxS > drawX2 * sss || gyS > drawY2 * sss || drawX * sss > gx2S || drawY * sss > gy2S;
      };
      auto piece = [&](double drawX, double drawY) {
        if (in_view(drawX, drawY)) DrawPiece(picture, drawX, drawY, sss);
      };
      if (l.xDiv == 0) {
        piece((gx - X + l.x) * l.ss, (gy + l.y - Y) * l.ssy);
      } else if (l.xRepeatNo == 0) {
        const double drawY = (gy + l.y - Y) * l.ssy;
        const double end = (static_cast<double>(w) - l.xEnd) / l.ss;
        auto report = [&](const std::string& why) {
          if (l.tilingReported) return;
          l.tilingReported = true;
          trace::Write("Error! layer " + l.id + " of bg " + id + " " + why);
        };
        // The cut to an integer would keep j where it is for ever: such a
        // tiling is skipped whole (a loop that would not run needs no check).
        if (l.xOffset < end && !(ToInt32(l.xOffset + l.xDiv / l.ss) > l.xOffset)) {
          report("repeats with a step below 1; tiling skipped");
          continue;
        }
        long long count = 0;
        for (int j = l.xOffset; j < end;) {
          if (++count > kMaxTilesPerLayer) {
            report("repeats too often");
            break;
          }
          const double drawX = (gx - X + static_cast<double>(j) + l.x) * l.ss;
          if (past_group(drawX, drawY)) break;
          piece(drawX, drawY);
          const int next = ToInt32(j + l.xDiv / l.ss);
          if (next <= j) break;  // wrapped past the int range
          j = next;
        }
      } else {
        const int n = std::min<long long>(l.xRepeatNo, kMaxTilesPerLayer);
        for (int j = 0; j < n; ++j) {
          const double drawX = (gx - X + l.xOffset + l.x + static_cast<double>(l.xDiv) * j) * l.ss;
          const double drawY = (gy + l.y - Y) * l.ssy + static_cast<double>(l.yDiv) * j;
          if (past_group(drawX, drawY)) break;
          piece(drawX, drawY);
        }
      }
    }
  }
}
