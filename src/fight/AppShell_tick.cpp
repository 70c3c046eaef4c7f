// The fight tick: pad, world step and drawing, HUD, the stage's end, the
// scene controls or the pause trigger, the time label, the card line and the
// play-time count; while paused only the paused screens run.
#include <cmath>
#include <cstdio>

#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "core/TextGlyph.h"
#include "data/Global.h"
#include "objects/ObjH.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "world/GamePlay.h"
#include "world/ManList.h"
#include "world/World.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kPauseButton = 1;
constexpr int kSkipButton = 3;
constexpr int kAdvanceButton = 4;
constexpr int kCardText = 4320;
constexpr int kBackupText = 4319;
constexpr int kTimerText = 5432;
constexpr int kCardBackdrop = 98;
constexpr int kBackupBackdrop = 97;
// The world step at which the stage's end books its result.
constexpr int kResultWait = 81;
constexpr int kKeyAttack = 4;
constexpr int kKeyGuard = 6;

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(std::string()); }

// Minutes stay unpadded and seconds take two digits: 1 and 5 give "1:05".
std::string MinutesSeconds(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  return text;
}


void Hide(DisplayNode* node) {
  if (node) node->visible = false;
}

// Player 1's key code for key index k.
uint32_t KeyCode(int k) { return AppShell::PlayerKeyCode(k); }

// Press and release go out together, so the world gets a complete tap and the key is not left held
// down.
void TapKey(World& w, int k) {
  w.OnKeyDownWithCode(KeyCode(k));
  w.OnKeyUpWithCode(KeyCode(k));
}

// Null when there are no slots, the first slot is empty or it has no character, so callers have to
// test the result.
ObjH* PlayerCharacter() {
  const auto& slots = Global::manlist;
  return !slots.empty() && slots[0] ? slots[0]->mlo : nullptr;
}

}  // namespace

void AppShell::GamePlayRun() {
  if (!GamePlay::world) return;
  // A fight already marked as paused still runs until the clock reaches 2, so the world has taken
  // its first steps before the paused screens replace them.
  if (gamepaused && GamePlay::world->clock >= 2) {
    PausedTick();
    return;
  }
  DrawGamePad();
  if (G::hp_bars_bmps.empty()) DrawHpBarsBmps();
  StageBitmapPool::TickStart();
  // Comes before the world step, so that the step works with this tick's touches.
  TouchToKeys();
  if (drama_count == 0 && PlayerCharacter()) UpdateSuperMoves();
  // Emptied before the step and the drawing, so a label from an earlier tick is not carried over.
  World::playerLabel = nullptr;
  auto begins = [this](FightPart part) {
    if (fightPartBegins) fightPartBegins(part);
  };
  begins(FightPart::Step);
  GamePlay::Run();
  // sk_f leaves out the drawing alone; the world step and the HUD still run.
  if (!G::sk_f) {
    begins(FightPart::Scene);
    GamePlay::Draw();
  }
  begins(FightPart::Hud);
  DrawFightHud();
  World& w = *GamePlay::world;
  // In this one tick StageResult takes the place of TickEnd, so a TickStart is not followed by
  // TickEnd in every tick.
  if (w.winWaitC == kResultWait) {
    StageResult();
  } else {
    StageBitmapPool::TickEnd();
  }
  if (w.playingDrama) {
    SceneControls();
  } else {
    PauseTrigger();
  }
  if (drama_count == 0) {
    TimeLabel();
    CardLine();
  } else {
    Hide(AppShell::Widget(ui_texts, kCardText));
    Hide(AppShell::Widget(ui_bm, kCardBackdrop));
    Hide(AppShell::Widget(ui_texts, kBackupText));
    Hide(AppShell::Widget(ui_bm, kBackupBackdrop));
  }
  TimeAccounting();
}

// Stands in for the whole fight tick, so the world's clock does not move. gamepaused_and_quit
// picks the screen: 0 the menu, 2 and 3 the confirmation, 4 the pad adjustment; other values run
// none.
void AppShell::PausedTick() {
  Hide(AppShell::Widget(buttons_bm, kPauseButton));
  Hide(AppShell::Widget(buttons_bm, kSkipButton));
  Hide(AppShell::Widget(ui_bm, kCardBackdrop));
  Hide(AppShell::Widget(ui_bm, kBackupBackdrop));
  switch (gamepaused_and_quit) {
    case 0: PauseMenuRun(); break;
    case 4: PadAdjustRun(); break;
    case 2:
    case 3: ConfirmRun(); break;
    default: break;
  }
}

