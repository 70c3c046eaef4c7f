// The stage box at the right edge of the game map: its frame, the chosen
// mode's title, FIGHT, and the text that says what to do or what opens a
// locked mode.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

// Builds the stage box and keeps its contents in step with the chosen mode. StageBoxFrame makes
// and places the box first, and StageBoxTexts then puts the title, FIGHT and the description
// relative to it. Texts are made anew only when the page or choice differs from the previous
// frame's, while placement and the FIGHT test run on each full frame. A press on FIGHT hands the
// choice to FightPress, which fills both the app's and Global's setup fields and opens the setup
// page.
constexpr int kFight = GameMapState::kFightId;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Replaces the first match only and returns the text unchanged when there is none.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

void AppShell::StageBoxFrame() {
  if (!box_bmp) {
    GenBoxBmp(static_cast<int>(std::ceil(stageW * (gamemap_box_w_r - 0.01))),
              static_cast<int>(std::ceil(stageH * (1 - 2 * gamemap_border_h_r - 0.02))));
    if (box_bm) TheStage().Remove(box_bm);
    box_bm = TheStage().NewBitmapNode(box_bmp);
    // Ends this frame before touches on the box are handled; its texts follow on the next one.
    drawing = true;
  }
  box_bm->SetPlacement(stageW - 0.015 * stageH - box_bmp->Width(), stageH / 2.0 - box_bmp->Height() / 2.0);
  // The texts and FIGHT take their visibility from this flag, and DragAndGlide uses the same
  // comparison to decide how far right a drag may begin.
  box_bm->visible = gamemap_i <= Global::act_max;
  TheStage().Add(box_bm);
}

// A stage without a row, or with unlock mode -1 or -2, has no condition of its own here. Otherwise
// the open count of the unlocking mode must exceed the needed count: a count of 3 needs 4 open
// stages, which means three cleared. Stage -1 passes as well, so the caller has to rule it out.
bool AppShell::StagePlayable(int act, int mode, int stage) const {
  if (Global::OpenStages(act, mode) <= 0) return false;
  const StageRow* row = Global::StageRowAt(act, mode, stage);
  const bool condition = stage == -1 || !row || row->unlock_mode == -1 || row->unlock_mode == -2 ||
                         Global::OpenStages(act, row->unlock_mode) > row->unlock_count;
  return condition && (mode != C::mode_training || !TrainingWaiting());
}

// Unlock mode -2 has a whole sentence for each act, with the third shared by all later acts. Other
// locks are put together around LockWhat. Unlock mode -1 is not handled here; StageBoxTexts leaves
// such modes out before calling.
std::string AppShell::ModeLockSentence(int act, int mode) const {
  const StageRow* first = Global::StageRowAt(act, mode, 0);
  if (!first) return "";
  const int u = first->unlock_mode, c = first->unlock_count;
  if (u == -2) return Txt(act == 0 ? "storymodeislocked1" : act == 1 ? "storymodeislocked2" : "storymodeislocked3");
  return Txt("playingmode" + std::to_string(mode)) + Txt("thismodeislocked1") + LockWhat(act, u, c) +
         Txt("thismodeislocked2");
}

std::string AppShell::LockWhat(int act, int u, int c) const {
  const std::string needed = Txt("playingmode" + std::to_string(u));
  // Needing all stages of a mode is worded without a number, and a mode with a single stage is
  // just named. For 3 stages out of 5, the text below gets the mode for <m> and 3 for <s>.
  if (c == Global::StageCount(act, u)) return c == 1 ? needed : Replace(Txt("stage-all"), "<m>", needed);
  return Replace(Replace(Txt("stage-"), "<m>", needed), "<s>", std::to_string(c));
}

std::shared_ptr<TextField> AppShell::LockText(const std::string& sentence, double width, double height) const {
  // Sized by a fixed sentence so that every lock text reads at one size.
  auto field = GenTextA(width, height, "This mode is locked until", Txt("font"), 0x000000);
  // Measured before the sentence is swapped in: the fixed sentence's width becomes the wrapping
  // width, and a longer text runs on to more lines at the same size.
  const TextMetrics m = MeasureText(*field);
  field->text = sentence;
  field->word_wrap = true;
  field->width = m.width;
  return field;
}

