// The friend list: the friends who entered the player's code and the acts
// they have cleared, in one centred column set or, from seven friends on, two
// side by side. The table is drawn once per visit into the box's picture.
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

constexpr int kBox = 110;
constexpr int kTitle = 113;
constexpr int kBack = 116;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrid = 0xFFA47224;
constexpr uint32_t kHeaderRow = 0xFFE0AB4B;
constexpr uint32_t kOddRow = 0xFFFFE39E;
constexpr uint32_t kEvenRow = 0xFFFFEAC5;
constexpr int kLastAct = 7;  // the last act of the game map

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// A name from the server is one line of plain text.
std::string OneLine(std::string name) {
  for (char& ch : name)
    if (ch == '\n' || ch == '\r') ch = ' ';
  return name;
}

struct ColumnSet {
  int left = 0, width = 0;
  size_t first = 0, rows = 0;  // friend entries shown: first to first + rows - 1
};

// A cell of a row: the grid colour, then the row colour inset by one pixel
// (also at the bottom on the set's last row).
void Cell(Bitmap& bm, int x, int y, int w, int h, uint32_t colour, bool last) {
  bm.FillRect(IntRect{x, y, w, h}, kGrid);
  bm.FillRect(IntRect{x + 1, y + 1, w - 2, h - 1 - (last ? 1 : 0)}, colour);
}

void DrawTable(AppShell& a, Bitmap& box, const std::vector<ReferralEntry>& friends) {
  const double W = a.stageW, H = box.Height();
  const size_t n = friends.size();
  const bool two = n >= 7;
  std::vector<ColumnSet> sets;
  if (two) {
    const int w = static_cast<int>(std::ceil(0.45 * W));
    const size_t leftRows = (n + 1) / 2;
    sets.push_back({static_cast<int>(std::floor(0.04 * W)), w, 0, leftRows});
    sets.push_back({static_cast<int>(std::floor(0.51 * W)), w, leftRows, n - leftRows});
  } else {
    const int w = static_cast<int>(std::ceil(0.7 * W));
    sets.push_back({static_cast<int>(std::floor((W - w) / 2)), w, 0, n});
  }
  const double exactRowH = 0.09 * H;
  const int rowH = static_cast<int>(std::ceil(exactRowH));
  const int blockH = static_cast<int>(std::ceil(exactRowH * static_cast<double>(sets.front().rows + 1)));
  const int top = static_cast<int>(std::floor((H - blockH) * 0.35));

  const double labelH = std::floor(std::min(0.035 * W, 0.06 * H));
  const double nameBoxW = two ? 0.4 * W * 35 / 60 : 0.35 * W;
  const double actBoxW = two ? 0.4 * W * 25 / 60 : 0.25 * W;
  auto nameLabel = a.GenTextA(nameBoxW, labelH, a.Txt("Displayname"), "Arial", kBlack);
  auto actLabel = a.GenTextA(actBoxW, labelH, a.Txt("ActCleared"), "Arial", kBlack);

  for (const ColumnSet& set : sets) {
    const int actX = static_cast<int>(std::floor(set.left + set.width * 35.0 / 60));
    const int actW = set.left + set.width - actX;
    const double nameW = set.width * 35.0 / 60;
    int y = top;
    for (size_t r = 0; r <= set.rows; ++r, y += rowH) {
      // Rows wholly outside the box are cut off by its edges anyway.
      if (y >= H) break;
      if (y + rowH <= 0) continue;
      const bool last = r == set.rows;
      const uint32_t colour = r == 0 ? kHeaderRow : (r % 2 ? kOddRow : kEvenRow);
      Cell(box, set.left, y, set.width, rowH, colour, last);
      Cell(box, actX, y, actW, rowH, colour, last);
      if (r == 0) {
        nameLabel->text = a.Txt("Displayname");
        actLabel->text = a.Txt("ActCleared");
      } else {
        const ReferralEntry& f = friends[set.first + r - 1];
        nameLabel->text = f.n.empty() ? a.Txt("noname") : OneLine(f.n);
        actLabel->text = a.Txt("act" + std::to_string(std::clamp(f.a, 0, kLastAct)));
      }
      const TextMetrics nm = MeasureText(*nameLabel), am = MeasureText(*actLabel);
      Matrix at;
      if (r == 0) {
        at.Translate(set.left + (nameW - nm.width) / 2, y + (rowH - nm.height) / 2);
        box.DrawText(*nameLabel, at);
      } else {
        // A long name is cut at its cell, in the header's size.
        const double x = set.left + 0.03 * nameW;
        at.Translate(x, y + (rowH - nm.height) / 2);
        const IntRect clip{static_cast<int>(std::floor(x)), y, static_cast<int>(std::floor(0.97 * nameW)), rowH};
        box.DrawText(*nameLabel, at, nullptr, BlendMode::Normal, &clip);
      }
      Matrix act;
      act.Translate(actX + (actW - am.width) / 2, y + (rowH - am.height) / 2);
      box.DrawText(*actLabel, act);
    }
  }
}

