// The title band every menu page sizes its title and close cross from, and the
// turning circle a page shows while it waits for the server, a share or an ad.
#include <algorithm>
#include <cmath>

#include "core/Runtime.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr const char* kPlainCircle = "loading_circle";
constexpr const char* kWhiteCircle = "loading_circlew";

// Whatever the id held goes first: the old node leaves the stage before its map entry is erased,
// since that entry is what finds it. Picture and node are then stored under the same id, and
// ShowCircle relies on finding both.
void LoadCircle(AppShell& a, int id, const char* symbol) {
  if (auto it = a.ui_bm.find(id); it != a.ui_bm.end()) {
    a.RemoveChildIfContainsBitmap(it->second);
    a.ui_bm.erase(it);
  }
  a.ui_bmp.erase(id);
  auto clip = a.art ? a.art->Make(symbol) : nullptr;
  HighQualityWhile high;
  std::shared_ptr<Bitmap> picture;
  if (clip && clip->Height() > 0) {
    // The circle is 8% of the stage height: on a stage 1000 high, a clip 40 high gets scale 2 and
    // a picture 80 high.
    const double scale = a.stageH * 0.08 / clip->Height();
    const ArtRect b = clip->Bounds();
    Matrix m;
    // The art's bounds need not start at 0,0, so they are moved there before scaling; otherwise
    // part of the circle could fall outside the picture.
    m.Translate(-b.x, -b.y);
    m.Scale(scale, scale);
    const int w = std::max(1, static_cast<int>(std::ceil(clip->Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(clip->Height() * scale)));
    picture = Bitmap::Create(w, h, true, 0);
    clip->DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
  } else {
    // Without its art the wait still shows where the circle would turn.
    trace::Write(std::string("spinner: no art \"") + symbol + "\"");
    const int side = std::max(1, static_cast<int>(std::ceil(a.stageH * 0.08)));
    picture = Bitmap::Create(side, side, true, 0);
  }
  a.ui_bmp[id] = picture;
  auto node = TheStage().NewBitmapNode(picture);
  a.ui_bm[id] = node;
  TheStage().Add(node);
}

void ShowCircle(AppShell& a, int id, int x, int y, const char* symbol) {
  if (auto it = a.ui_bmp.find(id); it == a.ui_bmp.end() || !it->second) LoadCircle(a, id, symbol);
  // The counter belongs to the shell, not to an id, so two circles shown in one frame advance it
  // by 10 degrees together.
  a.loading_circle_count = (a.loading_circle_count + 5) % 360;
  // Twelve positions: the picture stands for six calls, then jumps 30 degrees.
  const int angle = a.loading_circle_count / 30 * 30;
  const Bitmap& picture = *a.ui_bmp[id];
  Matrix m;
  // The picture's middle goes to the origin first, so that the rotation turns it in place; only
  // then is it moved to x and y, which are percentages of the stage.
  m.Translate(-picture.Width() / 2.0, -picture.Height() / 2.0);
  m.RotateDegrees(angle);
  m.Translate(a.stageW * x / 100.0, a.stageH * y / 100.0);
  a.ui_bm[id]->matrix = m;
}

void HideCircle(AppShell& a, int id) {
  if (auto it = a.ui_bm.find(id); it != a.ui_bm.end()) {
    a.RemoveChildIfContainsBitmap(it->second);
    a.ui_bm.erase(it);
  }
  a.ui_bmp.erase(id);
}

}  // namespace

double AppShell::TopTitleH() const { return std::min(stageW * 0.06, gamemap_border_h * 0.85); }

double AppShell::TopTitleY() const { return (gamemap_border_h - TopTitleH()) / 2; }

void AppShell::ShowRotateCircle(int id, int x, int y) { ShowCircle(*this, id, x, y, kPlainCircle); }
void AppShell::HideRotateCircle(int id) { HideCircle(*this, id); }
void AppShell::LoadRotateCircle(int id) { LoadCircle(*this, id, kPlainCircle); }

// Both colours share the same maps, so an id already loaded keeps its picture whichever Show is
// called; hiding it first makes the next Show load the other symbol.
void AppShell::ShowRotateCircleW(int id, int x, int y) { ShowCircle(*this, id, x, y, kWhiteCircle); }
void AppShell::HideRotateCircleW(int id) { HideCircle(*this, id); }
void AppShell::LoadRotateCircleW(int id) { LoadCircle(*this, id, kWhiteCircle); }

void AppShell::PlaceTitleCross(int id) {
  const double side = 0.8 * TopTitleH();
  AddButton(id, "button_cross2", side * 100 / stageW, side * 100 / stageH);
  if (auto it = buttons_bmp.find(id); it != buttons_bmp.end() && it->second) {
    buttons_x[id] = stageW - 0.8 * it->second->Height();
    buttons_y[id] = TopTitleY() + 0.1 * TopTitleH() + 0.5 * it->second->Width();
    PosButton(id);
  }
}
