/*
 * Drives the card and hero pop-ups frame by frame, as the shell would. A test stores a request in
 * getcard_card_id or gethero_hero_id, and GetCardRun or GetHeroRun then builds the widgets.
 * Pressing widget 7003 only takes effect in the next run call, which clears the request and
 * removes the widgets. In between, the tests read the widgets by number: 7002 is the caption, 7000
 * the hero's picture, 7100 and up the cards, and 7200 the first card's description.
 */
#include <cmath>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

namespace {

const std::string kLevelUp = G_Assets::ClipPath("sfx_levelup");

// Looks the name up at the time of the call, so tests call it after Boot; a missing word gives
// "?".
std::string Card(int k) { return Global::GetWord("card_" + std::to_string(k)).value_or("?"); }

// The star art's colours are warm yellows; the band under the stars is a
// dark blue, so even the thin tips of a star's arms stand out in red.
bool Starry(uint32_t argb) {
  // Green is not looked at. A yellow 0xFFCC00 passes with r 255 and b 0; a dark blue 0x203060
  // fails, its red of 32 being under the limit.
  const int r = (argb >> 16) & 0xFF, b = argb & 0xFF;
  return r > 60 && r > b + 30;
}

}  // namespace

using ShellPopups = ShellTest;

// The wording depends on the number of cards and on whether a pair is alike: 7, 7 is counted as
// two of one card, 7, 12 names both.
TEST_F(ShellPopups, CardCaptions) {
  AppShell& a = Boot();
  const struct {
    std::vector<int> cards;
    std::string caption;
  } cases[] = {
      {{3}, "You are rewarded with a card of \"" + Card(3) + "\"!"},
      {{7, 7}, "You are rewarded with 2 cards of \"" + Card(7) + "\"!"},
      {{7, 12}, "You are rewarded with \"" + Card(7) + "\" and \"" + Card(12) + "\"!"},
      {{1, 2, 3}, "You are rewarded with the cards above!"},
  };
  for (const auto& c : cases) {
    a.getcard_card_id = c.cards;
    a.GetCardRun();
    EXPECT_EQ(a.ui_texts[7002]->text->text, c.caption);
    // The last card's number: two cards end at 7101, so a pair of the same card still shows two
    // pictures.
    EXPECT_EQ(a.ui_bm.count(7100 + static_cast<int>(c.cards.size()) - 1), 1u);
    Press(7003);
    a.GetCardRun();
    EXPECT_TRUE(a.getcard_card_id.empty());
    EXPECT_FALSE(AnyWidgetFrom(6999));
  }
}

TEST_F(ShellPopups, StarsStandAtTheirPlacesOnTheCard) {
  AppShell& a = Boot();
  // The five places below hold only for a five-star card.
  ASSERT_EQ(a.card_stars[5], 5);
  a.getcard_card_id = {5};
  a.GetCardRun();
  const Bitmap& card = *a.ui_bmp[7100];
  const int w = card.Width(), h = card.Height();
  // The band's edges are given on a card 435 high and scaled to this bitmap, then drawn in by
  // about a pixel.
  const int top = static_cast<int>(h * 65.5 / 435) + 1, bottom = static_cast<int>(h * 91.5 / 435) - 1;
  std::vector<int> lefts;
  bool before = false;
  // Inside the dark star band, clear of its rounded ends.
  for (int x = w * 28 / 268; x < w * 240 / 268; ++x) {
    bool any = false;
    for (int y = top; y <= bottom && !any; ++y) any = Starry(card.GetPixel32(x, y));
    // A star starts where a coloured column follows a plain one, so touching stars would count as
    // one.
    if (any && !before) lefts.push_back(x);
    before = any;
  }
  ASSERT_EQ(lefts.size(), 5u) << ::testing::PrintToString(lefts);
  const double parts[] = {33, 64, 95, 126, 157};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(lefts[i], parts[i] / 268 * w, 1.5) << i;
}

TEST_F(ShellPopups, ThreeCardsFitANarrowStage) {
  ShellSetup s;
  s.width = 800;
  AppShell& a = Boot(s);
  a.getcard_card_id = {0, 1, 2};
  a.GetCardRun();
  const double pw = a.ui_bmp[7100]->Width();
  // Three cards with a fifth of a card's room each take 3 x 1.2 = 3.6 widths, so one is 222.2
  // wide.
  EXPECT_NEAR(AppShell::DisplayedWidth(*a.ui_bm[7100]), 800 / 3.6, 1e-9);
  // Shows that the width is the limit here: at 60% of the height the row would not fit.
  EXPECT_GT(pw * (720 * 0.6 / a.ui_bmp[7100]->Height()) * 3 * 1.2, 800);
  // The row is centred, a tenth of a card apart.
  const double wc = AppShell::DisplayedWidth(*a.ui_bm[7100]);
  EXPECT_NEAR(a.ui_bm[7101]->matrix.tx - a.ui_bm[7100]->matrix.tx, wc * 1.1, 1e-9);
}

