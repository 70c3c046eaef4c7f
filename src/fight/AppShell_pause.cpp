// The paused pages: the pause menu, the quit (or restart) and surrender
// confirmations, and what confirming them does.
#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "objects/ObjI.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "sprite/Spt.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

// Runs the pages shown while the match is paused and carries out what the player confirms there.
// PauseMenuRun and ConfirmRun each make their widgets if needed, place them and poll them in the
// same call. They hand over through gamepaused_and_quit: the menu sets it to 2 for quit, 3 for
// surrender and 4 for control, and cancelling sets it back to 0. A confirmed quit leaves the match
// for the game setup, while a surrender unpauses it with the player's side marked as lost.
Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kPauseButton = 1;
constexpr int kPlayButton = 2;
// The game log's backdrop uses this id too, so resuming must clear the layer and not just hide it.
constexpr int kDim = 99;
constexpr int kResume = 234;
constexpr int kControl = 235;
constexpr int kQuit = 236;
constexpr int kQuestion = 237;
constexpr int kCancel = 238;
constexpr int kConfirm = 239;
constexpr int kSurrender = 240;
constexpr double kDimAlpha = 0.4;
constexpr double kHitScale = 1.3;
constexpr int kSurrenderAlert = 7245;
constexpr uint32_t kWhite = 0xFFFFFF;


// An id without a widget is passed over, so callers may hide both kQuit and kSurrender when only
// one was made.
void Show(AppShell& a, int id, bool on) {
  if (DisplayNode* b = AppShell::Widget(a.buttons_bm, id)) b->visible = on;
}

// Places a button's centre and puts it in front.
void ShowAt(AppShell& a, int id, double x, double y) {
  auto it = a.buttons_bm.find(id);
  if (it == a.buttons_bm.end() || !it->second) return;
  a.buttons_x[id] = x;
  a.buttons_y[id] = y;
  a.PosButton(id);
  it->second->visible = true;
  TheStage().Add(it->second);
}

double Width(AppShell& a, int id) {
  DisplayNode* b = AppShell::Widget(a.buttons_bm, id);
  return b ? AppShell::DisplayedWidth(*b) : 0;
}

double Height(AppShell& a, int id) {
  DisplayNode* b = AppShell::Widget(a.buttons_bm, id);
  return b ? AppShell::DisplayedHeight(*b) : 0;
}

void HideMenu(AppShell& a) {
  for (int id : {kResume, kControl, kQuit, kSurrender}) Show(a, id, false);
  if (a.loadingtext) a.loadingtext->visible = false;
}

void DropConfirmation(AppShell& a) {
  // These are removed, not hidden, because a label is drawn only when its button is first made. A
  // kept kConfirm could show "quit" on the surrender page.
  a.ButtonsClear(kCancel, kConfirm);
  a.UITextClear(kQuestion, kQuestion);
}

bool Lying(const ObjH& h) { return h.ati == C::_hurt && h.ai == C::_lie; }

}  // namespace

void AppShell::AddLabelledButton(int id, const std::string& symbol, double widthPercent, double heightPercent,
                                 const std::string& labelKey, double fitW, double fitH, double atX, double atY,
                                 double glow) {
  // Must be read before AddButton puts the id in the map. Without this check each call would draw
  // the label over the earlier one.
  const bool made = buttons_bm.count(id) != 0;
  AddButton(id, symbol, widthPercent, heightPercent, glow);
  if (made) return;
  auto normal = buttons_bmp[id], on = buttons_on_bmp[id];
  if (!normal || !on) return;
  const double pw = normal->Width(), ph = normal->Height();
  auto label = GenTextA(pw * fitW, ph * fitH, Txt(labelKey), Txt("font"), kWhite);
  const TextMetrics lm = MeasureText(*label);
  Matrix at;
  // atX and atY are fractions of the picture. With a picture 200 wide, atX 0.58 and a label 60
  // wide, the text starts at 116 - 30 = 86.
  at.Translate(pw * atX - lm.width / 2, ph * atY - lm.height * 0.46);
  normal->DrawText(*label, at);
  on->DrawText(*label, at);
}

