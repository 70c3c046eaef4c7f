// The how-it-works page's art: the long orange button whose middle stretches
// under its label, and the reward table of the referral programme in both
// languages.
#include "content/HowItWorksArt.h"

#include <memory>

#include "content/ArtItems.h"
#include "content/Raster.h"

namespace content {
namespace {

// 300 x 60: round caps `l` and `r` (30 wide each) round a plain middle `b`
// (30 to 270), four times as wide as the button is high, so the page can
// stretch the middle to its label's width without bending the caps.
std::vector<ArtSymbol> OrangeLongButton() {
  constexpr uint32_t kTop = 0xFFC060, kBottom = 0xE06800, kRim = 0xFF703000;
  auto cap = [&](const char* name, double x) {
    ShapePath p = Gradient(kTop, kBottom, 0, 0, 0, 60, 3, kRim);
    p.commands.push_back(RoundRect(x, 1.5, 57, 57, 24));
    ShapePath gloss = Solid(0x48FFFFFF);
    gloss.commands.push_back(RoundRect(x + 8, 6, 41, 20, 10));
    return Clip(name, {ArtFrame{{ShapeItem({p, gloss})}}});
  };
  ShapePath mid = Gradient(kTop, kBottom, 0, 0, 0, 60, 0);
  mid.commands.push_back(Rect(0, 1.5, 240, 57));
  ShapePath rims = Solid(kRim);
  rims.commands.push_back(Rect(0, 0, 240, 3));
  rims.commands.push_back(Rect(0, 57, 240, 3));
  ShapePath gloss = Solid(0x48FFFFFF);
  gloss.commands.push_back(Rect(0, 6, 240, 20));
  std::vector<ArtSymbol> out;
  out.push_back(cap("box_orange_long_button_l", 1.5));
  out.push_back(cap("box_orange_long_button_r", -28.5));
  out.push_back(Clip("box_orange_long_button_b", {ArtFrame{{ShapeItem({mid, rims, gloss})}}}));
  Matrix at_b, at_r;
  at_b.Translate(30, 0);
  at_r.Translate(270, 0);
  // The caps' inner halves lie under the middle.
  out.push_back(Clip("box_orange_long_button",
                     {ArtFrame{{ClipItem("box_orange_long_button_l", "l"), ClipItem("box_orange_long_button_r", "r", at_r),
                                ClipItem("box_orange_long_button_b", "b", at_b)}}}));
  return out;
}

struct TableWords {
  const char* progress;  // column headers
  const char* reward;
  const char* rows[4][2];
  const char* note;
  double size;
};

// 900 x 330: a header row and the four rewards, a note under them.
ArtSymbol RewardTable(const std::string& name, const TableWords& w) {
  constexpr int kW = 900, kH = 330, kRowH = 56, kLeft = 10, kSplit = 390, kRight = 890;
  auto bm = Bitmap::Create(kW, kH, true, 0);
  auto box = [&](double x, double y, double width, double height, uint32_t argb) {
    ShapePath p = Solid(argb);
    p.commands.push_back(Rect(x, y, width, height));
    Fill(*bm, p);
  };
  box(kLeft, 10, kRight - kLeft, kRowH * 5 + 2, 0xFFA47224);
  for (int r = 0; r < 5; ++r) {
    const uint32_t fill = r == 0 ? 0xFFE0AB4B : (r % 2 ? 0xFFFFE39E : 0xFFFFEAC5);
    const double y = 12 + r * kRowH;
    box(kLeft + 2, y, kSplit - kLeft - 3, kRowH - 2, fill);
    box(kSplit + 1, y, kRight - kSplit - 3, kRowH - 2, fill);
    const double cy = y + (kRowH - 2) / 2.0;
    const char* left = r == 0 ? w.progress : w.rows[r - 1][0];
    const char* right = r == 0 ? w.reward : w.rows[r - 1][1];
    Label(*bm, left, (kLeft + kSplit) / 2.0, cy, w.size, 0x3A2408, r == 0);
    Label(*bm, right, (kSplit + kRight) / 2.0, cy, w.size, 0x3A2408, r == 0);
  }
  Label(*bm, w.note, kW / 2.0, 12 + kRowH * 5 + 20, w.size * 0.8, 0x6A4A20, false);
  return ArtPictureSymbol(name, *bm);
}

}  // namespace

std::vector<ArtSymbol> HowItWorksArt() {
  std::vector<ArtSymbol> out = OrangeLongButton();
  const TableWords en{"Your friend", "Reward", {{"enters your referral code", "your friend earns a 3-star hero"},
                                                 {"has cleared Act 1", "you earn a 3-star hero"},
                                                 {"has cleared Act 3", "you earn a 4-star hero"},
                                                 {"has cleared Act 5", "you earn a 5-star hero"}},
                      "* once per friend, while a hero of that star rank is left to win", 24};
  const TableWords b5{"朋友", "獎勵", {{"輸入您的邀請碼", "朋友獲得 3星英雄一個"},
                                       {"完成第一章", "您獲得 3星英雄一個"},
                                       {"完成第三章", "您獲得 4星英雄一個"},
                                       {"完成第五章", "您獲得 5星英雄一個"}},
                      "* 每位朋友每項獎勵一次，尚有該星級英雄可得時才會獲得", 26};
  out.push_back(RewardTable("referral_table_en", en));
  out.push_back(RewardTable("referral_table_b5", b5));
  return out;
}

}  // namespace content