void AppShell::SceneControls() {
  World& w = *GamePlay::world;
  // Cleared in each tick of the scene, so a direction held when it began does not keep acting on
  // the hero.
  if (ObjH* me = PlayerCharacter()) me->pU = me->pD = me->pL = me->pR = false;
  Hide(AppShell::Widget(buttons_bm, kPauseButton));
  for (int id : {kSkipButton, kAdvanceButton}) {
    if (DisplayNode* b = AppShell::Widget(buttons_bm, id)) b->visible = true;
  }
  // A zone of one displayed size each way around the centre.
  if (CheckPressButton(kSkipButton, true, 2, true, nullptr, true, G::_sfx_bubble, true)) TapKey(w, kKeyGuard);

  DisplayNode* advance = AppShell::Widget(buttons_bm, kAdvanceButton);
  if (!advance) return;
  const double cx = buttons_x[kAdvanceButton], cy = buttons_y[kAdvanceButton];
  // Reaches one full displayed size from the centre each way: a button 80 wide centred on 700
  // takes touches from 620 to 780.
  const bool inside = std::fabs(touchx - cx) <= DisplayedWidth(*advance) && std::fabs(touchy - cy) <= DisplayedHeight(*advance);
  if (touchcount != 0 && inside) {
    // The alpha also serves as a latch. The tap raises it to 1, so a finger held down doesn't tap
    // again; the branch below lowers it once the finger is gone or outside the zone.
    if (touchcount0 == 0 && advance->alpha < 0.8) {
      touchcount0 = touchcount;
      advance->alpha = 1;
      TapKey(w, kKeyAttack);
    }
  } else if (advance->alpha > 0.8) {
    advance->alpha = 0.65;
  }
}

void AppShell::PauseTrigger() {
  World& w = *GamePlay::world;
  DisplayNode* pause = AppShell::Widget(buttons_bm, kPauseButton);
  if (pause) pause->visible = drama_count == 0 && w.winWaitC == 0;
  Hide(AppShell::Widget(buttons_bm, kSkipButton));
  Hide(AppShell::Widget(buttons_bm, kAdvanceButton));
  // Returns before the taps are read, so a surrendered or ended fight cannot be paused any more.
  // The widget is needed too, because the zone is measured from it.
  if (G::sk_f || surrendered || w.winWaitC != 0 || !pause) return;
  // The top right corner out to the screen's edges, whether the button shows or not.
  const double left = buttons_x[kPauseButton] - DisplayedWidth(*pause);
  const double bottom = buttons_y[kPauseButton] + DisplayedHeight(*pause);
  for (int k = 0; k < tap_no && k < static_cast<int>(tap_x.size()); ++k) {
    // Taps during the first ten steps of the clock are ignored. The flags set here take effect in
    // the next tick, where GamePlayRun tests them first.
    if (tap_x[k] > left && tap_y[k] < bottom && w.clock > 10) {
      G::PlaySfx(G::_sfx_click);
      gamepaused = true;
      gamepaused_and_quit = 0;
      return;
    }
  }
}

void AppShell::TimeLabel() {
  DisplayNode* label = AppShell::Widget(ui_texts, kTimerText);
  if (!label || !label->text) return;
  if (Global::time_limit <= 0 && Global::time_count <= 0) return;
  // The label is rewritten when the shown time changes, not in each tick.
  if (Global::time1 == time1 && Global::time2 == time2) return;
  time1 = Global::time1;
  time2 = Global::time2;
  std::string text = MinutesSeconds(time1, time2);
  // At 0:00 the time gives way to what happens next. A time limit comes first, then the hp loss,
  // the mp loss and the mp stop; when none applies, "0:00" stays.
  if (time1 == 0 && time2 == 0) {
    if (Global::time_limit > 0) {
      text = std::string("HP") + TextGlyph::C_to_zero;
    } else if (Global::player_hp_lose_if_no_hit_for_7s) {
      text = std::string("HP") + TextGlyph::C_drop;
    } else if (Global::player_mp_lose_if_no_hit_for_7s) {
      text = std::string("MP") + TextGlyph::C_drop;
    } else if (Global::player_mp_stop_if_no_hit_for_7s) {
      text = std::string("MP") + TextGlyph::C_stop;
    }
  }
  label->text->text = text;
  // The new text may be wider or narrower, so the label is centred again.
  label->matrix.tx = (stageW - DisplayedWidth(*label)) / 2;
  TheStage().Add(ui_texts[kTimerText]);
}