void AppShell::PauseMenuRun() {
  // The dim layer over the scene and the HUD; the pad adjusting page leaves it at another alpha.
  ShowDimLayer(kDim);
  // Relies on ShowDimLayer having filled this entry, as the pointer is used unchecked.
  DisplayNode& dim = *ui_bm[kDim];
  if (dim.alpha < 0.39 || dim.alpha > 0.41) dim.alpha = kDimAlpha;
  if (dim.bitmap && dim.bitmap->Width() > 0 && dim.bitmap->Height() > 0) {
    // Stretches the layer 5% past the stage: a 100 wide bitmap on an 800 wide stage gets scale
    // 8.4.
    dim.SetPlacement(0, 0, stageW * 1.05 / dim.bitmap->Width(), stageH * 1.05 / dim.bitmap->Height());
  }
  dim.visible = true;
  TheStage().Add(ui_bm[kDim]);

  ShowLoading();
  loadingtext->text->text = Txt("gamepaused");
  const double titleH = DisplayedHeight(*loadingtext);

  AddLabelledButton(kResume, "box_resume_button", 18, 10, "resume", 0.67, 0.9, 0.58, 0.46);
  const double resumeH = Height(*this, kResume);
  // Centres title, gap and resume button as one block. With stageH 600 and both 60 high, the gap
  // is 9, the block 129, top 235.5 and the button's centre 334.5.
  const double top = stageH / 2.0 - (titleH + stageH * 0.015 + resumeH) / 2;
  loadingtext->SetPlacement((stageW - DisplayedWidth(*loadingtext)) / 2, top);
  ShowAt(*this, kResume, stageW / 2.0, top + titleH + stageH * 0.015 + resumeH / 2);

  // Whether 236 reads Quit or Restart is settled when it is first made.
  const int leave = Global::battleMode ? kSurrender : kQuit;
  if (Global::battleMode) {
    AddLabelledButton(kSurrender, "box_surrender_button", 17, 9, "surrender", 0.65, 0.9, 0.6, 0.46);
    // The button of the other kind may remain from an earlier match, so it is hidden here.
    Show(*this, kQuit, false);
  } else {
    const bool first = IsFirstRun();
    AddLabelledButton(kQuit, first ? "box_restart_button" : "box_quit_button", 17, 9, first ? "restart" : "quit",
                      0.65, 0.9, 0.6, 0.46);
    Show(*this, kSurrender, false);
  }
  AddLabelledButton(kControl, "box_control_button", 17, 9, "control", 0.65, 0.9, 0.6, 0.46);
  const double row = stageH * 0.9;
  // Each button's centre lies 0.6 of its own width from the middle. At width 100 its inner edge is
  // 10 from the middle, so the two don't touch.
  ShowAt(*this, leave, stageW / 2.0 - 0.6 * Width(*this, leave), row);
  ShowAt(*this, kControl, stageW / 2.0 + 0.6 * Width(*this, kControl), row);
  if (auto it = buttons_bm.find(kPlayButton); it != buttons_bm.end() && it->second) {
    it->second->visible = true;
    TheStage().Add(it->second);
  }

  // The checks form one chain, so a call acts on one button at most. The round play button and the
  // resume box do the same thing.
  if (CheckPressButton(kPlayButton, false, kHitScale, true, nullptr, true, G::_sfx_click, true) ||
      CheckPressButton(kResume, false, kHitScale, true, nullptr, true, G::_sfx_click, true)) {
    gamepaused = false;
    // The game log makes a fresh backdrop when it next shows.
    UIClear(kDim, kDim);
    HideMenu(*this);
    Show(*this, kPauseButton, true);
    Show(*this, kPlayButton, false);
  } else if (CheckPressButton(kControl, false, kHitScale, true, nullptr, true, G::_sfx_bubble)) {
    HideMenu(*this);
    // gamepaused stays true here and in the branch below; only the page changes.
    gamepaused_and_quit = 4;
  } else if (CheckPressButton(leave, false, kHitScale, true, nullptr, true, G::_sfx_bubble)) {
    HideMenu(*this);
    gamepaused_and_quit = Global::battleMode ? 3 : 2;
  }
}

