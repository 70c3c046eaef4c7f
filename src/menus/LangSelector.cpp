// The language selector: a button showing the language in use and a two-row
// list (English above traditional Chinese) that opens beside it. It works on
// releases, lives outside the widget registry, and is placed in the cover's
// bottom-right corner or on a tutorial page's caption row.
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "platform/api/Trace.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// The frames from `list` of the clip, scaled uniformly by `scale` from the
// frame at `bounds`, each in a bitmap of the scaled size.
std::vector<std::shared_ptr<Bitmap>> SelectorPictures(AppShell& a, ArtClip& clip, const std::string& bounds,
                                                      const std::string& list, double scale) {
  HighQualityWhile high;
  const ArtRect b = AppShell::GetMCbounds(clip, bounds);
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(scale, scale);
  const int w = std::max(1, static_cast<int>(std::ceil(b.width * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(b.height * scale)));
  return a.GetMCbmps(clip, list, m, w, h);
}

double WidthOf(const DisplayNode& n) { return AppShell::DisplayedWidth(n); }
double HeightOf(const DisplayNode& n) { return AppShell::DisplayedHeight(n); }

}  // namespace

bool AppShell::LangSelectorRun(LangPlacement where, std::optional<double> caption_cy) {
  const bool cover_place = where == LangPlacement::Cover;
  const double W = stageW, H = stageH;
  // The button's pictures.
  if (langbut_bmps.size() < 2 || langlist_bmps.size() < 2) {
    auto clip = art ? art->Make("language_list") : nullptr;
    if (!clip) {
      trace::Write("language selector: no art \"language_list\"");
      return false;
    }
    if (langbut_bmps.size() < 2) {
      const ArtRect b = GetMCbounds(*clip, "bounds");
      const double height = cover_place ? 0.08 * H : (H + W) * 0.0216;
      langbut_bmps = b.height > 0 ? SelectorPictures(*this, *clip, "bounds", "but", height / b.height)
                                  : std::vector<std::shared_ptr<Bitmap>>{};
    }
    // The list's pictures, as wide as the button.
    if (langbut_bmps.size() >= 2 && langlist_bmps.size() < 2) {
      const ArtRect b = GetMCbounds(*clip, "list_bounds");
      langlist_bmps = b.width > 0 ? SelectorPictures(*this, *clip, "list_bounds", "list",
                                                     langbut_bmps[0]->Width() / b.width)
                                  : std::vector<std::shared_ptr<Bitmap>>{};
    }
    if (langbut_bmps.size() < 2 || langlist_bmps.size() < 2) {
      trace::Write("language selector: \"language_list\" lacks its frames");
      langbut_bmps.clear();
      langlist_bmps.clear();
      return false;
    }
  }
  const int lang_row = current_lang == "b5" ? 1 : 0;

  // The button, placed every frame.
  if (!langbut_bm) {
    langbut_bm = TheStage().NewBitmapNode(langbut_bmps[0]);
    AddChildIfNotContains(langbut_bm);
  }
  DisplayNode& but = *langbut_bm;
  but.bitmap = langbut_bmps[lang_row];
  const double bw = WidthOf(but), bh = HeightOf(but);
  if (cover_place) {
    but.matrix.tx = W - 0.01 * H - bw;
    but.matrix.ty = H - 0.01 * H - bh;
  } else {
    but.alpha = 0.6;
    but.matrix.tx = 0.01 * H;
    if (caption_cy) but.matrix.ty = *caption_cy - bh / 2;
  }
  thisAddChild(langbut_bm);
  const double bx = but.matrix.tx, by = but.matrix.ty;

  // The list, placed every frame.
  if (!langlist_bm) {
    langlist_bm = TheStage().NewBitmapNode(langlist_bmps[0]);
    AddChildIfNotContains(langlist_bm);
  }
  DisplayNode& list = *langlist_bm;
  const double lw = WidthOf(list), lh = HeightOf(list);
  if (cover_place) {
    list.matrix.tx = bx + bw - lw;
    list.matrix.ty = by - 0.005 * H - lh;
  } else {
    list.matrix.tx = 0.01 * H;
    list.matrix.ty = by + bh + 0.005 * H;
  }
  thisAddChild(langlist_bm);
  const double lx = list.matrix.tx, ly = list.matrix.ty;

  // The row under the pointer, and a release on it picks its language.
  bool switched = false;
  const double top = cover_place ? ly - 0.2 * lh : ly;
  const double bottom = cover_place ? ly + lh : ly + 1.1 * lh;
  const bool on_list = touchx >= lx - 0.2 * lw && touchx <= lx + 1.2 * lw && touchy >= top && touchy <= bottom;
  if (langlist_shown && on_list) {
    langlist_choice = touchy < ly + lh / 2 ? 0 : 1;
    if (released) {
      G::PlaySfx(G::_sfx_click2);
      langlist_shown = false;
      released = false;
      const std::string picked = langlist_choice == 0 ? "en" : "b5";
      if (picked != current_lang) {
        SetLang(picked);
        switched = true;
      }
      if (so) {
        so->Set("current_lang", amf::Value(current_lang));
        std::string error;
        if (!so->Flush(&error)) trace::Write("save store: flush of \"current_lang\" failed: " + error);
      }
    }
  } else {
    langlist_choice = lang_row;
  }

  // A release on the button opens or closes the list.
  if (released) {
    const bool on_button =
        cover_place ? touchx >= bx - 0.04 * H && touchy >= by
                    : touchx <= bx + bw + 0.04 * H && touchy >= by - 0.04 * H && touchy <= by + bh && touchx != 0 &&
                          touchy != 0;
    if (on_button) {
      langlist_shown = !langlist_shown;
      G::PlaySfx(langlist_shown ? G::_sfx_click : G::_sfx_bubble);
      released = false;
    }
  }

  // The highlighted row's picture, shown while the list is open.
  list.bitmap = langlist_bmps[langlist_choice == 1 ? 1 : 0];
  list.visible = langlist_shown;

  // Any other release with the list open only closes it.
  if (released && langlist_shown) {
    langlist_shown = false;
    list.visible = false;
    G::PlaySfx(G::_sfx_bubble);
    released = false;
  }
  return switched;
}

void AppShell::RemoveLangBut() {
  RemoveChildIfContainsBitmap(langlist_bm);
  RemoveChildIfContainsBitmap(langbut_bm);
  langlist_bm.reset();
  langbut_bm.reset();
  langlist_bmps.clear();
  langbut_bmps.clear();
}
