/*
 * Times two ways of drawing one synthetic sprite, which MakeCharacter builds in memory with its
 * bitmaps already set. Both benchmarks reset G and build the sprite before the timed loop. The
 * first empties the bitmap cache and renders all 48 frames in each iteration, while the second
 * draws a single frame per iteration, so compare them by items per second.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/G.h"
#include "core/StageBitmapPool.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "sprite/Spt.h"

// Frames of a 30-limb character: composed into the render cache (the slow-device
// way) and placed limb by limb into the stage pool (the normal way).

namespace {

constexpr int kLimbs = 30;
constexpr int kFrames = 48;

std::shared_ptr<Spt> MakeCharacter() {
  auto s = std::make_shared<Spt>();
  s->id = "bench";
  for (int k = 0; k < kLimbs; ++k) {
    auto pic = std::make_shared<LimbPic>("png/bench" + std::to_string(k) + ".png");
    // At k = 29 the product is 0x972DE0, still below the alpha byte, so every limb stays opaque
    // with a colour of its own.
    pic->bitmap = Bitmap::Create(24 + k % 5 * 6, 48 + k % 3 * 10, true, 0xFF000000u | (0x050A10u * (k + 1)));
    auto slot = std::make_shared<SpriteLimb>();
    slot->limb = std::make_shared<Limb>();
    slot->limb->limbPic = {pic};
    s->spriteLimb.push_back(slot);
  }
  for (int i = 0; i < kFrames; ++i) {
    auto f = std::make_shared<Frame>();
    f->index = i;
    f->cx1 = 380;
    f->cy1 = 180;
    f->cx2 = 619;
    f->cy2 = 459;
    f->uz = std::vector<std::shared_ptr<LZ>>{};
    for (int k = 0; k < kLimbs; ++k) {
      Matrix m;
      m.Translate(-12, -4);
      m.RotateDegrees((i * 11 + k * 29) % 360);
      m.Translate(120 + (k % 6 - 3) * 12, 30 + k * 3);
      m.Scale(0.5, 0.5);
      auto e = std::make_shared<LZ>();
      e->i = k;
      e->m = m;
      f->uz->push_back(e);
    }
    s->frame.push_back(f);
  }
  return s;
}

void BM_RenderFrameIntoCache(benchmark::State& state) {
  G::Reset();
  auto s = MakeCharacter();
  for (auto _ : state) {
    // Inside the timed loop, so that later iterations compose the frames again instead of finding
    // them cached.
    s->ClearBitmapCache();
    for (int i = 0; i < kFrames; ++i) benchmark::DoNotOptimize(s->RenderFrame("0", i, true, 0.5));
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
  state.SetLabel("items = frames");
}
BENCHMARK(BM_RenderFrameIntoCache)->Unit(benchmark::kMicrosecond);

void BM_DrawCombinedFrame(benchmark::State& state) {
  G::Reset();
  Stage stage(1280, 720);
  StageBitmapPool::SetUp(stage);
  auto s = MakeCharacter();
  // Mirrors in x and doubles the size, which cancels the 0.5 scale in the limb matrices, with the
  // origin at mid-width of the stage.
  const Matrix object{-2, 0, 0, 2, 640, 500};
  int i = 0;
  for (auto _ : state) {
    StageBitmapPool::TickStart();
    s->RenderFrameRootXYonly("0", i, true, 0.5);
    benchmark::DoNotOptimize(s->DrawCombinedFrame("0", i, true, 0.5, object));
    i = (i + 1) % kFrames;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = frames");
}
BENCHMARK(BM_DrawCombinedFrame);

}  // namespace
