// The two bottom banners the game draws itself: the referral banner (every
// banner page but the options page; it opens the how-it-works page) and the
// rating banner (the options page; it opens the store page). Each is drawn
// once into an opaque picture of the strip's size and kept until dropped.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/G.h"
#include "core/PictureShelf.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr uint32_t kWhite = 0xFFFFFF;

constexpr std::array<const char*, 9> kReferralHeroes = {"taylor",    "legge", "yaga", "iczzy", "livermore",
                                                        "eason",     "leo",   "heater", "raye"};
constexpr std::array<const char*, 19> kRateHeroes = {
    "taylor", "legge", "yaga",  "iczzy", "livermore", "eason", "leo",   "heater", "raye", "lucas",
    "shawn",  "drew",  "jenny", "titto", "vivian",    "giggs", "jason", "sinan",  "saws"};

// 100 swaps of two places drawn from the whole list (they may be the same),
// with the platform's generator: the game's shared table is never touched.
template <size_t N>
std::vector<std::string> Shuffled(const std::array<const char*, N>& heroes) {
  std::vector<std::string> list(heroes.begin(), heroes.end());
  Random* random = Runtime::platform ? Runtime::Get().random : nullptr;
  if (random == nullptr) return list;
  auto place = [&] { return std::min(N - 1, static_cast<size_t>(random->Next() * N)); };
  for (int k = 0; k < 100; ++k) {
    const size_t a = place(), b = place();
    std::swap(list[a], list[b]);
  }
  return list;
}

std::shared_ptr<const Bitmap> AvatarPicture(const std::string& hero) {
  auto it = G::char_avatar.find(hero);
  if (it == G::char_avatar.end()) {
    trace::Write("banner: no avatar for \"" + hero + "\"");
    return nullptr;
  }
  return PictureShelf::Get(it->second);
}

// The backdrop picture `name` of `art`, decoded once while the art stays the
// same; a picture that does not decode is asked for again the next time.
std::shared_ptr<const Bitmap> KeptBackdrop(BannerBackdrop& kept, const std::shared_ptr<const ArtLibrary>& art,
                                           const char* name) {
  if (!art) return nullptr;
  if (!kept.picture || kept.from.lock() != art) kept = BannerBackdrop{art, art->Picture(name)};
  return kept.picture;
}

// The first and the last column of an avatar picture with a visible pixel in
// the band a banner shows of it, 17 % to 57 % of its height (first > last
// when it shows nothing there): read from its rows at once, as a pixel read
// flushes the picture each time.
struct ShownColumns {
  int first, last;
};

ShownColumns ShownBand(const Bitmap& picture) {
  const int y0 = static_cast<int>(0.17 * picture.Height()), y1 = static_cast<int>(std::ceil(0.57 * picture.Height()));
  const uint8_t* data = picture.Data();
  ShownColumns shown{picture.Width(), -1};
  for (int y = y0; y < std::min(y1, picture.Height()); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * picture.Stride());
    for (int x = 0; x < shown.first; ++x) {
      if (row[x] >> 24) {
        shown.first = x;
        break;
      }
    }
    for (int x = picture.Width() - 1; x > shown.last; --x) {
      if (row[x] >> 24) {
        shown.last = x;
        break;
      }
    }
  }
  return shown;
}

// A banner picture being drawn: the bitmap, its size and what went where.
struct Drawing {
  Bitmap& bmp;
  double w, h;
  BannerLayout& layout;
  // Whether the layout notes what each face shows (the referral banner's
  // sentence keeps clear of it); a scan of the picture's rows each.
  bool shown_noted = false;

  // The picture scaled to 1.05 of the banner's width, centred on it.
  void Backdrop(const std::shared_ptr<const Bitmap>& picture) {
    if (!picture || picture->Width() <= 0) return;
    const double s = 1.05 * w / picture->Width();
    Matrix m;
    m.Scale(s, s);
    m.Translate((w - picture->Width() * s) / 2, (h - picture->Height() * s) / 2);
    bmp.Draw(*picture, m, nullptr, BlendMode::Normal, nullptr, true);
  }

  // An avatar 2.5 banner heights high, its top 0.17 of that above the
  // banner's top edge: its left edge at `edge` less `shift` of its width, or
  // when mirrored its right edge at `edge` plus `shift` of its width; moved
  // right as far as needed for what it shows to begin at `clear_of` or after
  // (when given). Gives its scaled width, 0 for a hero without a picture.
  double Avatar(const std::string& hero, double edge, double shift, bool mirrored,
                std::optional<double> clear_of = std::nullopt) {
    auto picture = AvatarPicture(hero);
    if (!picture || picture->Height() <= 0) return 0;
    const double sh = 2.5 * h, s = sh / picture->Height(), sw = picture->Width() * s;
    const ShownColumns shown = shown_noted || clear_of ? ShownBand(*picture) : ShownColumns{0, picture->Width() - 1};
    double left = mirrored ? edge + shift * sw - sw : edge - shift * sw;
    if (!mirrored && clear_of) left = std::max(left, *clear_of - shown.first * s);
    Matrix m;
    m.Scale(mirrored ? -s : s, s);
    m.Translate(mirrored ? left + sw : left, -0.17 * sh);
    bmp.Draw(*picture, m, nullptr, BlendMode::Normal, nullptr, true);
    BannerAvatar avatar{hero, left, sw, mirrored};
    if (shown.first <= shown.last) {
      avatar.shown_left = mirrored ? left + sw - (shown.last + 1) * s : left + shown.first * s;
      avatar.shown_right = mirrored ? left + sw - shown.first * s : left + (shown.last + 1) * s;
    } else {
      avatar.shown_left = avatar.shown_right = left;
    }
    layout.avatars.push_back(avatar);
    return sw;
  }

