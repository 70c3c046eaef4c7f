// The line-up of a stage preview: portraits scaled to the preview's width,
// their lower part cut off by its bottom edge.
#include "menus/LineUp.h"

#include <algorithm>
#include <memory>

#include "core/G.h"
#include "core/PictureShelf.h"
#include "platform/display/Bitmap.h"

namespace {

// The shares are fractions of a figure's drawn height that stand above the preview's bottom edge.
// kHighestShare caps a single row. The other two are fixed for two rows, the back one larger so
// that its figures rise above those in front.
constexpr double kHighestShare = 0.85;
constexpr double kFrontShare = 0.55;
constexpr double kBackShare = 0.9;
constexpr int kOneRowMost = 8;
// These portraits hold their figure right of the middle.
const char* const kShiftedLeft[] = {"raye", "z_wrestler__1", "gordon", "titto", "titto__3"};
// A fraction of the drawn width: on a 400 pixel wide preview the figure moves 5 pixels left.
constexpr double kShift = 0.0125;

bool ShiftedLeft(const std::string& ref) {
  return std::find(std::begin(kShiftedLeft), std::end(kShiftedLeft), ref) != std::end(kShiftedLeft);
}

}  // namespace

std::vector<LineUpPlace> PlaceLineUp(const std::vector<LineUpFigure>& figures, double preview_w, double preview_h,
                                     const LineUpStyle& style) {
  std::vector<LineUpPlace> places;
  const int n = static_cast<int>(figures.size());
  const bool two_rows = style.tournament && n > kOneRowMost;
  // With an odd count the back row takes the extra figure: of 9 entries, 0 to 3 stand in front and
  // 4 to 8 behind.
  const int front = n / 2;
  for (int e = n - 1; e >= 0; --e) {
    const LineUpFigure& f = figures[e];
    // Neither n nor e changes here, so the remaining figures keep their spacing.
    if (f.width <= 0 || f.height <= 0) continue;
    const double s = preview_w / f.width;
    const double w = f.width * s, h = f.height * s;
    double centre = 0, share = 0;
    if (two_rows) {
      const bool back = e >= front;
      const int r = back ? n - front : front;
      const int k = back ? e - front : e;
      // A row of r figures has r + 1 equal gaps: four on a 500 wide preview centre at 100, 200,
      // 300 and 400.
      centre = (k + 1.0) / (r + 1) * preview_w;
      share = back ? kBackShare : kFrontShare;
    } else {
      centre = n == 2 ? (e == 0 ? 0.3 : 0.7) * preview_w : (e + 1.0) / (n + 1) * preview_w;
      // A 200 x 200 portrait on a 400 x 200 preview is drawn 400 high, so its share is 1.15 * 200
      // / 400 = 0.575 and 230 pixels stand above the bottom edge. lowest_share must not exceed
      // kHighestShare, as std::clamp requires.
      share = std::clamp(1.15 * preview_h / h, style.lowest_share, kHighestShare);
    }
    double x = centre - w / 2;
    if (ShiftedLeft(f.ref)) x -= kShift * w;
    LineUpPlace place;
    place.entry = e;
    place.matrix.Scale(s, s);
    place.matrix.Translate(x, preview_h - share * h);
    places.push_back(place);
  }
  return places;
}

void DrawLineUp(Bitmap& preview, const std::vector<std::string>& refs, const LineUpStyle& style) {
  // Both vectors are indexed like refs. A missing picture leaves a null pointer and a 0 x 0
  // figure, which PlaceLineUp skips, so the drawing loop never dereferences that null.
  std::vector<std::shared_ptr<const Bitmap>> pictures(refs.size());
  std::vector<LineUpFigure> figures(refs.size());
  for (size_t e = 0; e < refs.size(); ++e) {
    figures[e].ref = refs[e];
    auto it = G::char_avatar.find(refs[e]);
    if (it == G::char_avatar.end()) continue;
    pictures[e] = PictureShelf::Get(it->second);
    if (!pictures[e]) continue;
    figures[e].width = pictures[e]->Width();
    figures[e].height = pictures[e]->Height();
  }
  // Only the colour multipliers are zeroed; alpha is not touched, so the figure's outline
  // survives.
  ColorTransform black;
  black.red_mul = black.green_mul = black.blue_mul = 0;
  for (const LineUpPlace& p : PlaceLineUp(figures, preview.Width(), preview.Height(), style)) {
    preview.Draw(*pictures[p.entry], p.matrix, style.silhouettes ? &black : nullptr, BlendMode::Normal, nullptr, true);
  }
}
