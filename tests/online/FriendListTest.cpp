// The friend list: the table's sets, rows and colours at 1280 x 720, the
// texts of its cells, and the way back.
#include <filesystem>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

constexpr int kBox = 110, kTitle = 113, kBack = 116;
constexpr uint32_t kGrid = 0xA47224, kHeader = 0xE0AB4B, kOdd = 0xFFE39E, kEven = 0xFFEAC5;

uint32_t Rgb(const Bitmap& b, int x, int y) { return b.GetPixel32(x, y) & 0xFFFFFF; }
bool TableColour(uint32_t rgb) { return rgb == kGrid || rgb == kHeader || rgb == kOdd || rgb == kEven; }

// Whether two cells (x, y, w, h in the box) hold the same pixels.
bool SameCell(const Bitmap& b, int x0, int y0, int x1, int y1, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (b.GetPixel32(x0 + x, y0 + y) != b.GetPixel32(x1 + x, y1 + y)) return false;
  return true;
}

int Differing(const Bitmap& b, int x, int y, int w, int h, uint32_t rgb) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += Rgb(b, i, j) != rgb;
  return n;
}

struct Friend {
  std::string n;
  int a = 0;
};

}  // namespace

class FriendList : public ShellTest {
 protected:
  // The list keyed so that GetReferralArray gives the friends in this order.
  AppShell& Open(const std::vector<Friend>& friends, const std::string& lang = "en") {
    ServerSettings::Current().server_root = "http://127.0.0.1:9/";
    AppShell& a = Boot();
    Frames(8);
    if (lang != a.current_lang) a.SetLang(lang);
    Global::invite_code = "1234";
    Global::player_name = "Kim";
    Global::referrals.clear();
    for (size_t k = 0; k < friends.size(); ++k) {
      const std::string code = "c" + std::string(k < 10 ? "00" : k < 100 ? "0" : "") + std::to_string(k);
      Global::referrals[code] = ReferralEntry{friends[k].n, friends[k].a, code, 0};
    }
    Global::referral_num = static_cast<int>(friends.size());
    a.ButtonsClear();
    a.UIClear();
    a.UITextClear();
    a.SetPage(AppShell::c_friendlist);
    Frame();
    return a;
  }

  const Bitmap& Box() const { return *app->ui_bmp.at(kBox); }
};

TEST_F(FriendList, SetsRowsAndGridFollowTheFriendCount) {
  // 1280 x 720: box 641 high from y 79, rows ceil(57.69) = 58.
  const struct {
    size_t friends;
    int left, width, top, actX;
    size_t rows;      // friend rows of the left set
    int rightLeft;    // -1: one set
    size_t rightRows;
  } cases[] = {
      // One set 896 wide at 192, act column at floor(192 + 522.67); block ceil(7 x 57.69) = 404, top floor(237 x 0.35).
      {6, 192, 896, 82, 714, 6, -1, 0},
      // Sets of 4 and 3, 576 wide at 51 and 652; block ceil(5 x 57.69) = 289, top floor(352 x 0.35).
      {7, 51, 576, 123, 387, 4, 652, 3},
      // The header alone: block 58, top floor(583 x 0.35).
      {0, 192, 896, 204, 714, 0, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friends);
    std::vector<Friend> friends(c.friends, Friend{"Ann", 2});
    AppShell& a = Open(friends);
    ASSERT_EQ(a.page, AppShell::c_friendlist);
    const Bitmap& b = Box();
    EXPECT_EQ(b.Width(), 1280);
    EXPECT_EQ(b.Height(), 641);
    EXPECT_DOUBLE_EQ(a.ui_bm.at(kBox)->matrix.ty, 79);
    EXPECT_EQ(Shown(kTitle), "Referred Friends");
    struct Set {
      int left;
      size_t rows;
    };
    std::vector<Set> sets = {{c.left, c.rows}};
    if (c.rightLeft >= 0) sets.push_back({c.rightLeft, c.rightRows});
    for (const Set& s : sets) {
      const int right = s.left + c.width - 1;
      const int act = s.left + (c.actX - c.left);
      for (size_t r = 0; r <= s.rows; ++r) {
        const int y = c.top + static_cast<int>(r) * 58;
        const uint32_t fill = r == 0 ? kHeader : (r % 2 ? kOdd : kEven);
        EXPECT_EQ(Rgb(b, s.left + 5, y), kGrid) << "row " << r;
        EXPECT_EQ(Rgb(b, s.left + 5, y + 3), fill) << "row " << r;
        EXPECT_EQ(Rgb(b, s.left, y + 3), kGrid);
        EXPECT_EQ(Rgb(b, right, y + 3), kGrid);
        EXPECT_EQ(Rgb(b, act, y + 3), kGrid);
        EXPECT_EQ(Rgb(b, act + 1, y + 3), fill);
        EXPECT_EQ(Rgb(b, right - 1, y + 3), fill);
      }
      // The set closes on its last row's bottom line.
      const int bottom = c.top + static_cast<int>(s.rows + 1) * 58 - 1;
      EXPECT_EQ(Rgb(b, s.left + 5, bottom), kGrid);
      EXPECT_EQ(Rgb(b, s.left + 5, bottom - 1), s.rows == 0 ? kHeader : (s.rows % 2 ? kOdd : kEven));
      EXPECT_FALSE(TableColour(Rgb(b, s.left + 5, bottom + 2)));
      EXPECT_FALSE(TableColour(Rgb(b, s.left - 2, c.top + 3)));
    }
    Shutdown();
  }
}