void AppShell::ConfirmRun() {
  const bool surrender = gamepaused_and_quit == 3;
  const bool first = IsFirstRun();
  Show(*this, kPlayButton, false);
  const double qy = stageH * 0.42, qh = stageH * 0.07;
  ShowUIText(kQuestion, Txt(first ? "surerestart" : surrender ? "suresurrender" : "surequit"), kWhite, stageW * 0.15, qy,
             stageW * 0.7, qh, "c");
  if (DisplayNode* q = AppShell::Widget(ui_texts, kQuestion)) q->visible = true;
  AddLabelledButton(kCancel, "box_cancelquit_button", 17, 9, "cancel", 0.65, 0.9, 0.6, 0.46);
  AddLabelledButton(kConfirm, surrender ? "box_surrender_button" : "box_quit_button", 17, 9,
                    first ? "restart" : surrender ? "surrender" : "quit", 0.65, 0.9, 0.6, 0.46);
  // With stageH 1000 and a button 90 high, the row's centre is 420 + 70 + 99 = 589, just below the
  // question.
  const double y = qy + qh + 1.1 * Height(*this, kCancel);
  ShowAt(*this, kCancel, stageW / 2.0 + 0.65 * Width(*this, kCancel), y);
  ShowAt(*this, kConfirm, stageW / 2.0 - 0.65 * Width(*this, kConfirm), y);

  if (CheckPressButton(kCancel, false, kHitScale, true, nullptr, true, G::_sfx_bubble, true)) {
    DropConfirmation(*this);
    gamepaused_and_quit = 0;
  } else if (CheckPressButton(kConfirm, false, kHitScale, true, nullptr, true, G::_sfx_bubble)) {
    if (surrender) {
      Surrender();
    } else {
      QuitMatch();
    }
  }
}

void AppShell::QuitMatch() {
  // Loading the stage again replays the same opponents; the next training
  // gets a new background, which the kept story does not read.
  if (Global::playing_mode == C::mode_training) {
    Training_story_restart = Global::storyChosen;
    SetPlayingBg();
  }
  gamepaused_and_quit = 0;
  gamepaused = false;
  // Takes the match's line-up back from Global, so that the setup page starts from it.
  gamesetup_hero.assign(Global::gamesetup_hero.begin(), Global::gamesetup_hero.end());
  gamesetup_hero_assigned_to = Global::gamesetup_hero_assigned_to;
  GenHeroUsedByComputerList();
  gamesetup_page = true;
  LeaveMatchForSetup();
  // The clear has to come first, or it would wipe the rules just set for the stage.
  Global::ClearRuleParameters();
  Global::SetRuleParameters(Global::playing_act, Global::playing_mode, Global::playing_round);
}

void AppShell::Surrender() {
  // The pause state is undone before the world is looked up, so the menu closes even when there is
  // no world.
  DropConfirmation(*this);
  gamepaused_and_quit = 0;
  gamepaused = false;
  if (DisplayNode* dim = AppShell::Widget(ui_bm, kDim)) dim->visible = false;
  HideMenu(*this);
  Show(*this, kPauseButton, true);
  Show(*this, kPlayButton, false);
  World* w = GamePlay::world.get();
  if (!w) return;
  ObjI* castle = World::bt_castle_obj.empty() ? nullptr : World::bt_castle_obj[0];
  if (castle && castle->dura0 > 0 && castle->dura > 0) {
    castle->dura = 0;
    castle->repair = 0;
  }
  // A confirmed surrender ends the battle whether army 0's castle stands or
  // not: the world's result step reads the lost flag.
  if (World::bt_lose.empty()) World::bt_lose.resize(1);
  World::bt_lose[0] = true;
  surrendered = true;
  for (auto it = w->obj.rbegin(); it != w->obj.rend(); ++it) {
    auto* h = dynamic_cast<ObjH*>(it->get());
    // Takes the living humans of team 0; the dead keep their state.
    if (!h || h->type != Spt::HUMAN || h->bt_team != 0 || h->hp <= 0) continue;
    h->hp = 0;
    // Those already on the ground only lose their health, with no second fall or push.
    if (Lying(*h)) continue;
    if (h->have_fall_action) h->SetA(C::_nor, C::_hurt, C::_fall1);
    // Only ever lowers vy: 0 becomes -30, while -50 stays.
    if (h->vy > -30) h->vy = -30;
  }
  w->AlertPush(kSurrenderAlert, Txt("playersurrendered"), 16777215, false, true);
}

// Back to the game setup of the stage just played, nothing booked.
void AppShell::LeaveMatchForSetup() {
  if (loadingtext) loadingtext->visible = false;
  ButtonsClear();
  UIClear();
  UITextClear();
  CleanUpG_bm();
  RemoveGamePlayGamePad();
  RemoveGamePlayGamePad_bmps();
  RemoveHireButtons();
  gamesetup_page_removed_ad = true;
  // Comes after the clears, so that they can't remove anything the new page puts up.
  SetPage(c_gamesetup);
}
