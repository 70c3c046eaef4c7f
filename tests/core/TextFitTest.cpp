#include <gtest/gtest.h>

#include "core/TextFit.h"
#include "platform/display/TextField.h"

namespace {

// The largest size from 5 below 1000 at which the field fits, found by trying each.
double LargestFitting(TextField f, double w, double h) {
  double best = 5;
  for (int s = 5; s < 1000; ++s) {
    f.size = s;
    const TextMetrics m = MeasureText(f);
    if (m.width <= w && m.height <= h) best = s;
  }
  return best;
}

TextField Field(const char* text, bool centred = false, bool html = false) {
  TextField f;
  f.text = text;
  f.html = html;
  f.size = 37;  // whatever the field held: the fitting starts from 5
  f.word_wrap = false;
  if (centred) f.align = TextAlign::Center;
  return f;
}

}  // namespace

TEST(TextFit, LandsOnTheLargestSizeThatFitsTheBoxItIsGiven) {
  const struct {
    const char* text;
    double w, h;
    bool centred, html;
  } cases[] = {
      {"Options", 448, 41, true, false},          // the height limits
      {"Win rate:", 73, 33, false, false},        // the width limits
      {"x", 9, 400, false, false},                // one glyph in a tall slot
      {"\xe9\x81\xb8\xe9\xa0\x85", 300, 54, true, false},  // from the fallback font
      {"<font color='#FF7777'>x88</font>", 120, 30, false, true},
      {"a long sample text", 10, 10, false, false},  // no fit at 5: stays at 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextField f = Field(c.text, c.centred, c.html);
    FitTextSize(f, c.w, c.h);
    EXPECT_EQ(f.size, LargestFitting(f, c.w, c.h));
  }
}

TEST(TextFit, AJumpThatFitsPastAThousandEndsTheGrowing) {
  // An empty text measures its gutter only: the first jump carries it far past 1000.
  TextField f = Field("");
  FitTextSize(f, 576, 41);
  EXPECT_GT(f.size, 1000);
  const TextMetrics m = MeasureText(f);
  EXPECT_LE(m.width, 576);
  EXPECT_LE(m.height, 41);
}
