// The faces of a card with its name and stars: the tall face of the award
// pop-up and the card list's large view, and the short face of the list's
// grid cells and the game setup's card slot.
#include <cmath>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"
#include "shell/AppShell.h"

namespace {

// Where a face's name and stars stand, in units of the face's own art: the
// art is `base` high and 268 wide; the name is fitted into 217 x name_h,
// centred on (134, name_y); star i's left edge is at 33 + 31 i, their middles
// at star_y, each star_h high.
struct FaceLook {
  int frame;
  double base, name_h, name_y, star_h, star_y;
  bool interface_font;
};

constexpr FaceLook kTall{0, 435, 40, 41, 26, 78.5, false};
constexpr FaceLook kShort{1, 305, 53, 46, 32, 88.5, true};

}  // namespace

std::shared_ptr<Bitmap> AppShell::CardFace(int card, bool tall, const ColorMatrixFilter* filter) const {
  const FaceLook& look = tall ? kTall : kShort;
  auto face = art ? art->Make(CardSymbol(card)) : nullptr;
  if (!face) return nullptr;
  if (auto back = face->Child("back")) back->StopAt(look.frame);
  const bool smooth = Runtime::platform && Runtime::Get().display &&
                      Runtime::Get().display->GetStage().quality >= StageQuality::High;
  const ArtRect b = face->Bounds();
  const int pw = static_cast<int>(std::ceil(face->Width())) + 1, ph = static_cast<int>(std::ceil(face->Height())) + 1;
  auto picture = Bitmap::Create(pw, ph, true, 0);
  Matrix m;
  m.Translate(1 - b.x, 1 - b.y);
  if (filter) {
    auto plain = Bitmap::Create(pw, ph, true, 0);
    face->DrawInto(*plain, m, nullptr, BlendMode::Normal, smooth);
    ApplyFilter(*picture, *plain, IntRect{0, 0, pw, ph}, 0, 0, *filter);
  } else {
    face->DrawInto(*picture, m, nullptr, BlendMode::Normal, smooth);
  }
  if (card < 0 || card >= 20) return picture;

  const std::string name = Global::GetWord("card_" + std::to_string(card)).value_or("");
  auto title = GenTextA(pw * 217.0 / 268, ph * look.name_h / look.base, name,
                        look.interface_font ? Txt("font") : "Arial", 0xFFFFFF);
  const TextMetrics tm = MeasureText(*title);
  Matrix at;
  at.Translate(pw / 2.0 - tm.width / 2, ph * look.name_y / look.base - tm.height / 2);
  picture->DrawText(*title, at);

  auto star = art->Make("card_star");
  if (!star || star->Height() <= 0) return picture;
  const double scale = ph * look.star_h / look.base / star->Height();
  const ArtRect sb = star->Bounds();
  const int stars = card < static_cast<int>(card_stars.size()) ? card_stars[card] : 0;
  for (int i = 0; i < stars; ++i) {
    Matrix sm;
    sm.Translate(-sb.x, -sb.y);
    sm.Scale(scale, scale);
    sm.Translate(pw * (33.0 + 31 * i) / 268, ph * look.star_y / look.base - sb.height * scale / 2);
    star->DrawInto(*picture, sm, nullptr, BlendMode::Normal, smooth);
  }
  return picture;
}

std::shared_ptr<Bitmap> AppShell::CardShortFace(int card, const ColorMatrixFilter* filter) const {
  return CardFace(card, false, filter);
}

std::shared_ptr<Bitmap> AppShell::CardTallFace(int k) const { return CardFace(k, true, nullptr); }