void AppShell::StageBoxTexts() {
  if (!box_bm || !box_bmp) return;
  const int A = gamemap_i, M = icon_chosen, S = icon_stage_chosen;
  const bool visible = box_bm->visible;
  const bool chosen_here = M != -1 && icon_chosen_map == A;
  const double bx = box_bm->matrix.tx, by = box_bm->matrix.ty;
  const double bw = box_bmp->Width(), bh = box_bmp->Height();

  // The title: the chosen mode's name.
  if (chosen_here && visible) {
    // The title is made again only if missing or if the mode or act changed since the last full
    // frame.
    if (!box_text || icon_chosen != icon_chosen0 || icon_chosen_map != icon_chosen_map0) {
      RemoveBoxText();
      box_text = TheStage().NewTextNode(
          GenTextA(0.8 * bw, 0.09 * bh, Txt("playingmode" + std::to_string(M)), Txt("font"), 0x000000, std::nullopt, true));
    }
    box_text->SetPlacement(bx + bw / 2 - DisplayedWidth(*box_text) / 2, by + 0.095 * bh - DisplayedHeight(*box_text) / 2);
    box_text->visible = true;
    TheStage().Add(box_text);
  } else if (box_text) {
    box_text->visible = false;
  }

  // FIGHT and its glow.
  auto hide_fight = [&] {
    if (DisplayNode* b = Widget(buttons_bm, kFight)) b->visible = false;
    if (DisplayNode* g = Widget(ui_bm, kFight)) g->visible = false;
  };
  if (chosen_here && visible) {
    MakeFightButton(bw, bh);
    DisplayNode* button = Widget(buttons_bm, kFight);
    DisplayNode* glow = Widget(ui_bm, kFight);
    // Both nodes are needed, since the blinking below uses the glow and the button together.
    if (button && glow) {
      buttons_x[kFight] = bx + bw / 2;
      buttons_y[kFight] = by + 0.945 * bh - DisplayedHeight(*button) / 2;
      PosButton(kFight);
      TheStage().Add(buttons_bm[kFight]);
      // A chosen mode with no stage to play (-1) keeps FIGHT hidden and untested.
      if (StagePlayable(A, M, S) && S != -1) {
        button->visible = true;
        // The intro normally counts as a pending popup; its step 3 is the one at which FIGHT can
        // still be pressed.
        if (!MapPopupPending() || intro == 3) {
          if (CheckPressButton(kFight, true, 1.3, true, nullptr, true, G::_sfx_click, true) && S >= 0 &&
              S < Global::StageCount(A, M)) {
            FightPress(A, M, S);
          }
          BlinkButton(ui_bm[kFight], buttons_bm[kFight], 0, 0.4);
        }
      } else {
        hide_fight();
      }
    }
  } else {
    hide_fight();
  }

  // The description text.
  if (gamemap_i != gamemap_i0 || icon_chosen != icon_chosen0 || icon_chosen_map != icon_chosen_map0) {
    // Dropped on a change of page or choice, so that the block below can make the text that fits
    // now.
    RemoveBoxContent();
    RemoveBoxContentText();
  }
  if (!box_content_text && visible) {
    // Without a choice on this act, the text says that the act is locked or asks for a mode. A
    // chosen mode with no open stage tells what opens it, and one with open stages gets no text.
    if (!chosen_here) {
      auto field = GenTextA(0.8 * bw, 0.25 * bh, Txt(A > Global::act_reached ? "thisactislocked" : "choosegamemode"),
                            Txt("font"), 0x000000, std::nullopt, true);
      box_content_text = TheStage().NewTextNode(field);
    } else if (Global::OpenStages(A, M) == 0) {
      const StageRow* first = Global::StageRowAt(A, M, 0);
      if (first && first->unlock_mode != -1) {
        box_content_text = TheStage().NewTextNode(LockText(ModeLockSentence(A, M), 0.85 * bw, 0.25 * bh));
      }
    }
    if (box_content_text) {
      box_content_text->SetPlacement(bx + bw / 2 - DisplayedWidth(*box_content_text) / 2,
                                     by + bh / 2 - DisplayedHeight(*box_content_text) / 2);
    }
  }
  if (box_content_text) {
    TheStage().Add(box_content_text);
    box_content_text->visible = visible;
  }
}

void AppShell::MakeFightButton(double bw, double bh) {
  // Makes the button and its glow once; later calls return here.
  if (Widget(buttons_bm, kFight)) return;
  AddLabelledButton(kFight, "box_fight_button", 0.8 * bw / stageW * 100, 0.12 * bh / stageH * 100, "fight", 0.8, 0.9,
                    0.5, 0.46, 0.2);
  auto on = buttons_on_bmp[kFight];
  if (!buttons_bmp[kFight] || !on) return;
  // The button's on picture doubles as the glow that BlinkButton works with. Without it no glow is
  // made, and StageBoxTexts then skips FIGHT.
  ui_bmp[kFight] = on;
  auto& glow = ui_bm[kFight];
  glow = TheStage().NewBitmapNode(on);
  glow->visible = false;
  // Starts hidden; StageBoxTexts shows it when the stage can be played.
  buttons_bm[kFight]->visible = false;
}

void AppShell::FightPress(int act, int mode, int stage) {
  playing_act = act;
  playing_mode = mode;
  playing_round = stage;
  Global::playing_act = act;
  Global::playing_mode = mode;
  Global::playing_round = stage;
  // Heroes picked for an earlier match are cleared from both copies before the setup page is
  // opened.
  gamesetup_hero.clear();
  gamesetup_hero_assigned_to.clear();
  Global::gamesetup_hero.clear();
  Global::gamesetup_hero_assigned_to.clear();
  GenHeroUsedByComputerList();
  gamesetup_page = true;
  SetPage(c_gamesetup);
  Global::ClearRuleParameters();
  Global::SetRuleParameters(act, mode, stage);
  // With any other number of heroes the lists stay empty.
  if (Global::hero_no != 1) return;
  // The one owned hero takes slot 0, whichever it is.
  std::string owned = "lucas";
  // State "a" marks the owned hero here. Should several match, the last one in the map's order is
  // taken; with none, the id set above remains.
  for (const auto& [id, hero] : Global::pow)
    if (hero.state == "a") owned = id;
  gamesetup_hero = {owned};
  gamesetup_hero_assigned_to = {{owned, 0}};
  Global::gamesetup_hero = {owned};
  Global::gamesetup_hero_assigned_to = {{owned, 0}};
  SetPage(c_gamesetup);
}