void AppShell::CardLine() {
  DisplayNode* line = AppShell::Widget(ui_texts, kCardText);
  // A negative card_timer hides the line. cardtime2 = -1 records that, so the hiding is done once,
  // and a later time of 0 or more differs from it and brings the text back.
  if (Global::card_timer < 0 || !line || !line->text) {
    text4320_h = 0;
    if (cardtime2 != -1) {
      Hide(AppShell::Widget(ui_bm, kCardBackdrop));
      Hide(line);
      cardtime2 = -1;
    }
    return;
  }
  auto& backdrop = ui_bm[kCardBackdrop];
  if (!backdrop) {
    // The size chosen here is not final: the backdrop is scaled to the text each time the text
    // changes.
    const int w = static_cast<int>(std::ceil(0.1 * stageW)), h = static_cast<int>(std::ceil(0.05 * stageH));
    auto picture = Bitmap::Create(std::max(1, w), std::max(1, h), true, 0);
    if (auto black = art ? art->Make("black") : nullptr) DrawOver(*black, *picture, 1.1);
    ui_bmp[kCardBackdrop] = picture;
    backdrop = TheStage().NewBitmapNode(picture);
    backdrop->alpha = 0.25;
  }
  TheStage().Add(backdrop);
  backdrop->visible = true;
  if (Global::cardtime1 != cardtime1 || Global::cardtime2 != cardtime2) {
    cardtime1 = Global::cardtime1;
    cardtime2 = Global::cardtime2;
    std::string text = Word("card_using1") + Word("card_" + std::to_string(Global::gamesetup_card));
    // At 0:00 the line says either that the card is in use or the other ready-made wording;
    // otherwise it shows the cooldown left.
    if (cardtime1 == 0 && cardtime2 == 0) {
      text += Word(Global::card_show_inuse ? "card_using3" : "card_using2");
    } else {
      text += Word("card_cooldown1") + MinutesSeconds(cardtime1, cardtime2);
    }
    line->text->html = true;
    line->text->text = text;
    const double tw = DisplayedWidth(*line), th = DisplayedHeight(*line);
    if (backdrop->bitmap && backdrop->bitmap->Width() > 0 && backdrop->bitmap->Height() > 0) {
      backdrop->matrix.a = tw / backdrop->bitmap->Width();
      backdrop->matrix.d = th / backdrop->bitmap->Height();
    }
    backdrop->matrix.tx = line->matrix.tx;
    backdrop->alpha = line->alpha / 4;
    // The height is kept for the layout and set to 0 when the line is hidden, so no room is held
    // for it.
    text4320_h = static_cast<int>(th);
  }
  // Worked out in each tick, since the log's position and the backup line's height can change
  // while the card text does not.
  const double y = textlog_y + text4319_h;
  line->matrix.ty = y;
  backdrop->matrix.ty = y;
  line->visible = true;
  // The backdrop directly beneath the line.
  TheStage().Add(backdrop);
  TheStage().Add(ui_texts[kCardText]);
}

void AppShell::TimeAccounting() {
  const auto& slots = Global::manlist;
  for (int k = 0; k < GamePlay::manlist_i && k < static_cast<int>(slots.size()); ++k) {
    ManList* slot = slots[k].get();
    const ObjH* c = slot ? slot->mlo : nullptr;
    // Time counts for living characters of team 0 that are in play; the others gain nothing in
    // this tick.
    if (!c || c->team != 0 || c->hp <= 0 || !c->inObj) continue;
    // Each press buys up to 33 ticks of counted play.
    if (slot->con >= 0 && World::player_c > 0) {
      --World::player_c;
      ++World::player_time;
    }
    ++slot->time;
  }
}

void AppShell::SetUpG_bm() { StageBitmapPool::SetUp(TheStage()); }

void AppShell::CleanUpG_bm() { StageBitmapPool::CleanUp(); }

void AppShell::GamePlayClearButtons() {
  // The current key states and their second set, ending in 0, are cleared together. Clearing one
  // alone would leave the two disagreeing about a held key.
  G::keyU = G::keyD = G::keyL = G::keyR = G::keyA = G::keyJ = G::keyG = G::keyC = G::keyCW = 0;
  G::keyU0 = G::keyD0 = G::keyL0 = G::keyR0 = G::keyA0 = G::keyJ0 = G::keyG0 = G::keyC0 = G::keyCW0 = 0;
  G::keySuper.fill(false);
  G::keySuper0.fill(false);
}
