#include "core/TextFit.h"

#include <cmath>

#include "platform/display/TextField.h"

namespace {

constexpr double kMinSize = 5;
constexpr double kMaxSize = 1000;

struct Box {
  double w, h;
  bool Fits(const TextMetrics& m) const { return m.width <= w && m.height <= h; }
  // Whether scaling by the ratios gains more than a point on both axes, and
  // the size that the smaller ratio gives.
  bool Jump(double size, const TextMetrics& m, double* to) const {
    const double rw = m.width > 0 ? w / m.width : kMaxSize;
    const double rh = m.height > 0 ? h / m.height : kMaxSize;
    if (!(size * (rw - 1) > 1 && size * (rh - 1) > 1)) return false;
    *to = std::floor(size * (rw > rh ? rh : rw));
    return true;
  }
};

// The steps themselves, from `field` at its size measuring `m`: near 1000 a
// jump may end the growing, which only they tell.
void StepByOne(TextField& field, TextMetrics m, const Box& box) {
  while (field.size < kMaxSize && box.Fits(m)) {
    double to = 0;
    field.size = box.Jump(field.size, m, &to) ? to : field.size + 1;
    m = MeasureText(field);
  }
  while (field.size > kMinSize && !box.Fits(m)) {
    field.size -= 1;
    m = MeasureText(field);
  }
}

}  // namespace

void FitTextSize(TextField& field, double w, double h) {
  const Box box{w, h};
  field.size = kMinSize;
  TextMetrics m = MeasureText(field);
  double lo = 0;  // the largest size seen to fit, 0 for none
  double to = 0;
  while (field.size < kMaxSize && box.Fits(m) && box.Jump(field.size, m, &to)) {
    lo = field.size;
    field.size = to;
    m = MeasureText(field);
  }
  if (field.size >= kMaxSize && box.Fits(m)) return;
  if (!box.Fits(m) && lo == 0) return;  // no fit even at 5
  // Where the steps of one end, found by doubling the step until the text no
  // longer fits and then halving the gap: a few sizes measured, not a run.
  double hi = field.size;
  if (box.Fits(m)) {
    const double from = field.size;
    const TextMetrics from_m = m;
    lo = from;
    for (double step = 1;; step *= 2) {
      if (lo + step >= kMaxSize) {
        field.size = from;
        StepByOne(field, from_m, box);
        return;
      }
      field.size = lo + step;
      if (!box.Fits(MeasureText(field))) break;
      lo = field.size;
    }
    hi = field.size;
  }
  while (hi - lo > 1) {
    field.size = std::floor((lo + hi) / 2);
    (box.Fits(MeasureText(field)) ? lo : hi) = field.size;
  }
  field.size = lo;
}