TEST_F(ShellPopups, DescriptionsShrinkToTheirBoxButNotBelowFive) {
  const struct {
    int width, height;
    bool at_floor;
  } stages[] = {{1280, 720, false}, {320, 180, true}};
  for (const auto& st : stages) {
    ShellSetup s;
    s.width = st.width;
    s.height = st.height;
    AppShell& a = Boot(s);
    a.getcard_card_id = {19};  // the longest description
    a.GetCardRun();
    const double bh = AppShell::DisplayedHeight(*a.ui_bm[7100]) * 135 / 435;
    const double bw = AppShell::DisplayedWidth(*a.ui_bm[7100]) * 210 / 268;
    // The size GenTextA gives a short sample in the same box, taken as where the shrinking starts.
    const double start = a.GenTextA(bw, bh, "this is a test to test", "Arial", 0xFFFFFF)->size;
    const TextField& desc = *a.ui_texts[7200]->text;
    if (st.at_floor) {
      EXPECT_EQ(desc.size, 5);
      // Still too tall at size 5, so the floor ended the shrinking and not a fit.
      EXPECT_GT(AppShell::DisplayedHeight(*a.ui_texts[7200]), bh);
    } else {
      // First three points, then two at a time: an odd distance from the start.
      EXPECT_LE(AppShell::DisplayedHeight(*a.ui_texts[7200]), bh);
      EXPECT_EQ(static_cast<int>(start - desc.size) % 2, 1) << start << " " << desc.size;
    }
    Shutdown();
  }
}

TEST_F(ShellPopups, LevelUpSoundOncePerPopup) {
  AppShell& a = Boot();
  a.getcard_card_id = {4};
  for (int frame = 0; frame < 3; ++frame) a.GetCardRun();
  // Three frames of one request play the sound once; the count runs on, so the hero pop-up below
  // brings it to 2.
  EXPECT_EQ(Plays(kLevelUp), 1);
  Press(7003);
  a.GetCardRun();
  a.gethero_hero_id = "lucas";
  for (int frame = 0; frame < 3; ++frame) a.GetHeroRun();
  EXPECT_EQ(Plays(kLevelUp), 2);
}

TEST_F(ShellPopups, HeroCaptionWithAndWithoutAReason) {
  AppShell& a = Boot();
  const int stars = Global::pow.at("vivian").stars;
  const std::string line = "You are rewarded with the " + std::to_string(stars) + "-star hero: " +
                           Global::GetWord("vivian").value_or("vivian");
  const struct {
    std::string reason;
    std::string caption;
    // The share of the stage height the caption may fill: 43.2 pixels for one line, 86.4 with the
    // reason above it.
    double box;
  } cases[] = {{"", line, 0.06}, {"Referral Code Award", "Referral Code Award\n" + line, 0.12}};
  for (const auto& c : cases) {
    a.gethero_hero_id = "vivian";
    a.gethero_reason = c.reason;
    a.GetHeroRun();
    EXPECT_TRUE(Traced("**Main Get Hero vivian"));
    EXPECT_EQ(a.ui_texts[7002]->text->text, c.caption);
    EXPECT_LE(AppShell::DisplayedHeight(*a.ui_texts[7002]), 720 * c.box);
    ASSERT_TRUE(a.ui_bm.count(7000));
    EXPECT_NEAR(AppShell::DisplayedHeight(*a.ui_bm[7000]), 720 * 0.45, 1e-9);
    Press(7003);
    a.GetHeroRun();
    EXPECT_FALSE(a.gethero_hero_id);
    EXPECT_EQ(a.gethero_reason, "");
    EXPECT_FALSE(AnyWidgetFrom(6999));
  }
}

TEST_F(ShellPopups, UnknownHeroIsDroppedWithATraceLine) {
  AppShell& a = Boot();
  a.gethero_hero_id = "nobody";
  a.gethero_reason = "from the server";
  // One call is enough here: with no pop-up opened, there is no button to press.
  a.GetHeroRun();
  EXPECT_FALSE(a.gethero_hero_id);
  EXPECT_EQ(a.gethero_reason, "");
  EXPECT_FALSE(AnyWidgetFrom(6999));
  EXPECT_TRUE(Traced("nobody"));
  EXPECT_EQ(Plays(kLevelUp), 0);
}