  // A white text fitted into fit_w x fit_h, its left edge at `left` (or its
  // middle at `cx` when `left` is NaN) and its middle at `cy`.
  ArtRect Text(const AppShell& a, const std::string& words, double fit_w, double fit_h, double left, double cx,
               double cy) {
    auto field = a.GenTextA(fit_w, fit_h, words, a.Txt("font"), kWhite);
    const TextMetrics m = MeasureText(*field);
    const double x = std::isnan(left) ? cx - m.width / 2 : left, y = cy - m.height / 2;
    Matrix at;
    at.Translate(x, y);
    bmp.DrawText(*field, at);
    return ArtRect{x, y, m.width, m.height};
  }
};

}  // namespace

// ---- visibility

bool AppShell::BannerVisible() const {
  return getcard_card_id.empty() && !gethero_hero_id && alertmsg.empty() && intro <= 0;
}

// ---- put up, run, take down, drop

void AppShell::ShowReferralAd() {
  if (ad_w == 0 || ad_h == 0) AdSize();
  if (!referral_ad_bmp) {
    HighQualityWhile high;
    referral_ad_bmp = GenReferralBanner(ad_w, ad_h);
    referral_ad_bm = TheStage().NewBitmapNode(referral_ad_bmp);
  }
  referral_ad_bm->SetPlacement(0, ad_y);
  TheStage().Add(referral_ad_bm);
  showing_referral_ad = true;
  referral_ad_bm->visible = BannerVisible();
}

void AppShell::ShowRateAd() {
  if (ad_w == 0 || ad_h == 0) AdSize();
  if (!rate_ad_bmp) {
    HighQualityWhile high;
    rate_ad_bmp = GenRateBanner(ad_w, ad_h);
    rate_ad_bm = TheStage().NewBitmapNode(rate_ad_bmp);
  }
  rate_ad_bm->SetPlacement(0, ad_y);
  TheStage().Add(rate_ad_bm);
  showing_rate_ad = true;
  rate_ad_bm->visible = BannerVisible();
}

void AppShell::ReferralAdRun() {
  if (referral_banner_without_code && !Global::invite_code.empty() && !Global::player_name.empty()) {
    referral_banner_without_code = false;
    CleanReferralAd();
  }
  if (!referral_ad_bmp) ShowReferralAd();
  TheStage().Add(referral_ad_bm);
  referral_ad_bm->visible = BannerVisible();
}

void AppShell::RateAdRun() {
  if (!rate_ad_bmp) ShowRateAd();
  TheStage().Add(rate_ad_bm);
  rate_ad_bm->visible = BannerVisible();
}

void AppShell::DestroyReferralAd() {
  RemoveChildIfContainsBitmap(referral_ad_bm);
  showing_referral_ad = false;
}

void AppShell::DestroyRateAd() {
  RemoveChildIfContainsBitmap(rate_ad_bm);
  showing_rate_ad = false;
}

void AppShell::CleanReferralAd() {
  referral_ad_bm = RemoveAndNullBitmap(referral_ad_bm);
  referral_ad_bmp.reset();
}

void AppShell::CleanRateAd() {
  rate_ad_bm = RemoveAndNullBitmap(rate_ad_bm);
  rate_ad_bmp.reset();
}

// ---- presses

namespace {

// A new press inside the strip while the banner is on the stage and shown.
bool PressOnBanner(const AppShell& a, const std::shared_ptr<DisplayNode>& banner) {
  return banner && banner->visible && TheStage().Contains(banner) && a.NewPress() &&
         a.touchy >= a.ad_y;
}

}  // namespace

void AppShell::ReferralAdCheckPress() {
  if (!PressOnBanner(*this, referral_ad_bm)) return;
  touchcount0 = touchcount;
  G::PlaySfx(G::_sfx_click2);
  if (page == c_gamemap) LeaveGameMap();
  SetPage(c_referhowitworks);
  ButtonsClear();
  UIClear();
  UITextClear();
  gamesetup_hero.clear();
  gamesetup_hero_assigned_to.clear();
  gamesetup_card = -1;
}

void AppShell::RateAdCheckPress() {
  if (!PressOnBanner(*this, rate_ad_bm)) return;
  touchcount0 = touchcount;
  G::PlaySfx(G::_sfx_click2);
  Services* services = Runtime::Get().services;
  const std::string& link = Global::isCN ? download_page_link : rate_link;
  if (services && !link.empty()) services->OpenLink(link);
}

