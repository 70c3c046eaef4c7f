// The game setup page: the last page before a match. Three boxes (the stage
// panel on top, the hero slots and the card slot below), FIGHT once every
// slot holds a hero, and a close cross back to the map. The page builds
// itself over several frames, one expensive picture a frame.
#include "menus/GameSetup.h"

#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/OutlinedLabel.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

constexpr int kCross = 52, kStageBox = 110, kCardBox = 111, kHeroBox = 112;
constexpr int kCardHint = 196, kHeroHeading = 202, kCardHeading = 203, kFight = 300;
// Slot k adds its number to these ids, and the offsets below separate its parts: slot 2 has frame
// 2003, glow 2053, tap text 2103 and portrait 2153. Labels count from 2000 in ui_texts, apart from
// the frames in ui_bm.
constexpr int kSlotPicture = 1999, kSlotLabel = 2000, kSlotFrame = 2001, kCardPicture = 3000;
constexpr int kGlow = 50, kTapText = 100, kPortrait = 150;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kTeal = 0x008080;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// An index outside the list counts as an empty slot, so callers may ask about slots that
// gamesetup_hero does not hold yet.
bool Filled(const AppShell& a, int k) {
  return k >= 0 && k < static_cast<int>(a.gamesetup_hero.size()) && a.gamesetup_hero[k] && !a.gamesetup_hero[k]->empty();
}

bool Inside(const AppShell& a, double x0, double y0, double x1, double y1) {
  return a.touchx >= x0 && a.touchx <= x1 && a.touchy >= y0 && a.touchy <= y1;
}

// Avatars whose figure stands right of their picture's middle.
bool OffCentre(const std::string& ref) {
  return ref == "raye" || ref == "z_wrestler__1" || ref == "gordon" || ref == "titto" || ref == "titto__3";
}

void RestoreMusicVolume() {
  if (G::bgm_soundChannel && Runtime::platform && Runtime::Get().sound) {
    Runtime::Get().sound->SetVolume(*G::bgm_soundChannel, Global::musicVol, 0);
  }
}

}  // namespace

void AppShell::GameSetupRun() {
  if (GameSetupForward()) return;
  // This flag spreads the work over frames: a step that has made a costly picture sets it, and
  // later steps that test it put their own building off to a following frame.
  drawing = false;
  TheStage().background_argb = 0xFF000000;
  if (auto* display = Runtime::Get().display; display && display->FrameRate() > defaultFrameRate + 1) {
    display->SetFrameRate(defaultFrameRate);
  }
  // Sizes are fixed when the pictures are built, so a resize throws everything away and the steps
  // below build it again.
  if (resized) {
    resized = false;
    ClearGameMap();
    ButtonsClear();
    UIClear();
    UITextClear();
  }
  // A queued message (a failed load's, say) is shown over the page, whose
  // controls see no press until it is gone.
  const bool message = !alertmsg.empty();
  const int pressed0 = touchcount0;
  // Marking the touch as already seen keeps the page's controls from taking it. The real value is
  // put back before AlertRun, so the message itself can still be tapped away.
  if (message) touchcount0 = touchcount;

  // Worked out before GameSetupBoxes, which picks its proportions by it. Zero slots count as not
  // complete.
  gamesetup_all_hero_chosen = Global::playing_hero_no > 0;
  for (int k = 0; gamesetup_all_hero_chosen && k < Global::playing_hero_no; ++k) gamesetup_all_hero_chosen = Filled(*this, k);
  GameSetupBoxes();
  if (GameSetupStagePanel()) return;
  GameSetupHeadings();
  GameSetupSlots();
  GameSetupCard();
  GameSetupRulesText();
  GameSetupFight();
  GameSetupCross();
  if (message) {
    touchcount0 = pressed0;
    if (page == c_gamesetup) AlertRun();
  }
  // Comes last because the steps above may change the page while they still use the nodes that
  // GameSetupLeave clears.
  if (page != c_gamesetup) GameSetupLeave();
}

// On a first run the page is skipped: with exactly one hero chosen the match starts directly,
// otherwise the hero list opens for slot 0. Returning true tells GameSetupRun to build nothing.
bool AppShell::GameSetupForward() {
  if (!IsFirstRun()) return false;
  int chosen = 0;
  for (const auto& h : gamesetup_hero) chosen += h && !h->empty();
  if (chosen == 1) {
    GameSetupHandOver();
    SetPage(c_to_play);
    RestoreMusicVolume();
  } else {
    gamesetup_choosing = 0;
    SetPage(c_herolist);
  }
  return true;
}

