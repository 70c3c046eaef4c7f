/*
 * Draws vector clips into bitmaps and widens three-part art. Both drawing functions move the
 * clip's bounds to the origin before scaling, so art that starts elsewhere is not cut off.
 */
#include "shell/ClipPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "shell/HighQuality.h"

std::shared_ptr<Bitmap> ClipPicture(ArtClip& clip, double scale) {
  const ArtRect b = clip.Bounds();
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(scale, scale);
  auto picture = Bitmap::Create(std::max(1, static_cast<int>(std::ceil(b.width * scale))),
                                std::max(1, static_cast<int>(std::ceil(b.height * scale))), true, 0);
  clip.DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
  return picture;
}

void DrawOver(ArtClip& clip, Bitmap& picture, double over) {
  // An empty clip would make the scales below divide by zero.
  if (clip.Width() <= 0 || clip.Height() <= 0) return;
  HighQualityWhile high;
  const ArtRect b = clip.Bounds();
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(over * picture.Width() / clip.Width(), over * picture.Height() / clip.Height());
  clip.DrawInto(picture, m, nullptr, BlendMode::Normal, true);
}

bool StretchMiddle(ArtClip& clip, double stretch) {
  auto middle = clip.Child("b");
  if (!middle) return false;
  // Both values are read before the stretch changes them. With bw = 40 and stretch = 1.5 the cap
  // moves by 20.
  const double bw = middle->Width(), right = middle->X() + bw;
  middle->SetScaleX(middle->ScaleX() * stretch);
  if (auto r = clip.Child("r"); r && r->X() >= right - 1e-9) r->SetX(r->X() + bw * (stretch - 1));
  return true;
}
