// The short face of a card: the picture of the card list's grid cells and of
// the game setup's card slot, drawn from the card's art at its second face.
#include <cmath>

#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextLayout.h"
#include "shell/AppShell.h"

std::shared_ptr<Bitmap> AppShell::CardShortFace(int card, const ColorMatrixFilter* filter) const {
  auto face = art ? art->Make(CardSymbol(card)) : nullptr;
  if (!face) return nullptr;
  if (auto back = face->Child("back")) back->StopAt(1);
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
  auto title = GenTextA(pw * 217.0 / 268, ph * 53.0 / 305, name, Txt("font"), 0xFFFFFF);
  const TextMetrics tm = MeasureText(*title);
  Matrix at;
  at.Translate(pw / 2.0 - tm.width / 2, ph * 46.0 / 305 - tm.height / 2);
  picture->DrawText(*title, at);

  auto star = art->Make("card_star");
  if (!star || star->Height() <= 0) return picture;
  const double scale = ph * 32.0 / 305 / star->Height();
  const ArtRect sb = star->Bounds();
  const int stars = card < static_cast<int>(card_stars.size()) ? card_stars[card] : 0;
  for (int i = 0; i < stars; ++i) {
    Matrix sm;
    sm.Translate(-sb.x, -sb.y);
    sm.Scale(scale, scale);
    sm.Translate(pw * (33.0 + 31 * i) / 268, ph * 88.5 / 305 - sb.height * scale / 2);
    star->DrawInto(*picture, sm, nullptr, BlendMode::Normal, smooth);
  }
  return picture;
}
