// The tutorial pages: one lesson picture under its caption, with next and
// previous buttons and a close cross for the set the game map opens, or a
// forward-only set over a match that loads underneath. The buttons act on
// the press; the language selector on the caption row acts on releases.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/Tutorial.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Page 1 shows the second picture and page 2 the first.
int PictureNumber(int page) {
  if (page == 1) return 2;
  if (page == 2) return 1;
  return page;
}

double PictureTopShare(int page) {
  if (page == 1) return 0.54;
  if (page == 2) return 0.55;
  return 0.515;
}

}  // namespace

void AppShell::ClearTutorialWidgets() {
  ButtonsClear(TutorialPage::kFirstId);
  UIClear(TutorialPage::kFirstId);
  UITextClear(TutorialPage::kFirstId);
}

void AppShell::AddTutorialButton(int id, const std::string& symbol, const std::string& labelKey, double fitW) {
  const bool made = buttons_bm.count(id) != 0;
  AddButton(id, symbol, 40, 0.75 * TopTitleH() * 100 / stageH, 0.15);
  if (made) return;
  auto normal = buttons_bmp[id], on = buttons_on_bmp[id];
  if (!normal || !on) return;
  const double pw = normal->Width(), ph = normal->Height();
  auto label = GenTextA(pw * fitW, ph * 0.8, Txt(labelKey), Txt("font"), 0xFFFFFF);
  const TextMetrics lm = MeasureText(*label);
  Matrix at;
  at.Translate(pw / 2 - lm.width / 2, ph * 0.46 - lm.height / 2);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

void AppShell::TutorialAdvance() {
  ClearTutorialWidgets();
  if (tutorial_p < tutorial_last) {
    ++tutorial_p;
    return;
  }
  if (page == c_tutorial) SetPage(tutorial_exit);
  tutorial_p = 0;
}

void AppShell::TutorialRun() {
  if (tutorial_p <= 0) return;
  const double W = stageW, H = stageH, TTH = TopTitleH();
  const double T = 0.5 * H - 0.5 * 550 * W / TutorialPage::kPictureWidth;
  const bool map_set = tutorial_allow_back;
  Stage& stage = TheStage();

  // The counter only rises.
  if (Global::tutorial_done < tutorial_p) Global::SetTutorial_done(tutorial_p);

  // Backdrop.
  auto& backdrop = ui_bm[TutorialPage::kBackdropId];
  if (!backdrop) {
    const int bw = static_cast<int>(std::ceil(0.2 * W)), bh = static_cast<int>(std::ceil(0.2 * H));
    auto picture = Bitmap::Create(bw, bh, false, 0xFF000000);
    if (auto black = art ? art->Make("black") : nullptr) DrawOver(*black, *picture, 1.1);
    ui_bmp[TutorialPage::kBackdropId] = picture;
    backdrop = stage.NewBitmapNode(picture);
    backdrop->alpha = 1;
    backdrop->SetPlacement(0, 0, 5.2, 5.2);
  }
  thisAddChild(backdrop);

  // The lesson picture, in the language in use.
  auto& picture = ui_bm[TutorialPage::kPictureId];
  if (!picture) {
    const std::string name = "tutorial_" + std::to_string(PictureNumber(tutorial_p)) +
                             (current_lang == "en" ? "_en" : "_b5");
    auto bmp = art ? art->Picture(name) : nullptr;
    if (!bmp) {
      trace::Write("tutorial: no art \"" + name + "\"");
      bmp = Bitmap::Create(1, 1, true, 0);
    }
    double s = W / TutorialPage::kPictureWidth;
    const double most = (tutorial_p == 8 ? 0.87 : 0.75) * H;
    if (bmp->Height() * s > most) s = most / bmp->Height();
    ui_bmp[TutorialPage::kPictureId] = bmp;
    picture = stage.NewBitmapNode(bmp);
    picture->smoothing = true;
    picture->SetPlacement(0, 0, s, s);
  }
  const double ph = DisplayedHeight(*picture);
  picture->matrix.tx = (W - DisplayedWidth(*picture)) / 2;
  picture->matrix.ty = 0.5 * H - ph * PictureTopShare(tutorial_p);
  thisAddChild(picture);

  // Caption above the lesson band, never above the title band's middle.
  ShowUIText(TutorialPage::kCaptionId, Txt("tutorial_" + std::to_string(tutorial_p)), 0xFFFFFF, 0.2 * W, 0, 0.6 * W,
             TTH, "c");
  DisplayNode& caption = *ui_texts[TutorialPage::kCaptionId];
  const double ch = DisplayedHeight(caption);
  caption.matrix.tx = (W - DisplayedWidth(caption)) / 2;
  caption.matrix.ty = std::max(T - 1.3 * ch, 0.6 * TTH - ch / 2);
  thisAddChild(ui_texts[TutorialPage::kCaptionId]);
  const double caption_cy = caption.matrix.ty + ch / 2;

  bool fired = false;
  // Close cross of a map set, forward button of a fight set.
  const int corner = TutorialPage::kCrossOrForwardId;
  AddButton(corner, map_set ? "button_cross2" : "button_play2", 0.8 * TTH * 100 / W, 0.8 * TTH * 100 / H, 0.3);
  if (auto it = buttons_bmp.find(corner); it != buttons_bmp.end() && it->second) {
    buttons_x[corner] = W - 0.8 * it->second->Height();
    buttons_y[corner] = caption_cy;
    buttons_bm[corner]->visible = true;
    PosButton(corner);
    if (CheckPressButton(corner, true, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
      fired = true;
      if (map_set) {
        if (page == c_tutorial) SetPage(tutorial_exit);
        tutorial_p = 0;
      } else {
        TutorialAdvance();
        RemoveLangBut();
        return;
      }
    }
  }

  if (!fired) {
    // Next, reading "Done" on the set's last page.
    const int next = TutorialPage::kNextId;
    AddTutorialButton(next, "box_orange_button", tutorial_p < tutorial_last ? "tutorial_next" : "done_tutorial",
                      map_set ? 0.75 : 0.65);
    double row_y = H - 0.6 * TTH, row_top = row_y;
    if (auto it = buttons_bmp.find(next); it != buttons_bmp.end() && it->second) {
      const double bw = it->second->Width(), bh = it->second->Height();
      row_y = std::min(H - T + 0.8 * bh, H - 0.6 * TTH);
      row_top = row_y - bh / 2;
      buttons_x[next] = map_set ? W / 2 + 0.65 * bw : W / 2;
      buttons_y[next] = row_y;
      PosButton(next);
    }
    // Previous, map sets only.
    const int prev = TutorialPage::kPrevId;
    if (map_set) {
      AddTutorialButton(prev, "box_orange_button", "tutorial_prev", 0.75);
      if (auto it = buttons_bmp.find(prev); it != buttons_bmp.end() && it->second) {
        buttons_x[prev] = W / 2 - 0.65 * it->second->Width();
        buttons_y[prev] = row_y;
        PosButton(prev);
      }
    }
    // Page counter of a set of more than one page.
    if (tutorial_first != tutorial_last) {
      const std::string count = std::to_string(tutorial_p - tutorial_first + 1) + " / " +
                                std::to_string(tutorial_last - tutorial_first + 1);
      ShowUIText(TutorialPage::kCounterId, count, 0xFFFFFF, 0, 0, 0.6 * W, 0.6 * TTH, "c");
      DisplayNode& counter = *ui_texts[TutorialPage::kCounterId];
      const double th = DisplayedHeight(counter);
      counter.matrix.tx = W - th - DisplayedWidth(counter);
      counter.matrix.ty = row_y - th / 2;
    }
    // The picture keeps clear of the caption above it and of the button row
    // below it (page 8 may be drawn taller than the room between them).
    const double gap = 0.01 * H, share = PictureTopShare(tutorial_p);
    const double room = std::min((0.5 * H - (caption.matrix.ty + ch + gap)) / share,
                                 (row_top - gap - 0.5 * H) / (1 - share));
    if (ph > room && room > 0) {
      const double s = picture->matrix.d * room / ph;
      picture->SetPlacement((W - picture->bitmap->Width() * s) / 2, 0.5 * H - room * share, s, s);
    }
    // Next.
    if (CheckPressButton(next, true, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
      fired = true;
      TutorialAdvance();
    }
    // Previous, dimmed and dead on the set's first page.
    if (!fired && map_set && buttons_bm.count(prev)) {
      if (tutorial_p <= tutorial_first) {
        buttons_bm[prev]->bitmap = buttons_bmp[prev];
        buttons_bm[prev]->alpha = 0.3;
      } else if (CheckPressButton(prev, true, 1.3, true, nullptr, true, G::_sfx_bubble, true)) {
        ClearTutorialWidgets();
        --tutorial_p;
      }
    }
  }

  // Language selector on the caption row; a new language rebuilds the page.
  if (tutorial_p > 0 && LangSelectorRun(LangPlacement::Tutorial, caption_cy)) ClearTutorialWidgets();

  // Closed.
  if (tutorial_p == 0) {
    ClearTutorialWidgets();
    RemoveLangBut();
  }
  // The stage renders low again, and the release is used up.
  if (stage.quality >= StageQuality::High) stage.quality = StageQuality::Low;
  released = false;
}
