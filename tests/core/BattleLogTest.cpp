/*
 * Pins down the game log in G's static fields, the clearing of key states, and the text fitting of
 * GenTextA. The log tests add lines at once or through the later queue, then compare the list
 * gameLogs, the joined string gameLog and the counter gameLogc. CoreTest resets the game statics
 * around each test, so a test may leave battleMode set or the log filled. The fitting tests check
 * the chosen size against two separate calculations built on MeasureText: one tries every size,
 * the other follows jumps and single steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/CoreFakes.h"
#include "core/G.h"
#include "data/Global.h"
#include "platform/display/TextField.h"

class BattleLogTest : public CoreTest {
 protected:
  static std::string Line(int n) { return "<font color='#4f9bff'>line " + std::to_string(n) + "</font>"; }
  // Both ends are included and a break follows the last line too, so Joined(2, 9) is eight lines
  // with eight breaks.
  static std::string Joined(int from, int to) {
    std::string s;
    for (int n = from; n <= to; ++n) s += Line(n) + "<br/>\n";
    return s;
  }
};

TEST_F(BattleLogTest, LinesAreJoinedWithBreaks) {
  G::AddGameLog(Line(1));
  G::AddGameLog(Line(2));
  EXPECT_EQ(G::gameLog, Line(1) + "<br/>\n" + Line(2) + "<br/>\n");
  EXPECT_TRUE(G::gameLogUpdated);
}

TEST_F(BattleLogTest, OldestLinesGoBeyondTheCapacity) {
  for (int n = 1; n <= 9; ++n) G::AddGameLog(Line(n));
  ASSERT_EQ(G::gameLogs.size(), 8u);
  EXPECT_EQ(G::gameLogs.front(), Line(2));
  EXPECT_EQ(G::gameLog, Joined(2, 9));

  G::ClearGameLog();
  Global::battleMode = true;
  for (int n = 1; n <= 6; ++n) G::AddGameLog(Line(n));
  ASSERT_EQ(G::gameLogs.size(), 5u);
  EXPECT_EQ(G::gameLog, Joined(2, 6));
}

TEST_F(BattleLogTest, LogLongerThanTheBattleCapacityKeepsItsLength) {
  for (int n = 1; n <= 7; ++n) G::AddGameLog(Line(n));
  Global::battleMode = true;
  // The eighth line pushes out just one old line, so the seven lines from outside battle stay
  // seven instead of shrinking to the battle capacity of five.
  G::AddGameLog(Line(8));
  ASSERT_EQ(G::gameLogs.size(), 7u);
  EXPECT_EQ(G::gameLog, Joined(2, 8));
}

TEST_F(BattleLogTest, CountdownOnANewLine) {
  // Three outcomes are covered: a counter of 290 or more is left alone, a running one below that
  // is lifted to 290 (150 and 1), and 0 starts at the full 300.
  const struct {
    int before, after;
  } cases[] = {{300, 300}, {295, 295}, {291, 291}, {290, 290}, {150, 290}, {1, 290}, {0, 300}};
  for (const auto& c : cases) {
    G::gameLogc = c.before;
    G::AddGameLog("x");
    EXPECT_EQ(G::gameLogc, c.after) << c.before;
  }
}

TEST_F(BattleLogTest, QueuedLinesFollowInOrder) {
  G::AddGameLogLater(Line(2));
  G::AddGameLogLater(Line(3), 4);
  // gameLogLater_p runs parallel to the queued texts; leaving out the second argument stores 1.
  EXPECT_EQ(G::gameLogLater_p, (std::vector<int>{1, 4}));
  EXPECT_TRUE(G::gameLogs.empty());
  G::AddGameLog(Line(1));
  G::GameLogLater_Go();
  EXPECT_EQ(G::gameLog, Joined(1, 3));
  EXPECT_TRUE(G::gameLogLater_s.empty());
  EXPECT_TRUE(G::gameLogLater_p.empty());

  // An empty queue changes nothing.
  G::gameLogUpdated = false;
  // The flag is lowered and the counter remembered first, so that a touch of either by the empty
  // queue would show.
  const int c = G::gameLogc;
  G::GameLogLater_Go();
  EXPECT_EQ(G::gameLog, Joined(1, 3));
  EXPECT_FALSE(G::gameLogUpdated);
  EXPECT_EQ(G::gameLogc, c);

  G::AddGameLogLater("dropped");
  G::ClearAddGameLogLater();
  EXPECT_TRUE(G::gameLogLater_s.empty());
}

TEST_F(BattleLogTest, ClearEmptiesTheLog) {
  G::AddGameLog(Line(1));
  G::ClearGameLog();
  EXPECT_EQ(G::gameLog, "");
  EXPECT_TRUE(G::gameLogs.empty());
  EXPECT_EQ(G::gameLogc, 0);
  EXPECT_FALSE(G::gameLogUpdated);
  G::AddGameLog(Line(2));
  EXPECT_EQ(G::gameLogc, 300);  // a later line starts a fresh showing
}

TEST_F(BattleLogTest, ClearKeyStatusLeavesTheCommandKeys) {
  // Both groups of keys get non-zero values, so zeros afterwards prove the clearing and unchanged
  // values prove that the keyC group was passed over.
  G::keyU = G::keyG = G::keyA0 = 2;
  G::keyC = G::keyCW = G::keyC0 = G::keyCW0 = 1;
  G::keyC_whole = 2;
  G::keyC_hide = false;
  G::keyC_counter = 40;
  G::keySuper[3] = G::keySuper0[6] = true;
  G::ClearKeyStatus();
  EXPECT_EQ(G::keyU, 0);
  EXPECT_EQ(G::keyG, 0);
  EXPECT_EQ(G::keyA0, 0);
  for (bool b : G::keySuper) EXPECT_FALSE(b);
  for (bool b : G::keySuper0) EXPECT_FALSE(b);
  EXPECT_EQ(G::keyC, 1);
  EXPECT_EQ(G::keyCW, 1);
  EXPECT_EQ(G::keyC0, 1);
  EXPECT_EQ(G::keyCW0, 1);
  EXPECT_EQ(G::keyC_whole, 2);
  EXPECT_FALSE(G::keyC_hide);
  EXPECT_EQ(G::keyC_counter, 40);
}

TEST_F(BattleLogTest, DebugHookChangesNothing) {
  G::log("warning 1443.  header ");
  // CoreTest's trace sink fills traces, so an empty list means the hook sent nothing to the trace
  // log.
  EXPECT_TRUE(traces.empty());
  EXPECT_EQ(G::log_text, nullptr);
}

namespace {
// The largest size from 5 that fits the box, found by trying every size.
int LargestFitting(TextField f, double w, double h) {
  // 5 is also the answer when no size fits, which matches the floor of the fitting under test.
  int best = 5;
  // The loop runs on after a size that is too large, so the result does not rely on the metrics
  // growing evenly with the size.
  for (int s = 5; s < 1000; ++s) {
    f.size = s;
    TextMetrics m = MeasureText(f);
    if (m.width <= w && m.height <= h) best = s;
  }
  return best;
}
}  // namespace

TEST_F(BattleLogTest, TextFittingFillsTheBox) {
  // The fractions of the box are dropped: the text must fit 300 by 120, not 300.7 by 120.9.
  auto field = G::GenTextA(300.7, 120.9, "W", "Arial", 0xFFFFFF);
  ASSERT_NE(field, nullptr);
  TextField probe = *field;
  EXPECT_EQ(field->size, LargestFitting(probe, 300, 120));
  TextMetrics m = MeasureText(*field);
  EXPECT_LE(m.width, 300);
  EXPECT_LE(m.height, 120);
  EXPECT_EQ(field->text, "W");
  EXPECT_EQ(field->color, 0xFFFFFFu);
  EXPECT_FALSE(field->html);
}

namespace {
// The fitting as the steps describe it: jumps by the smaller ratio or steps of
// 1 up while the text fits, then steps of 1 down while it does not.
double StepsOfOne(TextField f, double w, double h) {
  f.size = 5;
  TextMetrics m = MeasureText(f);
  while (f.size < 1000 && m.width <= w && m.height <= h) {
    // A side that measures 0 gets the ratio 1000, which avoids a division by zero and lets the
    // other side decide.
    const double rw = m.width > 0 ? w / m.width : 1000, rh = m.height > 0 ? h / m.height : 1000;
    // A jump needs room for more than one size on both sides, so the floor below still moves up by
    // at least 1 and the loop always advances. Text 20 by 6 at size 5 in a box of 100 by 60 has
    // ratios 5 and 10, so it jumps to 25.
    if (f.size * (rw - 1) > 1 && f.size * (rh - 1) > 1) {
      f.size = std::floor(f.size * (rw > rh ? rh : rw));
    } else {
      f.size += 1;
    }
    m = MeasureText(f);
  }
  // The last move up may have overshot the box or 1000. Walking down ends at the first size that
  // fits, or at 5 even if the text is still too large.
  while (f.size > 5 && (m.width > w || m.height > h)) {
    f.size -= 1;
    m = MeasureText(f);
  }
  return f.size;
}
}  // namespace

TEST_F(BattleLogTest, TextFittingLandsWhereTheStepsOfOneLand) {
  struct Case {
    const char* text;
    double w, h;
    bool centred, html;
  };
  const Case cases[] = {
      {"Options", 448, 41, true, false},          // wide box: the height limits
      {"Win rate:", 73, 33, false, false},        // narrow box: the width limits
      {"FIGHT", 145, 45, true, false},
      {"x", 9, 400, false, false},                // one glyph in a tall slot
      {"Background Music:", 6, 6, false, false},  // no fit at 5
      {"\xe9\x81\xb8\xe9\xa0\x85", 300, 54, true, false},  // Chinese, from the fallback font
      {"<font color='#FF7777'>x88</font>", 120, 30, false, true},
      {"", 576, 41, false, false},                // empty: the jumps carry it past 1000
      {"W", 2400, 2400, false, false},            // fits near 1000: the steps of one decide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto field = G::GenTextA(c.w, c.h, c.text, "Arial", 0x000000, std::nullopt, c.centred, c.html);
    // StepsOfOne takes a copy and restarts it at 5, so the size already found by GenTextA does not
    // influence the expected one.
    EXPECT_EQ(field->size, StepsOfOne(*field, c.w, c.h));
  }
}

TEST_F(BattleLogTest, TextTooWideStaysAtTheSmallestSize) {
  auto field = G::GenTextA(10, 10, "a long sample text", "Arial", 0x000000, std::nullopt, true);
  EXPECT_EQ(field->size, 5);
  EXPECT_EQ(field->align, TextAlign::Center);
  // The text is still wider than the box, which shows that 5 is a floor and not a fit.
  EXPECT_GT(MeasureText(*field).width, 10);
}

TEST_F(BattleLogTest, HtmlTextFitsWithItsSpans) {
  auto field = G::GenTextA(200, 40, "<font color='#FF7777'>x88</font>", "Arial", 0x123456, std::nullopt, false, true);
  EXPECT_TRUE(field->html);
  // The copy keeps the html flag, so the search over all sizes measures the text the same way as
  // the fitted field.
  TextField probe = *field;
  EXPECT_EQ(field->size, LargestFitting(probe, 200, 40));
}