void BuildBox(AppShell& a) {
  HighQualityWhile high;
  a.rf_referral_num = Global::referral_num;
  a.rf_referrals = Global::GetReferralArray();
  // The count and the list come from one reply; a shorter list bounds the rows.
  const size_t n = std::min(static_cast<size_t>(std::max(a.rf_referral_num, 0)), a.rf_referrals.size());
  const std::vector<ReferralEntry> shown(a.rf_referrals.begin(), a.rf_referrals.begin() + static_cast<long>(n));
  const int H = std::max(1, static_cast<int>(std::ceil(a.stageH * (1 - a.gamemap_border_h_r))));
  auto box = Bitmap::Create(a.stageW, H, true, 0);
  a.GenBoxBmpOnBmp(a.stageW, H, *box);
  DrawTable(a, *box, shown);
  a.ui_bmp[kBox] = box;
  auto node = TheStage().NewBitmapNode(box);
  node->matrix.tx = 0;
  node->matrix.ty = a.stageH - H;
  a.ui_bm[kBox] = node;
}

void BuildBack(AppShell& a) {
  a.AddButton(kBack, "box_orange_button", 20, 0.9 * a.gamemap_border_h * 100 / a.stageH);
  auto normal = a.buttons_bmp[kBack], on = a.buttons_on_bmp[kBack];
  if (!normal || !on) return;
  HighQualityWhile high;
  const double pw = normal->Width(), ph = normal->Height();
  auto label = a.GenTextA(pw * 0.8, ph * 0.8, a.Txt("back"), "Arial", kWhite, std::nullopt, true);
  const TextMetrics lm = MeasureText(*label);
  Matrix at;
  at.Translate((pw - lm.width) / 2, (ph - lm.height) / 2);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

}  // namespace

void AppShell::FriendListRun() {
  // The box with the whole table, and the title.
  if (!ui_bm.count(kBox)) BuildBox(*this);
  ShowUIText(kTitle, Txt("ReferredFriends"), kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");
  // Both on the stage, the map's top bar hidden.
  AddChildIfNotContains(ui_bm[kBox]);
  AddChildIfNotContains(ui_texts[kTitle]);
  HideTopBar();
  // Back to the refer-friends page.
  if (!buttons_bm.count(kBack)) BuildBack(*this);
  if (DisplayNode* back = Widget(buttons_bm, kBack)) {
    TheStage().Add(buttons_bm[kBack]);
    buttons_x[kBack] = stageW / 2.0;
    buttons_y[kBack] = stageH - 1.5 * DisplayedHeight(*back);
    PosButton(kBack);
    if (CheckPressButton(kBack, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) SetPage(c_referfriend);
  }
  // The refer-friends page builds its own widgets.
  if (page != c_friendlist) {
    ButtonsClear();
    UIClear();
    UITextClear();
  }
}
