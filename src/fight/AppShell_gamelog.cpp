// The game log under the left-hand column: fades in over 10 ticks, out over
// the last 30, never before the world has run 15 seconds, frozen in scenes.
#include "core/G.h"
#include "core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

constexpr int kLogText = 4321;
constexpr int kLogBackdrop = 99;
constexpr int kFadeIn = 10;
constexpr int kFadeOut = 30;
// World ticks before the log may fade out (15 seconds).
constexpr int kHeldUntil = 495;

}  // namespace

void AppShell::GameLogDisplay() {
  if (G::gameLogc <= 0) return;
  auto text_it = ui_texts.find(kLogText);
  DisplayNode* text = text_it == ui_texts.end() ? nullptr : text_it->second.get();
  if (drama_count != 0) {
    if (text) text->visible = false;
    if (auto it = ui_bm.find(kLogBackdrop); it != ui_bm.end() && it->second) it->second->visible = false;
    return;
  }
  ShowDimLayer(kLogBackdrop);
  DisplayNode& backdrop = *ui_bm[kLogBackdrop];
  backdrop.visible = true;
  if (text && text->text) {
    if (G::gameLogUpdated) {
      G::gameLogUpdated = false;
      text->text->html = true;
      text->text->text = G::gameLog;
    }
    text->matrix.ty = text4319_h + text4320_h + textlog_y;
    text->visible = true;
  }
  --G::gameLogc;
  double alpha = 1;
  if (G::gameLogc == 0) {
    if (text) text->visible = false;
    backdrop.visible = false;
    G::ClearGameLog();
    return;
  }
  if (G::gameLogc > G::gameLogc0 - kFadeIn) {
    alpha = (G::gameLogc0 - G::gameLogc) / double{kFadeIn};
  } else if (G::gameLogc < kFadeOut) {
    const World* w = GamePlay::world.get();
    if (w && w->clock < kHeldUntil) {
      ++G::gameLogc;
    } else {
      alpha = G::gameLogc / double{kFadeOut};
    }
  }
  if (!text) return;
  text->alpha = alpha;
  // The backdrop stretched to the text, just behind it.
  if (backdrop.bitmap && backdrop.bitmap->Width() > 0 && backdrop.bitmap->Height() > 0) {
    backdrop.SetPlacement(text->matrix.tx, text->matrix.ty, DisplayedWidth(*text) / backdrop.bitmap->Width(),
                          DisplayedHeight(*text) / backdrop.bitmap->Height());
  }
  backdrop.alpha = alpha / 4;
  Stage& stage = Runtime::Get().display->GetStage();
  stage.Add(ui_bm[kLogBackdrop]);
  stage.Add(text_it->second);
}
