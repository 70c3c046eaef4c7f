// The first-run introduction over the game map: the screen darkened except
// for holes over the mode icons a step talks about, a text, Next for the first
// two steps, and in the third a finger swinging at FIGHT, which the map has set
// to the first mission stage.
#include <cmath>
#include <optional>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

constexpr int kWaiting = 3000;  // + step: that step's dimmer and text
constexpr int kNext = 4000;
constexpr int kFinger = 5000;
constexpr int kFight = GameMapState::kFightId;
constexpr int kSteps = 3;
constexpr double kDimAlpha = 0.6;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

std::vector<int> StepIcons(int step) {
  if (step == 1) return {C::mode_duel};
  if (step == 2) return {C::mode_battle, C::mode_training, C::mode_story};
  return {C::mode_mission};
}

void Forget(std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  auto it = table.find(id);
  if (it == table.end()) return;
  if (it->second) TheStage().Remove(it->second);
  table.erase(it);
}

}  // namespace

// Under the bottom of the box would be the bottom bar with its buttons: the
// hint stands in the box, in the room between the stage preview and FIGHT it
// points at, once both are there (or without a preview to wait for).
void AppShell::IntroFightHint(int id) {
  const DisplayNode* fight = Widget(buttons_bm, kFight);
  if (!fight || (!box_content_bm && G::bg_snapshot.count(Global::playing_bg))) return;
  const double bx = box_bm->matrix.tx, by = box_bm->matrix.ty, bw = box_bmp->Width(), bh = box_bmp->Height();
  double top = by + 0.5 * bh;
  if (box_content_bm) {
    top = box_content_bm->matrix.ty + DisplayedHeight(*box_content_bm);
  } else if (std::isfinite(gamemap.content_top)) {
    top = gamemap.content_top;
  }
  const double room = std::max(1.0, fight->matrix.ty - top);
  auto field = GenTextA(0.85 * bw, std::min(0.2 * bh, 0.9 * room), Txt("intro_3"), Txt("font"), 0x000000,
                        std::nullopt, true);
  auto node = TheStage().NewTextNode(field);
  node->SetPlacement(bx + bw / 2 - DisplayedWidth(*node) / 2, top + room / 2 - DisplayedHeight(*node) / 2);
  ui_texts[id] = node;
}