// Copies the choice into Global for the match. It has to run before GameSetupLeave, which empties
// the page's own hero list.
void AppShell::GameSetupHandOver() {
  Global::playing_act = playing_act;
  Global::playing_mode = playing_mode;
  Global::playing_round = playing_round;
  // Stage levels are stored in thousandths: 2500 becomes 2.5.
  Global::playing_lv = Global::GetStageLevel(playing_act, playing_mode, playing_round) / 1000.0;
  Global::gamesetup_hero.clear();
  for (const auto& h : gamesetup_hero) {
    // Empty slots are left out, so the heroes close up: slots 0 and 2 filled with 1 empty give a
    // list of two.
    if (h && !h->empty()) Global::gamesetup_hero.push_back(*h);
  }
  Global::gamesetup_hero_assigned_to = gamesetup_hero_assigned_to;
  Global::gamesetup_card = gamesetup_card;
}

void AppShell::GameSetupBoxes() {
  const double W = stageW, H = stageH;
  if (!ui_bm.count(kStageBox)) {
    // With all heroes chosen the boxes are shorter and leave the bottom free for FIGHT: on a stage
    // 1000 high the lower ones end near 830 and the button's middle is at 915. Otherwise they
    // reach down to 1000, less the banner margin.
    const bool full = gamesetup_all_hero_chosen;
    const int stage_h = static_cast<int>(std::ceil((full ? 0.302 : 0.364) * H));
    const int top = static_cast<int>(std::ceil((full ? 0.312 : 0.374) * H));
    // Above a banner the lower boxes keep a margin from it.
    const double banner = TheStage().Height() > stageH ? 0.01 * H : 0;
    const int lower_h = static_cast<int>(std::ceil(full ? 0.518 * H : 0.626 * H - banner));
    // The card box keeps a fixed shape and the hero box takes the rest of the width less a small
    // gap. At W = 1600, H = 1000 and lower_h = 518 the card box is 370 wide and the hero box 1220.
    const int card_w = static_cast<int>(std::ceil(0.713 * lower_h));
    const int hero_w = static_cast<int>(std::ceil(W - card_w - 0.01 * H));
    struct Box {
      int id, x, y, w, h;
    };
    const Box boxes[] = {{kStageBox, 0, 0, stageW, stage_h},
                         {kCardBox, stageW - card_w, top, card_w, lower_h},
                         {kHeroBox, 0, top, hero_w, lower_h}};
    for (const Box& b : boxes) {
      auto bmp = Bitmap::Create(b.w, b.h, true, 0);
      GenBoxBmpOnBmp(b.w, b.h, *bmp);
      ui_bmp[b.id] = bmp;
      ui_bm[b.id] = TheStage().NewBitmapNode(bmp);
      ui_bm[b.id]->SetPlacement(b.x, b.y);
    }
    drawing = true;
  }
  for (int id : {kStageBox, kCardBox, kHeroBox}) AddChildIfNotContains(ui_bm[id]);
}

void AppShell::GameSetupHeadings() {
  // Headings wait for a frame in which the boxes exist and nothing costly was built.
  if (drawing || !ui_bm.count(kHeroBox) || !ui_bm.count(kCardBox)) return;
  const double H = stageH;
  // A stage step can change the number of slots while the boxes stay: the
  // hero heading follows it.
  const std::string hero_key = Global::playing_hero_no == 1 ? "choosehero" : "chooseheroes";
  if (DisplayNode* shown = Widget(ui_texts, kHeroHeading); shown && shown->text && shown->text->text != Txt(hero_key)) {
    UITextClear(kHeroHeading, kHeroHeading);
  }
  const std::pair<int, std::pair<int, std::string>> headings[] = {{kHeroHeading, {kHeroBox, hero_key}},
                                                                  {kCardHeading, {kCardBox, "card"}}};
  for (const auto& [id, what] : headings) {
    const DisplayNode& box = *ui_bm[what.first];
    const double bx = box.matrix.tx, by = box.matrix.ty, bw = box.bitmap->Width(), bh = box.bitmap->Height();
    ShowUIText(id, Txt(what.second), kBlack, bx + 0.03 * H, by + 0.03 * H, bw - 0.06 * H, 0.2 * bh - 0.03 * H, "c");
  }
}