// ---- the drawings

std::shared_ptr<Bitmap> AppShell::GenReferralBanner(int width, int height) {
  const bool known = !Global::invite_code.empty() && !Global::player_name.empty();
  if (!known) referral_banner_without_code = true;
  auto bmp = Bitmap::Create(width, height, false, 0xFF000000);
  BannerLayout& layout = banners.referral;
  layout = BannerLayout{};
  layout.width = width;
  layout.height = height;
  Drawing d{*bmp, double(width), double(height), layout, true};
  const double w = width, h = height;
  d.Backdrop(KeptBackdrop(banners.referral_backdrop, art, "cover_back"));

  double L = 0.26 * w;
  if (known) {
    const ArtRect label = d.Text(*this, Txt("referral_code"), 0.12 * w, 0.5 * h, 0.01 * w, 0, h / 2);
    layout.code_label = label;
    const ArtRect box = DrawCodeBox(*bmp, Global::invite_code, CodeBoxRow::ReferralBanner, 0.8 * h,
                                    label.x + label.width + 0.005 * w, 0.1 * h);
    layout.code_box = box;
    L = box.x + box.width + 0.015 * w;
  }

  // "How?": 0.6 h high, no wider than 0.3 of what is left nor 0.14 w; drawn
  // after the faces, so the one beside it never covers its word.
  double button_left = 0.99 * w;
  auto button = art ? art->Make("box_orange_short_button") : nullptr;
  double bs = 0;
  if (button && button->Width() > 0 && button->Height() > 0) {
    bs = std::min({0.6 * h / button->Height(), 0.3 * (w - L) / button->Width(), 0.14 * w / button->Width()});
    button_left = 0.99 * w - button->Width() * bs;
  } else {
    trace::Write("referral banner: no art \"box_orange_short_button\"");
  }

  double left = L, right = button_left - 0.01 * w;
  const std::vector<std::string> heroes = Shuffled(kReferralHeroes);
  // The first face keeps off the code box; the text follows it.
  std::optional<double> clear_of;
  if (layout.code_box) clear_of = layout.code_box->x + layout.code_box->width + 0.005 * w;
  if (const double sw = d.Avatar(heroes[0], L, 0.38, false, clear_of); sw > 0) {
    left = layout.avatars.back().left + 0.6 * sw;
  }
  right -= 0.27 * d.Avatar(heroes[5], right, 0.36, true);
  if (!known) {
    const double edges[4] = {0.2, 0.14, 0.08, 0.02};
    for (int k = 0; k < 4; ++k) d.Avatar(heroes[static_cast<size_t>(k) + 1], edges[k] * w, 0.38, false);
  }
  // The sentence keeps clear of what the faces show, a little apart.
  for (const BannerAvatar& a : layout.avatars) {
    if (a.mirrored) {
      right = std::min(right, a.shown_left - 0.005 * w);
    } else {
      left = std::max(left, a.shown_right + 0.005 * w);
    }
  }

  if (bs > 0) {
    const double bw = button->Width() * bs, bh = button->Height() * bs;
    const ArtRect b = button->Bounds();
    Matrix m;
    m.Translate(-b.x, -b.y);
    m.Scale(bs, bs);
    m.Translate(button_left, (h - bh) / 2);
    button->DrawInto(*bmp, m, nullptr, BlendMode::Normal, true);
    layout.button = ArtRect{button_left, (h - bh) / 2, bw, bh};
    d.Text(*this, Txt("more.."), 0.9 * bw, 0.85 * bh, std::nan(""), button_left + bw / 2, h / 2);
  }
  layout.text_left = left;
  layout.text_right = right;
  layout.text = d.Text(*this, Txt("referral_text"), std::max(0.0, right - left), 0.75 * h, std::nan(""),
                       (left + right) / 2, h / 2);
  return bmp;
}

std::shared_ptr<Bitmap> AppShell::GenRateBanner(int width, int height) {
  auto bmp = Bitmap::Create(width, height, false, 0xFF000000);
  BannerLayout& layout = banners.rate;
  layout = BannerLayout{};
  layout.width = width;
  layout.height = height;
  Drawing d{*bmp, double(width), double(height), layout};
  const double w = width, h = height;
  d.Backdrop(KeptBackdrop(banners.rate_backdrop, art, "cover_back2"));
  const std::vector<std::string> heroes = Shuffled(kRateHeroes);
  for (int i = 3; i >= 0; --i) d.Avatar(heroes[static_cast<size_t>(i)], w * (0.008 + 0.06 * i), 0.38, false);
  for (int i = 3; i >= 0; --i) d.Avatar(heroes[static_cast<size_t>(i) + 4], w * (0.992 - 0.06 * i), 0.38, true);
  layout.text_left = 0.248 * w;
  layout.text_right = 0.752 * w;
  layout.text = d.Text(*this, Txt("ratenow"), 0.504 * w, 0.75 * h, std::nan(""), w / 2, h / 2);
  return bmp;
}