void AppShell::IntroRun() {
  const auto act0_icon = [&](int mode) -> DisplayNode* {
    return mode < static_cast<int>(icon_bms.size()) ? icon_bms[mode].get() : nullptr;
  };
  DisplayNode* battle = act0_icon(C::mode_battle);
  const bool icons_drawn = battle && battle->bitmap && battle->bitmap->Width() > 0;

  // A dimmer of half the stage's size, shown doubled: cheaper to cut holes in.
  const auto dimmer = [&]() -> std::shared_ptr<Bitmap> {
    auto picture = Bitmap::Create(static_cast<int>(std::ceil(stageW / 2.0)), static_cast<int>(std::ceil(stageH / 2.0)));
    if (auto black = art ? art->Make("black") : nullptr) {
      const ArtRect b = GetMCbounds(*black);
      Matrix m;
      m.Translate(-b.x, -b.y);
      m.Scale(b.width > 0 ? 1.1 * picture->Width() / b.width : 1, b.height > 0 ? 1.1 * picture->Height() / b.height : 1);
      black->DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
    }
    return picture;
  };
  const auto show_dimmer = [&](int id, std::shared_ptr<Bitmap> picture) {
    ui_bmp[id] = picture;
    auto& node = ui_bm[id];
    if (node) TheStage().Remove(node);
    node = TheStage().NewBitmapNode(std::move(picture));
    node->SetPlacement(0, 0, 2, 2);
    node->alpha = kDimAlpha;
  };

  // An even dimmer until the icons exist.
  if (!icons_drawn) {
    if (!Widget(ui_bm, kWaiting)) show_dimmer(kWaiting, dimmer());
    TheStage().Add(ui_bm[kWaiting]);
  } else {
    Forget(ui_bm, kWaiting);
    ui_bmp.erase(kWaiting);
  }

  const bool box = box_bm && box_bmp;
  const double bx = box ? box_bm->matrix.tx : 0, by = box ? box_bm->matrix.ty : 0;
  const double bw = box ? box_bmp->Width() : 0, bh = box ? box_bmp->Height() : 0;

  // The dimmer and text of the current step; those of the others go.
  for (int step = 1; step <= kSteps; ++step) {
    const int id = kWaiting + step;
    if (step != intro) {
      Forget(ui_bm, id);
      ui_bmp.erase(id);
      Forget(ui_texts, id);
      continue;
    }
    if (!Widget(ui_bm, id) && icons_drawn) {
      TheStage().quality = StageQuality::High;
      auto picture = dimmer();
      auto circle = art ? art->Make("circle_in_black") : nullptr;
      for (const int mode : StepIcons(step)) {
        DisplayNode* icon = act0_icon(mode);
        if (!icon || !icon->bitmap || !circle) continue;
        const double iw = DisplayedWidth(*icon), ih = DisplayedHeight(*icon);
        Bitmap hole(static_cast<int>(std::ceil(1.2 * iw)), static_cast<int>(std::ceil(1.2 * ih)));
        const ArtRect b = GetMCbounds(*circle);
        Matrix m;
        m.Translate(-b.x, -b.y);
        m.Scale(b.width > 0 ? 1.01 * hole.Width() / b.width : 1, b.height > 0 ? 1.01 * hole.Height() / b.height : 1);
        circle->DrawInto(hole, m, nullptr, BlendMode::Normal, true);
        // Doubled on screen, the hole is centred on the icon at 2.4 times its size.
        picture->CopyPixels(hole, IntRect{0, 0, hole.Width(), hole.Height()},
                            static_cast<int>(std::floor((icon->matrix.tx - 0.7 * iw) / 2)),
                            static_cast<int>(std::floor((icon->matrix.ty - 0.7 * ih) / 2)));
      }
      show_dimmer(id, std::move(picture));
      PlayRebornSound();
    }
    if (Widget(ui_bm, id)) {
      TheStage().Add(ui_bm[id]);
      if (box) TheStage().Add(box_bm);
    }
    if (!Widget(ui_texts, id) && Widget(ui_bm, id) && box && step < 3) {
      auto field = GenTextA(0.85 * bw, 0.35 * bh, Txt("intro_w"), Txt("font"), 0x000000, std::nullopt, true);
      field->text = Txt(step == 1 ? "intro_1" : "intro_2");
      auto node = TheStage().NewTextNode(field);
      node->SetPlacement(bx + bw / 2 - DisplayedWidth(*node) / 2, by + 0.45 * bh - DisplayedHeight(*node) / 2);
      ui_texts[id] = node;
    }
    if (!Widget(ui_texts, id) && Widget(ui_bm, id) && box && step == 3) IntroFightHint(id);
    if (Widget(ui_texts, id)) TheStage().Add(ui_texts[id]);
  }

  // Step 3: the box's stage above the dimmer, the finger at FIGHT.
  if (intro == 3) {
    if (box_text) TheStage().Add(box_text);
    if (box_content_bm) TheStage().Add(box_content_bm);
    if (Widget(buttons_bm, kFight)) TheStage().Add(buttons_bm[kFight]);
    if (Widget(ui_bm, kFight)) TheStage().Add(ui_bm[kFight]);
    for (int k = 0; k < Global::StageCount(0, C::mode_mission); ++k) {
      if (Widget(buttons_bm, GameMapState::kStageButtonId + k)) TheStage().Add(buttons_bm[GameMapState::kStageButtonId + k]);
    }
    DisplayNode* fight = Widget(buttons_bm, kFight);
    if (fight && !Widget(ui_bm, kFinger)) {
      if (auto picture = art ? art->Picture("finger") : nullptr) {
        ui_bmp[kFinger] = picture;
        ui_bm[kFinger] = TheStage().NewBitmapNode(picture);
        ui_bm[kFinger]->smoothing = true;
      }
    }
    DisplayNode* finger = Widget(ui_bm, kFinger);
    if (fight && finger && finger->bitmap) {
      const double fw = DisplayedWidth(*fight), fh = DisplayedHeight(*fight);
      const double s = 0.5 * fw / finger->bitmap->Width();
      // Swings sideways by a tenth of the button's width once a second.
      const double x = fight->matrix.tx - fw * (0.5 - 0.1 * std::cos(Matrix::kPi * blink_t / 500));
      const double y = fight->matrix.ty + 0.75 * fh;
      Matrix m;
      m.Translate(-finger->bitmap->Width() / 2.0, -finger->bitmap->Height() / 2.0);
      m.Scale(s, s);
      m.RotateDegrees(90);
      m.Translate(x, y);
      finger->matrix = m;
      finger->visible = true;
      TheStage().Add(ui_bm[kFinger]);
    }
    if (Widget(ui_texts, kWaiting + 3)) TheStage().Add(ui_texts[kWaiting + 3]);
  }

  // Next, in the first two steps.
  if (intro < 3 && box) {
    if (!Widget(buttons_bm, kNext)) {
      AddLabelledButton(kNext, "box_orange_button", 0.8 * bw / stageW * 100, 0.12 * bh / stageH * 100, "next", 0.8,
                        0.9, 0.5, 0.46, 0.2);
      if (auto on = buttons_on_bmp[kNext]; on && buttons_bmp[kNext]) {
        ui_bmp[kNext] = on;
        ui_bm[kNext] = TheStage().NewBitmapNode(on);
      }
    }
    if (DisplayNode* next = Widget(buttons_bm, kNext)) {
      next->visible = true;
      buttons_x[kNext] = bx + bw / 2;
      buttons_y[kNext] = by + 0.9 * bh - DisplayedHeight(*next) / 2;
      PosButton(kNext);
      TheStage().Add(buttons_bm[kNext]);
      BlinkButton(ui_bm[kNext], buttons_bm[kNext], 0, 0.4);
      if (CheckPressButton(kNext, true, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) ++intro;
    }
  } else {
    if (DisplayNode* next = Widget(buttons_bm, kNext)) next->visible = false;
    if (DisplayNode* glow = Widget(ui_bm, kNext)) glow->visible = false;
  }

  // The stage renders low again.
  TheStage().quality = StageQuality::Low;
}