// Works out the slot layout from the hero box, and both the slots and their labels use the result.
// While there is no box the default sizes come back.
SetupSlots AppShell::GameSetupSlotSizes() const {
  SetupSlots s;
  const DisplayNode* box = Widget(ui_bm, kHeroBox);
  if (!box || !box->bitmap) return s;
  const double H = stageH, B = box->bitmap->Width(), Hb = box->bitmap->Height();
  s.m = std::max(1, Global::playing_hero_no);
  const double m = s.m;
  // Several slots end at 0.85 of the box's height and leave the strip below for their labels; a
  // single slot has no label and is taller.
  s.h = (s.m > 1 ? 0.65 : 0.75) * Hb - 0.01 * H;
  // The width is an even share of the box, but at most 1.3 times the height. With H = 1000, a box
  // 1220 wide and 518 high and three slots, the share is about 375.6, below the limit of 424.7,
  // and the four gaps are about 13.3 each.
  s.w = std::min((B - 0.04 * H - (m - 1) * 0.08 * H / m) / m, 1.3 * s.h);
  s.gap = (B - m * s.w - 0.04 * H) / (m + 1);
  s.x0 = box->matrix.tx + s.gap + 0.02 * H;
  s.y0 = box->matrix.ty + 0.2 * Hb + 0.005 * H;
  return s;
}

void AppShell::GameSetupSlots() {
  if (drawing || !ui_bm.count(kHeroBox)) return;
  const SetupSlots s = GameSetupSlotSizes();
  const double w = s.w, h = s.h;
  if (!ui_bmp.count(kSlotPicture)) {
    auto frame = art ? art->Make("select_char_box_b") : nullptr;
    auto bmp = Bitmap::Create(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)), true, 0);
    if (frame) {
      HighQualityWhile high;
      // Only the child "box" is stretched to the slot's size. The test keeps an empty shape from
      // causing a division by zero.
      if (auto box = frame->Child("box"); box && box->Bounds().width > 0 && box->Bounds().height > 0) {
        box->SetScaleX(w / box->Bounds().width);
        box->SetScaleY(h / box->Bounds().height);
      }
      const ArtRect b = frame->Bounds();
      Matrix at;
      at.Translate(-b.x, -b.y);
      frame->DrawInto(*bmp, at, nullptr, BlendMode::Normal, true);
    }
    // Stored even when the art is missing: the slots then have a transparent picture but still a
    // size, so they can be placed and pressed.
    ui_bmp[kSlotPicture] = bmp;
    drawing = true;
  }
  const int m = s.m;
  if (m > 1) GameSetupSlotLabels(s);
  for (int k = 0; k < m; ++k) {
    const int f = kSlotFrame + k;
    const double x = s.x0 + (w + s.gap) * k, y = s.y0;
    if (m > 1) TheStage().Add(ui_texts[kSlotLabel + k]);
    // Frame and glow are two nodes over the same shared picture; the glow is what blinks while the
    // slot is empty.
    for (int id : {f, f + kGlow}) {
      if (!ui_bm.count(id)) {
        ui_bm[id] = TheStage().NewBitmapNode(ui_bmp[kSlotPicture]);
        ui_bm[id]->SetPlacement(x, y);
      }
    }
    DisplayNode& frame = *ui_bm[f];
    AddChildIfNotContains(ui_bm[f]);
    const double fw = frame.bitmap->Width(), fh = frame.bitmap->Height();
    const bool inside = Inside(*this, x - 0.05 * fw, y - 0.05 * fh, x + 1.05 * fw, y + 1.05 * fh);
    // An alpha of 0.98 marks a press already taken, and it returns to 1 when the touch ends or
    // leaves the slot. The page test stops a second slot from answering after another has opened
    // the list.
    if (NewPress() && inside && frame.alpha == 1 && page == c_gamesetup) {
      touchcount0 = touchcount;
      frame.alpha = 0.98;
      G::PlaySfx(G::_sfx_bubble);
      if (Filled(*this, k)) {
        // A copy, because the reset below destroys the string in the slot. The hero is noted in
        // hero_chosen and gamesetup_hero_was before he is taken out.
        const std::string hero = *gamesetup_hero[k];
        hero_chosen = hero;
        gamesetup_hero_was = hero;
        gamesetup_hero_assigned_to.erase(hero);
        gamesetup_hero[k].reset();
      }
      gamesetup_choosing = k;
      SetPage(c_herolist);
    } else if (touchcount == 0 || !inside) {
      frame.alpha = 1;
    }
    // Asked again after the press, so a slot emptied just now loses its portrait in this same
    // frame.
    const bool filled = Filled(*this, k);
    if (!filled) {
      const double tw = (w > h ? 0.6 : 0.7) * w;
      ShowUIText(f + kTapText, Txt(w > h ? "taptochoosehero_1line" : "taptochoosehero"), kWhite, x + (w - tw) / 2,
                 y + 0.3 * h, tw, 0.4 * h, "c");
      ui_texts[f + kTapText]->visible = true;
      BlinkButton(ui_bm[f + kGlow], ui_bm[f], 0, 0.6);
    } else {
      if (DisplayNode* text = Widget(ui_texts, f + kTapText)) text->visible = false;
      ui_bm[f + kGlow]->visible = false;
    }
    if (filled && !ui_bm.count(f + kPortrait)) GameSetupPortrait(k, w, h);
    if (!filled && ui_bm.count(f + kPortrait)) UIClear(f + kPortrait, f + kPortrait);
    if (auto it = ui_bm.find(f + kPortrait); it != ui_bm.end() && it->second) {
      it->second->SetPlacement(x + h / 22, y + h / 22);
      AddChildIfNotContains(it->second);
    }
  }
}