TEST_F(FriendList, CellsShowTheActUpToSevenNoNameAndNamesCutAtTheirCell) {
  const std::string longName(60, 'W');
  // Rows 1 and 3, 2 and 4, 5 and 7 share their colours, so their cells can be compared.
  AppShell& a = Open({{"Bo", 9}, {"", 4}, {"Cy", 7}, {"(No name)", 4}, {longName, 0}, {"Di", 1}});
  EXPECT_EQ(a.Txt("act0"), "none");
  EXPECT_EQ(a.Txt("act7"), "Act 7");
  EXPECT_EQ(a.Txt("noname"), "(No name)");
  const Bitmap& b = Box();
  const int left = 192, actX = 714, actW = 192 + 896 - 714, nameW = actX - left, top = 82;
  auto rowY = [&](int r) { return top + r * 58; };
  // 9 acts show as 7.
  EXPECT_TRUE(SameCell(b, actX, rowY(1), actX, rowY(3), actW, 58));
  // An empty name shows the "noname" text.
  EXPECT_TRUE(SameCell(b, left, rowY(2), left, rowY(4), nameW, 58));
  EXPECT_FALSE(SameCell(b, left, rowY(1), left, rowY(3), nameW, 58));
  // The long name fills its cell to the edge and nothing of it crosses into the act cell.
  EXPECT_GT(Differing(b, actX - 30, rowY(5) + 2, 29, 54, kOdd), 0);
  EXPECT_EQ(Differing(b, actX + 1, rowY(5) + 1, 40, 57, kOdd), 0);
}

TEST_F(FriendList, NoActClearedTakesTheTextOfActZero) {
  // Rows 1 and 3 share a colour: 0 acts, and 4 acts with "act0" worded as "act4".
  AppShell& a = Open({});
  a.langtext["act0"] = a.Txt("act4");
  Global::referrals = {{"a", ReferralEntry{"Bo", 0, "a", 0}}, {"b", ReferralEntry{"Cy", 2, "b", 0}},
                       {"c", ReferralEntry{"Di", 4, "c", 0}}};
  Global::referral_num = 3;
  a.ButtonsClear();
  a.UIClear();
  a.UITextClear();
  Frame();
  const Bitmap& b = Box();
  const int actX = 714, actW = 192 + 896 - 714;
  // Three friends: block ceil(4 x 57.69) = 231, top floor(410 x 0.35) = 143.
  // Row 3 closes the set: its bottom line is grid, so that line is left out.
  EXPECT_TRUE(SameCell(b, actX, 143 + 58, actX, 143 + 3 * 58, actW, 57));
  EXPECT_FALSE(SameCell(b, actX, 143 + 58, actX, 143 + 2 * 58, actW, 57));
}

TEST_F(FriendList, NamesAreShownAsPlainText) {
  AppShell& a = Open({{"<font color='#FF0000'>Red</font>", 1}});
  const Bitmap& b = Box();
  int red = 0;
  for (int y = 82 + 58; y < 82 + 2 * 58; ++y)
    for (int x = 192; x < 714; ++x) {
      const uint32_t p = Rgb(b, x, y);
      red += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
  EXPECT_EQ(red, 0);
  EXPECT_EQ(a.rf_referral_num, 1);
  ASSERT_EQ(a.rf_referrals.size(), 1u);
  EXPECT_EQ(a.rf_referrals[0].n, "<font color='#FF0000'>Red</font>");
}

TEST_F(FriendList, BackReturnsToTheReferFriendsPage) {
  AppShell& a = Open({{"Bo", 1}});
  const DisplayNode& back = *a.buttons_bm.at(kBack);
  EXPECT_DOUBLE_EQ(a.buttons_x.at(kBack), 640);
  EXPECT_NEAR(a.buttons_y.at(kBack), 720 - 1.5 * AppShell::DisplayedHeight(back), 1e-9);
  EXPECT_LE(AppShell::DisplayedHeight(back), 0.9 * 80 + 1e-9);
  EXPECT_LE(AppShell::DisplayedWidth(back), 0.2 * 1280 + 1e-9);
  Pointer(0, 0, false);
  Frame();
  Press(kBack);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_referfriend);
  EXPECT_FALSE(a.ui_bm.count(kBox));
}

TEST_F(FriendList, ScreenshotsInBothLanguages) {
  std::vector<Friend> friends;
  for (int k = 0; k < 9; ++k) friends.push_back({k == 3 ? "" : "Friend " + std::to_string(k + 1), k});
  for (const std::string lang : {"en", "b5"}) {
    Open(friends, lang);
    Frame();
    std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
    std::string error;
    EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(),
                              std::string(KORDAVINE_SHOT_DIR) + "/friend_list_" + lang + ".png", &error))
        << error;
    Shutdown();
  }
}
