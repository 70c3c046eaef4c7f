// The overhead picture tables of the match, built from the pack's interface
// art at the stage size and dropped again.
#include <cmath>
#include <cstring>

#include "core/G.h"
#include "data/Global.h"
#include "platform/display/Bitmap.h"
#include "shell/ShellFixture.h"

namespace {

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.GetPixel32(x, y) != b.GetPixel32(x, y)) return false;
    }
  }
  return true;
}

bool AllOfSize(const std::vector<std::shared_ptr<Bitmap>>& table, int w, int h) {
  for (const auto& p : table) {
    if (!p || p->Width() != w || p->Height() != h) return false;
  }
  return true;
}

}  // namespace

using OverheadPictures = ShellTest;

TEST_F(OverheadPictures, TablesFollowTheStageSizeAndTheLanguage) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1280, 720}, Case{960, 900}}) {
    ShellSetup s;
    s.width = c.width;
    s.height = c.height;
    AppShell& a = Boot(s);
    ASSERT_EQ(a.stageW, c.width);
    a.DrawHpBarsBmps();
    const double W = c.width, H = c.height;

    // Every frame of the bar art (characters' backing 9, structures' 10), 3.3% of the height.
    ASSERT_EQ(G::hp_bars_bmps.size(), 11u);
    EXPECT_EQ(G::hp_bars_h, static_cast<int>(std::ceil(0.033 * H))) << c.width;
    EXPECT_TRUE(AllOfSize(G::hp_bars_bmps, G::hp_bars_w, G::hp_bars_h));
    ASSERT_FALSE(G::hp_bars_back_bmps.empty());
    EXPECT_EQ(G::hp_bars_back_bmps[0]->Width(), G::hp_bars_w) << "the backing is cut to the bars' width";

    // Labels at most 12.72% of the height and 7.2% of the width, one side reaching its limit.
    ASSERT_EQ(G::player_label_bmps.size(), 32u);
    EXPECT_LE(G::player_label_w, std::ceil(0.072 * W));
    EXPECT_LE(G::player_label_h, std::ceil(0.1272 * H));
    EXPECT_TRUE(G::player_label_w == std::ceil(0.072 * W) || G::player_label_h == std::ceil(0.1272 * H))
        << G::player_label_w << " x " << G::player_label_h;
    EXPECT_TRUE(AllOfSize(G::player_label_bmps, G::player_label_w, G::player_label_h));
    ASSERT_EQ(G::command_label_bmps.size(), 6u);
    EXPECT_LE(G::command_label_w, std::ceil(0.117 * W));
    EXPECT_LE(G::command_label_h, std::ceil(0.2067 * H));
    EXPECT_FALSE(SamePixels(*G::command_label_bmps[0], *G::command_label_bmps[1])) << "both languages";

    // Lives counts x1 to x30; money gains +$2 to +$9 for each of the four armies.
    ASSERT_EQ(G::x_num_bmps.size(), 30u);
    // All counts come from one field fitted to the widest one, so they share a height.
    const double q = (H / W / 0.4 + 1) / 2, unit = H / 300;
    for (const auto& p : G::x_num_bmps) {
      EXPECT_EQ(p->Height(), G::x_num_bmps[0]->Height());
      EXPECT_LE(p->Height(), std::floor(H * 0.05 / q) + 3 * unit + 1);
    }
    EXPECT_LT(G::x_num_bmps[0]->Width(), G::x_num_bmps[29]->Width()) << "x1 is narrower than x30";
    ASSERT_EQ(G::earn_bmps.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(G::earn_bmps[static_cast<size_t>(i)] != nullptr, i % 10 >= 2) << i;

    // The other language's labels are the odd frames: different lettering, same size.
    const auto english = G::player_label_bmps[0];
    a.SetLang("b5");
    EXPECT_TRUE(G::player_label_bmps.empty()) << "a language change drops the tables";
    a.DrawHpBarsBmps();
    ASSERT_EQ(G::player_label_bmps.size(), 32u);
    EXPECT_EQ(G::player_label_bmps[0]->Width(), english->Width());
    EXPECT_FALSE(SamePixels(*G::player_label_bmps[0], *english));

    a.RemoveHpBarsBmps();
    EXPECT_TRUE(G::hp_bars_bmps.empty() && G::hp_bars_back_bmps.empty() && G::player_label_bmps.empty() && G::command_label_bmps.empty() &&
                G::x_num_bmps.empty() && G::earn_bmps.empty());
    Shutdown();
  }
}
