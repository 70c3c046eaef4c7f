// The one drawing of the player's invite code (the refer-friends panel, the
// share picture and the referral banner each draw it at their own stretch),
// and the share picture built around it.
#include <algorithm>
#include <cmath>

#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "shell/HighQuality.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// The code's characters (UTF-8 sequences), each drawn in a cell of its own.
std::vector<std::string> CodeCharacters(const std::string& code) {
  std::vector<std::string> out;
  for (unsigned char ch : code) {
    if ((ch & 0xC0) != 0x80 || out.empty()) out.emplace_back();
    out.back() += static_cast<char>(ch);
  }
  return out;
}

}  // namespace

double AppShell::CodeBoxStretch(CodeBoxRow row, size_t n) {
  if (n < 4) return 1;
  static constexpr double kRows[3][5] = {
      {1, 1.1, 1.2, 1.45, 1.45},   // refer-friends panel
      {1.1, 1.25, 1.4, 1.45, 1.45},  // share picture
      {1, 1.1, 1.2, 1.4, 1.45},    // referral banner
  };
  return kRows[static_cast<int>(row)][std::min<size_t>(n, 8) - 4];
}

ArtRect AppShell::DrawCodeBox(Bitmap& target, const std::string& code, CodeBoxRow row, double h, double x,
                              double top, double anchor) {
  const std::vector<std::string> chars = CodeCharacters(code);
  const size_t n = chars.size();
  auto clip = art ? art->Make("code_back") : nullptr;
  auto middle = clip ? clip->Child("b") : nullptr;
  if (!clip || !middle || clip->Height() <= 0 || h <= 0) {
    trace::Write("code box: no art \"code_back\" with a middle");
    return ArtRect{x, top, 0, 0};
  }
  HighQualityWhile high;
  // The middle stretched by the row's factor, the right cap moved with it.
  const double stretch = CodeBoxStretch(row, n);
  StretchMiddle(*clip, stretch);
  // The whole box scaled uniformly to the height.
  const ArtRect b = clip->Bounds();
  const double scale = h / b.height;
  const double w = b.width * scale;
  const double left = x - anchor * w;
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(scale, scale);
  m.Translate(left, top);
  clip->DrawInto(target, m, nullptr, BlendMode::Normal, true);
  if (n == 0) return ArtRect{left, top, w, h};

  // The inner area and its cells.
  const double inX = left + 0.1 * h, inY = top + 0.1 * h, inW = w - 0.2 * h, inH = 0.8 * h;
  const double c = inW / static_cast<double>(n);

  // A separator on every boundary between two cells.
  if (auto sep = art->Make("code_backs"); sep && sep->Height() > 0) {
    const ArtRect sb = sep->Bounds();
    const double sy = inH / sb.height, sx = 2 * sy;
    for (size_t k = 1; k < n; ++k) {
      Matrix sm;
      sm.Translate(-sb.x, -sb.y);
      sm.Scale(sx, sy);
      sm.Translate(inX + c * static_cast<double>(k) - sb.width * sx / 2, inY);
      sep->DrawInto(target, sm, nullptr, BlendMode::Normal, true);
    }
  } else {
    trace::Write("code box: no art \"code_backs\"");
  }

  // Every character in the one size at which "8" fits its cell.
  auto field = GenTextA(c, inH * 0.8, "8", "Arial", kWhite);
  for (size_t k = 0; k < n; ++k) {
    TextField one = *field;
    one.text = chars[k];
    const TextMetrics tm = MeasureText(one);
    Matrix tmx;
    tmx.Translate(inX + c * static_cast<double>(k) + (c - tm.width) / 2, inY + (inH - tm.height) / 2);
    target.DrawText(one, tmx);
  }
  return ArtRect{left, top, w, h};
}

std::shared_ptr<Bitmap> AppShell::GenShareCodePic() {
  std::shared_ptr<Bitmap> picture = art ? art->Picture("share_code_back") : nullptr;
  if (!picture) {
    // Without its background the code still goes out, on a plain dark picture.
    trace::Write("share picture: no art \"share_code_back\"");
    picture = Bitmap::Create(800, 600, false, 0xFF202838);
  }
  const double W = picture->Width(), H = picture->Height();
  double textH = 0;
  {
    HighQualityWhile high;
    auto text = GenTextA(0.9 * W, 0.07 * H, Txt("use_my_code"), Txt("font"), kWhite, std::nullopt, true);
    const TextMetrics tm = MeasureText(*text);
    textH = tm.height;
    Matrix m;
    m.Translate((W - tm.width) / 2, 0.783 * H);
    picture->DrawText(*text, m);
  }
  const double T = std::trunc(0.783 * H + textH + 0.005 * H);
  const double boxH = std::trunc(H - 0.01 * H - T);
  DrawCodeBox(*picture, Global::invite_code, CodeBoxRow::SharePicture, boxH, W / 2, T, 0.5);
  return picture;
}
