/*
 * Creates its bitmaps and text nodes once, then on each frame drains the input events and places
 * the moving nodes anew. Positions, turn and fade are computed from the frame number and the
 * current stage size rather than accumulated, so a frame number gives the same picture at a given
 * size. Only the pointer position and the pressed flag carry over between frames.
 */
#include "demo/DemoScene.h"

#include <cmath>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<Bitmap> Checker(int size, uint32_t a, uint32_t b) {
  auto bmp = Bitmap::Create(size, size);
  // Whole-pixel cells, so `size` should be a multiple of 8: 160 gives cells of 20 and 200 gives
  // 25, while a remainder would leave a strip at the right and bottom unfilled.
  int cell = size / 8;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) bmp->FillRect(IntRect{x * cell, y * cell, cell, cell}, ((x + y) % 2) ? a : b);
  }
  return bmp;
}

std::shared_ptr<Bitmap> Glow(int size, uint32_t rgb) {
  auto bmp = Bitmap::Create(size, size);
  Shape s;
  ShapePath p;
  p.fill.kind = Fill::Kind::Radial;
  p.fill.x0 = p.fill.x1 = size / 2.0;
  p.fill.y0 = p.fill.y1 = size / 2.0;
  p.fill.r0 = 0;
  p.fill.r1 = size / 2.0;
  // Both stops share one colour and only alpha falls from 255 to 0, so `rgb` must come without
  // alpha bits, or the rim would not fade out fully.
  p.fill.stops = {{0, 0xFF000000 | rgb}, {1, rgb}};
  p.commands.push_back(PathCommand{PathCommand::Op::Circle, size / 2.0, size / 2.0, size / 2.0});
  s.paths.push_back(p);
  bmp->DrawShape(s, Matrix{});
  return bmp;
}

std::shared_ptr<Bitmap> Backdrop(int w, int h) {
  auto bmp = Bitmap::Create(w, h, false, 0xFF101830);
  Shape s;
  ShapePath p;
  p.fill.kind = Fill::Kind::Linear;
  p.fill.x0 = 0;
  p.fill.y0 = 0;
  p.fill.x1 = 0;
  p.fill.y1 = h;
  p.fill.stops = {{0, 0xFF1B2A4A}, {1, 0xFF3A1E2E}};
  p.commands.push_back(PathCommand{PathCommand::Op::Rect, 0, 0, static_cast<double>(w), static_cast<double>(h)});
  s.paths.push_back(p);
  bmp->DrawShape(s, Matrix{});
  return bmp;
}

std::shared_ptr<TextField> Line(const char* text, uint32_t color, double size) {
  auto t = std::make_shared<TextField>();
  t->text = text;
  t->color = color;
  t->size = size;
  t->bold = true;
  return t;
}
}  // namespace

DemoScene::DemoScene(Stage& stage) : stage_(stage) {
  stage_.background_argb = 0xFF000000;
  backdrop_ = stage_.NewBitmapNode(Backdrop(stage_.Width(), stage_.Height()));
  spinner_ = stage_.NewBitmapNode(Checker(160, 0xFFE8C547, 0xFF2F6FD0));
  spinner_->smoothing = true;
  fader_ = stage_.NewBitmapNode(Checker(200, 0xFFFFFFFF, 0xFFD03A2F));
  for (uint32_t rgb : {0xFF5020u, 0x20A0FFu, 0x40FF60u}) {
    auto g = stage_.NewBitmapNode(Glow(220, rgb));
    g->blend = BlendMode::Add;
    g->smoothing = true;
    glows_.push_back(g);
  }
  english_ = stage_.NewTextNode(Line("Kordavine display test", 0xFFFFFF, 40));
  chinese_ = stage_.NewTextNode(Line("繁體中文測試", 0xFFDD99, 48));
  marker_ = stage_.NewBitmapNode(Glow(48, 0xFFFFFF));
  marker_->blend = BlendMode::Add;
  // Nodes are added from back to front: the backdrop first, so that it covers nothing, and the
  // marker last.
  for (const auto& n : {backdrop_, spinner_, fader_}) stage_.Add(n);
  for (const auto& g : glows_) stage_.Add(g);
  stage_.Add(english_);
  stage_.Add(chinese_);
  stage_.Add(marker_);
}

void DemoScene::Frame(Platform& platform, int64_t frame) {
  for (const InputEvent& e : platform.input->TakeEvents()) {
    switch (e.kind) {
      case InputEventKind::PointerDown:
      case InputEventKind::TouchBegin:
        // A press also takes the position through the fallthrough, so a touch that had no move
        // before it still brings the marker to the finger.
        pressed_ = true;
        [[fallthrough]];
      case InputEventKind::PointerMove:
      case InputEventKind::TouchMove:
        pointer_x_ = e.x;
        pointer_y_ = e.y;
        break;
      case InputEventKind::PointerUp:
      case InputEventKind::TouchEnd:
        pressed_ = false;
        break;
      case InputEventKind::Resize:
        // Only the backdrop has the stage size baked into its pixels; the other nodes are placed
        // from the new width and height below.
        backdrop_->bitmap = Backdrop(stage_.Width(), stage_.Height());
        break;
      default:
        break;
    }
  }
  double w = stage_.Width(), h = stage_.Height();
  double t = static_cast<double>(frame);
  // Turn about the bitmap's own centre: centre to origin, turn, then place.
  Matrix m;
  // Half of the 160-pixel checker. At 3 degrees a frame it completes a turn in 120 frames.
  m.Translate(-80, -80);
  m.RotateDegrees(t * 3);
  m.Scale(1.2, 1.2);
  m.Translate(w * 0.25, h * 0.45);
  spinner_->matrix = m;
  fader_->SetPlacement(w * 0.55, h * 0.25);
  // Swings between 0 and 1 around 0.5, once every 90 frames.
  fader_->alpha = 0.5 + 0.5 * std::sin(t * 2 * kPi / 90);
  for (size_t i = 0; i < glows_.size(); ++i) {
    // The glows sit a third of a turn apart, which matches the three colours made in the
    // constructor. They circle in 120 frames on an ellipse of radii 120 and 80; the 110 taken off
    // is half a glow's size.
    double phase = t * 2 * kPi / 120 + static_cast<double>(i) * 2 * kPi / 3;
    glows_[i]->SetPlacement(w * 0.7 + std::cos(phase) * 120 - 110, h * 0.55 + std::sin(phase) * 80 - 110);
  }
  english_->SetPlacement(40 + 20 * std::sin(t * 2 * kPi / 150), h - 160);
  chinese_->SetPlacement(40, h - 100);
  // Centres the 48-pixel glow on the pointer. The starting position of -100 puts it at -124 to
  // -76, out of sight until the first pointer event.
  marker_->SetPlacement(pointer_x_ - 24, pointer_y_ - 24, 1, 1);
  marker_->alpha = pressed_ ? 1 : 0.4;
}