void AppShell::GameSetupSlotLabels(const SetupSlots& s) {
  const int m = s.m, backups = Global::player_backup;
  // The labels share one text size, so if a single one is missing the whole row is built again.
  bool built = true;
  for (int k = 0; k < m; ++k) built = built && Widget(ui_texts, kSlotLabel + k);
  if (built) return;
  const DisplayNode& box = *ui_bm[kHeroBox];
  const double by = box.matrix.ty, Hb = box.bitmap->Height();
  // Above the box's bottom frame, every label at the size the longest allows.
  const double top = by + 0.85 * Hb, band_w = 0.9 * s.w, band_h = 0.15 * Hb - BoxFrameWidth();
  double size = 0;
  std::vector<std::shared_ptr<TextField>> fields;
  for (int k = 0; k < m; ++k) {
    // The backup test comes first and counts from the end: four slots with one backup read player,
    // teammate, teammate, backup.
    const std::string label = Txt(backups > 0 && k >= m - backups ? "backup" : k == 0 ? "player" : "teammate");
    fields.push_back(GenTextA(band_w, band_h, label, Txt("font"), kBlack, std::nullopt, true));
    size = fields.size() == 1 ? fields.back()->size : std::min(size, fields.back()->size);
  }
  for (int k = 0; k < m; ++k) {
    UITextClear(kSlotLabel + k, kSlotLabel + k);
    TextField& field = *fields[static_cast<size_t>(k)];
    // The smallest fitted size is applied to all fields, and the measuring follows it so that each
    // label is centred by its final size.
    field.size = size;
    const TextMetrics tm = MeasureText(field);
    auto node = TheStage().NewTextNode(fields[static_cast<size_t>(k)]);
    const double x = s.x0 + (s.w + s.gap) * k;
    node->SetPlacement(x + s.w / 2 - tm.width / 2, top + band_h / 2 - tm.height / 2);
    ui_texts[kSlotLabel + k] = node;
  }
}

// The slot must be filled, since the hero is read without a test. If there is no avatar no node is
// stored, and GameSetupSlots calls again next frame.
void AppShell::GameSetupPortrait(int k, double w, double h) {
  const std::string hero = *gamesetup_hero[k];
  auto it = G::char_avatar.find(hero);
  auto avatar = it == G::char_avatar.end() ? nullptr : G_Assets::NewPicture(it->second);
  if (!avatar || avatar->Height() <= 0) return;
  // The picture is smaller than the slot by h / 11 both ways, which matches the offset of h / 22
  // at which the slot places it.
  const int pw = static_cast<int>(std::ceil(w - h / 11)), ph = static_cast<int>(std::ceil(10 * h / 11));
  auto picture = Bitmap::Create(pw, ph, true, 0x30000000);
  // The avatar is drawn a little taller than its picture and cut at the top: with h = 330 and an
  // avatar 400 high it becomes about 326 high in a picture of 300, its foot at 291.
  const double s = 0.91 * h / (0.92 * avatar->Height());
  const double aw = avatar->Width() * s, ah = avatar->Height() * s;
  Matrix at;
  at.Scale(s, s);
  at.Translate((pw - aw) / 2 - (OffCentre(hero) ? 0.0125 * aw : 0), 0.97 * ph - ah);
  picture->Draw(*avatar, at, nullptr, BlendMode::Normal, nullptr, true);
  const HeroPow* pow = Global::FindPow(hero);
  // The size is fitted with a two-digit sample before the real level is put in, so portraits of
  // heroes at levels 5 and 50 have lettering of the same size.
  auto level = GenTextA(0.96 * pw, 0.05 * stageH, Txt("level") + " 88", Txt("font"), kWhite);
  level->text = Txt("level") + " " + std::to_string(pow ? pow->lv : 0);
  const TextMetrics m = MeasureText(*level);
  // The label starts at a small left margin if it fits between two such margins, and is centred if
  // it does not.
  const double lx = m.width <= pw - 0.1 * ph ? 0.05 * ph : (pw - m.width) / 2;
  DrawOutlinedLabel(*picture, *level, lx, 0.95 * ph - m.height);
  ui_bmp[kSlotFrame + k + kPortrait] = picture;
  ui_bm[kSlotFrame + k + kPortrait] = TheStage().NewBitmapNode(picture);
}

