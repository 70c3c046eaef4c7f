// Compares two screenshots of the same script: both must be the expected size,
// and enough 40 x 40 blocks must have per-channel means within a tolerance.
//
//   shot_compare A.png B.png WIDTH HEIGHT
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/codec/png/Png.h"

namespace {

constexpr int kBlock = 40;
constexpr double kTolerance = 40;
constexpr double kShare = 0.85;

bool Read(const char* path, png::Picture* out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "shot_compare: cannot read %s\n", path);
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  try {
    *out = png::Decode(bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "shot_compare: %s: %s\n", path, e.what());
    return false;
  }
  return true;
}

// Mean of each channel (red, green, blue) over one block.
void Means(const png::Picture& p, int bx, int by, double out[3]) {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = by; y < by + kBlock && y < p.height; ++y) {
    for (int x = bx; x < bx + kBlock && x < p.width; ++x) {
      const uint32_t v = p.pixels[static_cast<size_t>(y) * p.width + x];
      sum[0] += (v >> 16) & 255;
      sum[1] += (v >> 8) & 255;
      sum[2] += v & 255;
      ++n;
    }
  }
  for (int c = 0; c < 3; ++c) out[c] = n ? sum[c] / n : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: shot_compare A.png B.png WIDTH HEIGHT\n");
    return 2;
  }
  png::Picture a, b;
  if (!Read(argv[1], &a) || !Read(argv[2], &b)) return 1;
  const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  for (const auto* p : {&a, &b}) {
    if (p->width != w || p->height != h) {
      std::fprintf(stderr, "shot_compare: a picture is %d x %d, not %d x %d\n", p->width, p->height, w, h);
      return 1;
    }
  }
  // The blocks that show something on the first picture count on their own
  // too, so a blank second picture cannot pass on a dark background.
  const uint32_t bg = a.pixels[0];
  const double bgc[3] = {static_cast<double>((bg >> 16) & 255), static_cast<double>((bg >> 8) & 255),
                         static_cast<double>(bg & 255)};
  int blocks = 0, close = 0, drawn = 0, drawn_close = 0;
  for (int by = 0; by < h; by += kBlock) {
    for (int bx = 0; bx < w; bx += kBlock) {
      double ma[3], mb[3];
      Means(a, bx, by, ma);
      Means(b, bx, by, mb);
      bool ok = true, shows = false;
      for (int c = 0; c < 3; ++c) {
        ok = ok && std::abs(ma[c] - mb[c]) <= kTolerance;
        shows = shows || std::abs(ma[c] - bgc[c]) > 2;
      }
      ++blocks;
      close += ok;
      drawn += shows;
      drawn_close += shows && ok;
    }
  }
  const double share = static_cast<double>(close) / blocks;
  const double drawn_share = drawn ? static_cast<double>(drawn_close) / drawn : 1;
  std::printf("shot_compare: %d of %d blocks within %.0f per channel (%.1f%%); %d of %d drawn blocks (%.1f%%)\n",
              close, blocks, kTolerance, share * 100, drawn_close, drawn, drawn_share * 100);
  return share >= kShare && drawn_share >= kShare ? 0 : 1;
}
