#pragma once
// What the last drawing of a bottom banner placed, kept beside its cached
// picture so the page side and the tests can see where each piece went.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ArtLibrary.h"

struct BannerAvatar {
  std::string hero;
  double left = 0;          // the scaled picture's left edge on the banner
  double width = 0;         // its scaled width
  bool mirrored = false;
  // What the banner shows of it across: its visible pixels in the band the
  // banner cuts (the referral banner's; the rating banner notes the picture's
  // whole width).
  double shown_left = 0, shown_right = 0;
};

struct BannerLayout {
  int width = 0, height = 0;
  // In drawing order; a hero without an avatar picture is left out.
  std::vector<BannerAvatar> avatars;
  // The referral banner with a known code: "Code:" and the code box.
  std::optional<ArtRect> code_label;
  std::optional<ArtRect> code_box;
  ArtRect button{};   // the "How?" button (referral banner only)
  ArtRect text{};     // the sentence's field, as drawn
  double text_left = 0, text_right = 0;  // the area the sentence is centred in
};

// A banner's backdrop as last taken from the art: a banner is drawn again on
// every language switch, and the art decodes a picture anew for each copy.
struct BannerBackdrop {
  std::weak_ptr<const ArtLibrary> from;
  std::shared_ptr<const Bitmap> picture;
};

struct BannerDrawings {
  BannerLayout referral, rate;
  BannerBackdrop referral_backdrop, rate_backdrop;
};