void AppShell::GameSetupCard() {
  const DisplayNode* box = Widget(ui_bm, kCardBox);
  if (!box) return;
  const double H = stageH, bx = box->matrix.tx, by = box->matrix.ty;
  const double bw = box->bitmap->Width(), bh = box->bitmap->Height();
  int held = 0;
  for (int n : Global::cards_num) held += n;
  if (held > 0 && !ui_texts.count(kCardHint) && !drawing) {
    // Inside the box's frame: clear of its side frames and of its bottom one.
    const double e = BoxFrameWidth();
    ShowUIText(kCardHint, Txt("taptochoosecard"), kTeal, bx + 1.5 * e, by + 0.85 * bh, bw - 3 * e, 0.15 * bh - e, "c");
    drawing = true;
  }
  if (Widget(ui_texts, kCardHint)) AddChildIfNotContains(ui_texts[kCardHint]);
  if (!ui_bm.count(kCardPicture) && !drawing) {
    HighQualityWhile high;
    // Numbers 0 to 19 are cards. Others get the face for -1, onto which a text is written saying
    // that no card is used or that there is none.
    auto face = CardShortFace(gamesetup_card >= 0 && gamesetup_card < 20 ? gamesetup_card : -1);
    if (face && (gamesetup_card < 0 || gamesetup_card >= 20)) {
      const double pw = face->Width(), ph = face->Height();
      auto text = GenTextA(pw * 190 / 268, ph / 2, Txt(held > 0 ? "notusingcard" : "nocardtouse"), Txt("font"), kWhite,
                           std::nullopt, true);
      const TextMetrics m = MeasureText(*text);
      Matrix at;
      at.Translate(pw / 2 - m.width / 2, 0.62 * ph - m.height / 2);
      face->DrawText(*text, at);
    }
    if (face) {
      // The scaling is done by the node, so presses are measured by the displayed size and not by
      // the bitmap's.
      const double s = (0.65 * bh - 0.01 * H) / face->Height();
      ui_bmp[kCardPicture] = face;
      auto node = TheStage().NewBitmapNode(face);
      node->smoothing = true;
      node->SetPlacement(bx + (bw - face->Width() * s) / 2, by + bh / 5, s, s);
      ui_bm[kCardPicture] = node;
    }
    drawing = true;
  }
  auto it = ui_bm.find(kCardPicture);
  if (it == ui_bm.end() || !it->second) return;
  DisplayNode& card = *it->second;
  AddChildIfNotContains(it->second);
  // With no card held the picture is dimmed and the method ends before the press test, so the card
  // list cannot be opened.
  if (held == 0) {
    card.alpha = 0.45;
    return;
  }
  const double cx = card.matrix.tx, cy = card.matrix.ty, cw = DisplayedWidth(card), ch = DisplayedHeight(card);
  double bottom = cy + 1.05 * ch;
  // The press area reaches down over the hint when it is there, so tapping the words works like
  // tapping the card.
  if (const DisplayNode* hint = Widget(ui_texts, kCardHint)) {
    bottom = hint->matrix.ty + 1.05 * DisplayedHeight(*hint);
  }
  const bool inside = Inside(*this, cx - 0.05 * cw, cy - 0.05 * ch, cx + 1.05 * cw, bottom);
  if (NewPress() && inside && card.alpha == 1 && page == c_gamesetup) {
    touchcount0 = touchcount;
    card.alpha = 0.98;
    G::PlaySfx(G::_sfx_bubble);
    SetPage(c_cardlist);
    gamesetup_card_was = gamesetup_card;
  } else if (touchcount == 0 || !inside) {
    card.alpha = 1;
  }
}

