/*
 * Times the CPU drawing of bitmaps at two scales: a stage of 1000 transformed nodes composited
 * into one frame, and a single smoothed, rotated draw. Pictures, nodes and matrices are made
 * before the timing loops, which reuse one target bitmap.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/Stage.h"

namespace {

// A 64 x 64 picture with a shaded disc, like a limb or a pre-rendered frame.
std::shared_ptr<Bitmap> LimbPicture(uint32_t tint) {
  auto bmp = Bitmap::Create(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      int dx = x - 32, dy = y - 32;
      if (dx * dx + dy * dy > 30 * 30) continue;
      // Inside the disc x + y runs from 22 to 106, so the shade stays within 150 to 234 and fits
      // the green byte.
      uint32_t shade = static_cast<uint32_t>(128 + (x + y));
      bmp->SetPixel32(x, y, 0xFF000000u | (tint & 0xFF0000) | ((shade & 0xFF) << 8) | (tint & 0xFF));
    }
  return bmp;
}

// One frame of a match: 1000 stage bitmaps at assorted matrices on a 1280 x 720 stage.
void BM_CompositeThousandBitmaps(benchmark::State& state) {
  Stage stage(1280, 720);
  std::vector<std::shared_ptr<Bitmap>> pictures;
  for (uint32_t i = 0; i < 8; ++i) pictures.push_back(LimbPicture(0x200000u * i + 0x10 * i));
  // Fixed seed, so each run gets the same sequence; next yields 0 to 1 inclusive.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xFFFF) / 65535.0;
  };
  for (int i = 0; i < 1000; ++i) {
    auto node = stage.NewBitmapNode(pictures[i % pictures.size()]);
    Matrix m;
    // The centre goes to the origin first, so that mirroring, scaling and turning keep it there
    // and the last Translate alone places it.
    m.Translate(-32, -32);
    m.Scale(next() < 0.5 ? -1 : 1, 1);
    m.Scale(0.6 + next(), 0.6 + next());
    m.Rotate((next() - 0.5) * 2);
    m.Translate(next() * 1280, next() * 720);
    node->matrix = m;
    // 250 nodes are smoothed and 40 use Add, ten of them both.
    node->smoothing = i % 4 == 0;
    node->blend = i % 25 == 0 ? BlendMode::Add : BlendMode::Normal;
    stage.Add(node);
  }
  Bitmap frame(1280, 720);
  for (auto _ : state) {
    CompositeStage(stage, frame);
    benchmark::DoNotOptimize(frame.Data());
  }
  state.SetLabel("time per frame");
}
BENCHMARK(BM_CompositeThousandBitmaps)->Unit(benchmark::kMillisecond);

// Drawing a 200 x 200 picture through a rotated matrix with smoothing.
void BM_DrawRotatedSmoothed(benchmark::State& state) {
  auto src = Bitmap::Create(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) src->SetPixel32(x, y, 0xFF000000u | static_cast<uint32_t>(x) << 16 | static_cast<uint32_t>(y));
  Bitmap target(400, 400);
  Matrix m;
  m.Translate(-100, -100);
  m.RotateDegrees(33);
  // Half the diagonal is about 141, so around (200, 200) the turned square stays inside the target
  // at any angle.
  m.Translate(200, 200);
  for (auto _ : state) {
    target.Draw(*src, m, nullptr, BlendMode::Normal, nullptr, true);
    benchmark::DoNotOptimize(target.Data());
  }
  state.SetLabel("time per draw");
}
BENCHMARK(BM_DrawRotatedSmoothed)->Unit(benchmark::kMicrosecond);

}  // namespace
