// The pad adjusting page: while paused, handles move the stick, the button
// cluster and the command button and size the stick and the cluster; OK
// stores the layout, Reset restores the default one.
#include <algorithm>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "fight/PadPlace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kPlayButton = 2;
constexpr int kDimming = 99;
constexpr int kTitle = 237, kOk = 238, kReset = 239;
constexpr int kDragStick = 241, kDragCluster = 242, kDragCommand = 243;
constexpr int kEnlargeStick = 244, kEnlargeCluster = 245;
constexpr int kReduceStick = 247, kReduceCluster = 248;
constexpr double kIdle = 0.8;
constexpr double kMinFactor = Global::pad_scale_min, kMaxFactor = Global::pad_scale_max;
constexpr double kHitScale = 1.3;

double Wd(const DisplayNode& n) { return n.bitmap ? n.bitmap->Width() * n.matrix.a : 0; }
double Ht(const DisplayNode& n) { return n.bitmap ? n.bitmap->Height() * n.matrix.d : 0; }

bool Held(const DisplayNode& n) { return n.alpha == 1; }

// v kept within [0, room], or at 0 when there is no room.
double Within(double v, double room) { return std::clamp(v, 0.0, std::max(0.0, room)); }

bool Over(const AppShell& a, const DisplayNode& n) {
  const double x = n.matrix.tx, y = n.matrix.ty;
  return a.touchx > x && a.touchx < x + Wd(n) && a.touchy > y && a.touchy < y + Ht(n);
}

}  // namespace

DisplayNode& AppShell::PadHandle(int id, const std::string& picture) {
  auto& node = ui_bm[id];
  if (!node) {
    auto bmp = art ? art->Picture(picture) : nullptr;
    node = TheStage().NewBitmapNode(bmp);
    ui_bmp[id] = bmp;
    node->smoothing = true;
    const double h = bmp && bmp->Height() > 0 ? bmp->Height() : 1;
    node->matrix.a = node->matrix.d = 0.09 * stageH / h;
    node->alpha = kIdle;
  }
  TheStage().Add(node);
  return *node;
}

void AppShell::PadAdjustRun() {
  if (auto it = ui_bm.find(kDimming); it != ui_bm.end() && it->second) {
    if (it->second->alpha < 0.69 || it->second->alpha > 0.71) it->second->alpha = 0.7;
  }
  gamepad_setup = true;
  if (auto it = buttons_bm.find(kPlayButton); it != buttons_bm.end() && it->second) it->second->visible = false;

  const double tx = 0.15 * stageW, ty = 0.015 * stageH, tw = 0.7 * stageW, th = 0.085 * stageH;
  ShowUIText(kTitle, Txt("controlsetting"), 0xFFFFFF, tx, ty, tw, th, "c");
  ui_texts[kTitle]->visible = true;
  AddLabelledButton(kOk, "box_ok_button2", 17, 9, "ok", 0.65, 0.9, 0.6, 0.46);
  AddLabelledButton(kReset, "box_restart_button", 17, 9, "reset", 0.65, 0.9, 0.6, 0.46);
  for (int id : {kOk, kReset}) {
    auto it = buttons_bm.find(id);
    if (it == buttons_bm.end() || !it->second) continue;
    const double w = DisplayedWidth(*it->second), h = DisplayedHeight(*it->second);
    buttons_x[id] = stageW / 2.0 + (id == kOk ? 0.65 : -0.65) * w;
    buttons_y[id] = ty + th + 0.8 * h;
    PosButton(id);
    it->second->visible = true;
  }

  DrawGamePad();
  // Shown even where the stage gives no squad to command: it can be moved.
  if (gamepad_c_bm) gamepad_c_bm->visible = true;
  gamepad_adjusting = false;

  struct Drag {
    int id;
    double *x, *y;
  };
  const Drag drags[] = {{kDragStick, &Global::dir_x, &Global::dir_y},
                        {kDragCluster, &Global::buttons_x, &Global::buttons_y},
                        {kDragCommand, &Global::command_x, &Global::command_y}};
  for (const Drag& d : drags) {
    DisplayNode& h = PadHandle(d.id, "control_drag");
    if (touchcount == 0) {
      h.alpha = kIdle;
    } else if (Held(h)) {
      gamepad_adjusting = true;
      *d.x = touchx;
      *d.y = touchy;
    }
    // Centred on its element, as far as the stage lets it.
    h.matrix.tx = Within(*d.x - Wd(h) / 2, stageW - Wd(h));
    h.matrix.ty = Within(*d.y - Ht(h) / 2, stageH - Ht(h));
    if (NewPress() && Over(*this, h)) {
      gamepad_adjusting = true;
      touchcount0 = touchcount;  // no later handle or button of this frame sees it
      h.alpha = 1;
    }
  }
  SizeHandle(kEnlargeStick, kDragStick, true, Global::dir_s, true);
  SizeHandle(kEnlargeCluster, kDragCluster, true, Global::buttons_s, false);
  SizeHandle(kReduceStick, kDragStick, false, Global::dir_s, true);
  SizeHandle(kReduceCluster, kDragCluster, false, Global::buttons_s, false);

  if (CheckPressButton(kOk, false, kHitScale, true, nullptr, true, G::_sfx_bubble, true)) {
    RemoveAdjustWidgets();
    gamepaused_and_quit = 0;
    Global::SetGamePadPosition();
    gamepad_setup = false;
  } else if (CheckPressButton(kReset, false, kHitScale, true, nullptr, true, G::_sfx_bubble, true)) {
    // The default placement's centres are stored only by OK.
    Global::ResetGamePadPosition();
  }
}