void AppShell::GameSetupFight() {
  if (!buttons_bm.count(kFight)) {
    // The label is drawn into the button pictures themselves, which is why it happens only once,
    // when the button is made.
    AddButton(kFight, "box_ok_button", 40, 15.5, 0.3);
    auto normal = buttons_bmp[kFight], on = buttons_on_bmp[kFight];
    if (normal && on) {
      const double pw = normal->Width(), ph = normal->Height();
      auto label = GenTextA(0.7 * pw, 0.9 * ph, Txt("fight"), Txt("font"), kWhite);
      const TextMetrics lm = MeasureText(*label);
      Matrix at;
      at.Translate(0.59 * pw - lm.width / 2, 0.46 * ph - lm.height / 2);
      normal->DrawText(*label, at);
      on->DrawText(*label, at);
      ui_bm[kFight] = TheStage().NewBitmapNode(normal);
    }
  }
  DisplayNode* button = Widget(buttons_bm, kFight);
  DisplayNode* glow = Widget(ui_bm, kFight);
  if (!button || !glow) return;
  if (!gamesetup_all_hero_chosen) {
    button->visible = glow->visible = false;
    return;
  }
  buttons_x[kFight] = stageW / 2.0;
  buttons_y[kFight] = 0.915 * stageH;
  PosButton(kFight);
  button->visible = true;
  AddChildIfNotContains(buttons_bm[kFight]);
  // The glow copies the button's matrix after PosButton has set it; in the other order it would
  // trail by a frame.
  glow->matrix = button->matrix;
  BlinkButton(ui_bm[kFight], buttons_bm[kFight], 0, 0.4);
  // A slot or the card may have changed the page earlier in this frame, and then FIGHT must not
  // start a match as well.
  if (page != c_gamesetup || !CheckPressButton(kFight, true, 1.3, true, nullptr, true, G::_sfx_click, true)) return;
  if (!Global::intro_done) Global::SetIntro_done();
  intro = 0;
  gamesetup_page = false;
  gamesetup_page_removed_ad = false;
  GameSetupHandOver();
  SetPage(c_to_play);
  RestoreMusicVolume();
  if (gamesetup_card < 0 || !so) return;
  // The counts are read afresh before one is taken off, so the saved number derives from the
  // stored one: two cards become one.
  Global::LoadCardNum(*so);
  // A card is used up only while one is held; else the match runs without.
  const size_t card = static_cast<size_t>(gamesetup_card);
  if (card < Global::cards_num.size() && Global::cards_num[card] > 0) {
    --Global::cards_num[card];
    Global::SaveCardNum(*so);
  } else {
    // GameSetupHandOver has already copied the card, but GameSetupLeave copies it again at the end
    // of this frame, and that is how the -1 reaches Global.
    gamesetup_card = -1;
  }
}

void AppShell::GameSetupCross() {
  if (!buttons_bm.count(kCross)) {
    // AddButton takes percentages of the stage, so one side length is converted twice to keep the
    // cross square: 80 pixels on a stage of 1600 by 1000 are 5 and 8.
    const double side = 0.8 * TopTitleH();
    AddButton(kCross, "button_cross3", side * 100 / stageW, side * 100 / stageH, 0.3);
  }
  DisplayNode* cross = Widget(buttons_bm, kCross);
  if (!cross) return;
  const double H = stageH;
  buttons_x[kCross] = stageW - 0.04 * H - DisplayedWidth(*cross) / 2;
  buttons_y[kCross] = 0.04 * H + DisplayedHeight(*cross) / 2;
  PosButton(kCross);
  AddChildIfNotContains(buttons_bm[kCross]);
  cross->visible = intro <= 0;
  if (intro > 0 || page != c_gamesetup) return;
  if (!CheckPressButton(kCross, true, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) return;
  gamesetup_page = false;
  gamesetup_page_removed_ad = false;
  SetPage(c_gamemap);
}

void AppShell::GameSetupLeave() {
  if (auto* display = Runtime::Get().display) display->SetFrameRate(defaultFrameRate);
  ClearGameMap();
  // The hero and card lists are side trips of this page, so the choice survives them. On the way
  // to other pages the card is handed to Global and the choice is emptied for the next setup.
  if (page != c_herolist && page != c_cardlist) {
    Global::gamesetup_card = gamesetup_card;
    gamesetup_hero.clear();
    gamesetup_hero_assigned_to.clear();
    gamesetup_card = -1;
  }
  ButtonsClear();
  UIClear();
  UITextClear();
}