void AppShell::SizeHandle(int id, int drag, bool enlarge, double& factor, bool stick) {
  DisplayNode& h = PadHandle(id, enlarge ? "control_enlarge" : "control_reduce");
  if (const auto& d = ui_bm[drag]) {
    // The pair stands below-left and below-right of the drag handle and moves
    // sideways as one to stay on the stage. Where below would pass the
    // stage's bottom edge it stands mirrored above; the cluster's pair keeps
    // off its buttons, over the cluster or else under it.
    const double dw = Wd(*d), dh = Ht(*d), w = Wd(h), hh = Ht(h);
    const double left = d->matrix.tx - 0.6 * dw, right = d->matrix.tx + 0.6 * dw + w;
    const double shift = left < 0 ? -left : std::min(0.0, stageW - right);
    h.matrix.tx = d->matrix.tx + (enlarge ? -0.6 : 0.6) * dw + shift;
    const double below = d->matrix.ty + 1.039230 * dh;
    double y = below + hh > stageH ? d->matrix.ty + dh - 1.039230 * dh - hh : below;
    if (!stick) {
      const double mid = d->matrix.ty + dh / 2 - hh / 2;
      const PadPlace at = ClusterHandlesPlace(left + shift, right + shift, hh, below, mid, PadPlace{0, y});
      h.matrix.tx += at.dx;
      y = at.y;
    }
    h.matrix.ty = Within(y, stageH - hh);
  }
  // The touch is not taken: a handle over OK or Reset lets it reach the button.
  if (NewPress() && Over(*this, h)) {
    h.alpha = 1;
    // Within the range the save store takes back.
    factor = std::clamp(enlarge ? factor * 1.04 : factor / 1.04, kMinFactor, kMaxFactor);
  }
  if (touchcount == 0) {
    h.alpha = kIdle;
    return;
  }
  if (!Held(h)) return;
  gamepad_adjusting = true;
  if (!enlarge) {
    factor = std::max(kMinFactor, factor / 1.01);
    return;
  }
  factor = std::min(kMaxFactor, factor * 1.01);
  // The stick at most half the stage wide, the jump button at most 16 % of it.
  const DisplayNode* limit = stick ? gamepad_dir_bm.get() : gamepad_j_bm.get();
  const double scale = stick ? gamepad_dir_scale : gamepad_buts_scale;
  const double share = stick ? 0.5 : 0.16;
  if (limit && limit->bitmap && limit->bitmap->Width() > 0 && scale > 0)
    factor = std::max(kMinFactor, std::min(factor, share * stageW / (limit->bitmap->Width() * scale)));
  // On a very wide stage that would leave the cluster taller than the stage.
  if (!stick && limit && gamepad_buts_scale > 0) {
    double top = stageH, bottom = 0;
    std::vector<const DisplayNode*> cluster = {gamepad_a_bm.get(), gamepad_j_bm.get(), gamepad_g_bm.get()};
    for (const auto& b : gamepad_super_bms) cluster.push_back(b.get());
    for (const DisplayNode* n : cluster) {
      if (!n || !n->bitmap) continue;
      top = std::min(top, n->matrix.ty);
      bottom = std::max(bottom, n->matrix.ty + Ht(*n));
    }
    const double laid = limit->matrix.a / gamepad_buts_scale;
    if (bottom > top) factor = std::max(kMinFactor, std::min(factor, laid * stageH / (bottom - top)));
  }
}

PadPlace AppShell::ClusterHandlesPlace(double left, double right, double hh, double below, double mid,
                                       PadPlace fallback) const {
  std::vector<const DisplayNode*> cluster = {gamepad_a_bm.get(), gamepad_j_bm.get(), gamepad_g_bm.get()};
  for (const auto& b : gamepad_super_bms) cluster.push_back(b.get());
  const auto shown = [](const DisplayNode* b) { return b && b->bitmap && b->visible; };
  double top = stageH, bottom = 0, first = stageW, last = 0;
  for (const DisplayNode* b : cluster) {
    if (!shown(b)) continue;
    top = std::min(top, b->matrix.ty);
    bottom = std::max(bottom, b->matrix.ty + Ht(*b));
    first = std::min(first, b->matrix.tx);
    last = std::max(last, b->matrix.tx + Wd(*b));
  }
  std::vector<const DisplayNode*> buttons = cluster;
  buttons.push_back(gamepad_c_bm.get());
  const auto clear = [&](const PadPlace& p) {
    const double x0 = left + p.dx, x1 = right + p.dx;
    if (x0 < 0 || x1 > stageW || p.y < 0 || p.y + hh > stageH) return false;
    return std::none_of(buttons.begin(), buttons.end(), [&](const DisplayNode* b) {
      return shown(b) && b->matrix.tx < x1 && b->matrix.tx + Wd(*b) > x0 && b->matrix.ty < p.y + hh &&
             b->matrix.ty + Ht(*b) > p.y;
    });
  };
  const double gap = 0.1 * hh;
  const PadPlace places[] = {{0, below},
                             {0, top - gap - hh},
                             {0, bottom + gap},
                             {first - gap - right, mid},
                             {last + gap - left, mid}};
  for (const PadPlace& p : places) {
    if (clear(p)) return p;
  }
  return fallback;
}

void AppShell::RemoveAdjustWidgets() {
  UITextClear(kTitle, kTitle);
  ButtonsClear(kOk, kReset);
  UIClear(kDragStick, kReduceCluster);
}
