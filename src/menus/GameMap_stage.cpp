// The lower half of the game map's stage box and the end of its frame: the
// stage buttons with their ticks, the preview of the chosen stage or the
// message that it is still locked, the caption under the preview, the ad offer,
// the hand-over to in-house ads and notices, and the friend-code bonus.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/C.h"
#include "core/G.h"
#include "core/PictureShelf.h"
#include "core/Runtime.h"
#include "core/TextPicture.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "menus/LineUp.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "stage/Story.h"

namespace {

// The button of stage k has the id kFirst + k in buttons_bm, and its tick uses the same id in
// ui_bm, so one index finds both.
constexpr int kFirst = GameMapState::kStageButtonId;
constexpr int kMax = GameMapState::kMaxStages;
constexpr int kFight = GameMapState::kFightId;
// Frames of the stage-button pictures.
constexpr int kLocked = 0, kLockedChosen = 1, kNumber = 2, kNumberChosen = 24, kTick = 46;
// A button picture takes this share of the box's width. In four columns kFourScale shrinks it to
// 0.195 of the box, which fits the column step of 0.215; three columns step by 0.276666.
constexpr double kButtonShare = 0.246666;
constexpr double kFourScale = 195 / 246.6666;
constexpr double kNextAdWaitMs = 1800 * 1000.0;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Story, tournament and training have one stage and no buttons.
bool WithoutButtons(int mode) {
  return mode == C::mode_story || mode == C::mode_tournament || mode == C::mode_training;
}

// Global::now_date wins over the device clock when it is set, so ad waits and the training
// countdown are measured against the same time.
double NowEpochMs() {
  return Global::now_date ? savevalue::LocalToEpoch(*Global::now_date) : savevalue::NowEpoch();
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// A label drawn into the preview with the dark outline that keeps it legible
// on any background.
void DrawOutlined(Bitmap& into, const TextField& field, double x, double y, double blur) {
  // The outline spreads beyond the text, so the picture gets a margin and is drawn that much
  // further left and up; x and y stay the corner of the text itself. With blur 5 the margin is 12
  // pixels.
  TextOutline outline;
  outline.color = 0x221100;
  outline.blur = blur;
  outline.margin = std::ceil(2 * blur) + 2;
  const auto lit = OutlinedTextPicture(field, outline);
  Matrix to;
  to.Translate(x - outline.margin, y - outline.margin);
  into.Draw(*lit, to, nullptr, BlendMode::Normal, nullptr, true);
}

}  // namespace

// Fills the picture list once; a list that has entries is kept, and box_bmp must exist first
// because the button size derives from its width. If the art is missing the list stays empty and
// StageButtons shows no buttons.
void AppShell::StageButtonPictures() {
  if (!box_stage_icons_bmps.empty() || !box_bmp) return;
  auto clip = art ? art->Make("box_stage_icons") : nullptr;
  if (!clip) {
    trace::Write("game map: no art \"box_stage_icons\"");
    return;
  }
  const ArtRect b = GetMCbounds(*clip);
  // The scale makes the frame's bounds kButtonShare of the box wide: in a box of 500 pixels a
  // button is 123.3 pixels, rounded up to 124 for the bitmap. Bounds without width fall back to
  // scale 1 instead of dividing by zero.
  const double s = b.width > 0 ? kButtonShare * box_bmp->Width() / b.width : 1;
  Matrix m;
  m.Translate(-b.x, -b.y);
  m.Scale(s, s);
  std::optional<HighQualityWhile> high;
  if (gm_q) high.emplace();
  box_stage_icons_bmps = GetMCbmps(*clip, "bounds", m, static_cast<int>(std::ceil(b.width * s)),
                                   static_cast<int>(std::ceil(b.height * s)), nullptr, -1);
  // The tick is the highest frame in use, so the list needs at least 47 pictures. StageButtons
  // makes the same test before it indexes the list.
  if (box_stage_icons_bmps.size() <= kTick) trace::Write("game map: \"box_stage_icons\" lacks frames");
}

void AppShell::StageButtons() {
  // NAN means that the box has no place for a preview this frame. StagePreview reads this value,
  // so it must run after StageButtons.
  gamemap.content_top = NAN;
  const int A = gamemap_i, M = icon_chosen;
  const bool box_shown = box_bm && box_bmp && box_bm->visible;
  const bool chosen_here = M != -1 && icon_chosen_map == A;
  const int open = Global::OpenStages(A, M);
  int n = 0;
  if (chosen_here && box_shown && !WithoutButtons(M) && open > 0) {
    StageButtonPictures();
    if (box_stage_icons_bmps.size() > kTick) n = std::min(Global::StageCount(A, M), kMax);
  }
  if (n > 0) {
    const double bx = box_bm->matrix.tx, by = box_bm->matrix.ty;
    const double bw = box_bmp->Width(), bh = box_bmp->Height();
    const double w = box_stage_icons_bmps[0]->Width(), h = box_stage_icons_bmps[0]->Height();
    // Fewer than ten stages stand in three columns unless they fill rows of four: 9 stages give
    // three columns, while 4, 8 and 10 give four.
    const bool three = n < 10 && n % 4 != 0;
    const double s = three ? 1 : kFourScale;
    gamemap.stage_button_scale = s;
    const bool pending = MapPopupPending();
    double last_y = 0;
    for (int k = 0; k < n; ++k) {
      const int id = kFirst + k;
      const bool is_open = k + 1 <= open;
      const bool chosen = k == icon_stage_chosen;
      // Frames from kNumber and kNumberChosen on are indexed by stage: open stage k = 4 shows
      // frame 6, or 28 when chosen. Locked stages share two frames without a number.
      const int frame = !is_open ? (chosen ? kLockedChosen : kLocked) : (chosen ? kNumberChosen + k : kNumber + k);
      const auto& picture = box_stage_icons_bmps[frame];
      AddButtonWithBMP(id, picture, picture);
      DisplayNode& button = *buttons_bm[id];
      buttons_bmp[id] = picture;
      buttons_on_bmp[id] = picture;
      button.bitmap = picture;
      button.smoothing = true;
      button.visible = true;
      button.SetPlacement(0, 0, s, s);
      if (three) {
        // buttons_x and buttons_y hold the middle of a button, hence the added half size. The
        // remainder gives the column and the integer division the row: k = 4 in three columns
        // lands in column 1 of row 1.
        buttons_x[id] = bx + bw * (0.095 + (k % 3) * 0.276666) + w / 2;
        buttons_y[id] = by + bh * 0.145 + h * 1.1 * (k / 3) + h / 2;
      } else {
        buttons_x[id] = bx + bw * (0.08 + (k % 4) * 0.215) + w * s / 2;
        buttons_y[id] = by + bh * 0.15 + h * 1.1 * (k / 4) * s + h * s / 2;
      }
      last_y = buttons_y[id];
      PosButton(id);
      if (!pending) {
        // A locked stage answers with the refusal sound and stays unchosen.
        if (CheckPressButton(id, true, 1, is_open, nullptr, false, G::_sfx_bubble, true)) {
          // The frame of this button was picked before the press was tested, so it shows as chosen
          // from the next frame on. The playing_ values and the background are set at once.
          icon_stage_chosen = k;
          playing_act = gamemap_i;
          playing_mode = icon_chosen;
          playing_round = k;
          SetPlayingBg();
        }
      }
      // The tick of a cleared stage: `stages` counts one more than those cleared.
      auto& tick = ui_bm[id];
      if (!tick) {
        ui_bmp[id] = box_stage_icons_bmps[kTick];
        tick = TheStage().NewBitmapNode(box_stage_icons_bmps[kTick]);
        tick->smoothing = true;
      }
      tick->SetPlacement(button.matrix.tx, button.matrix.ty, s, s);
      // With open = 4 the stages k = 0 to 3 can be chosen, but only 0 to 2 carry a tick; the last
      // open one is still to be beaten.
      tick->visible = k + 1 < open;
      if (tick->visible) TheStage().Add(tick);
    }
    // last_y is the middle of the bottom row, so 0.6 of a button's height leads to its lower edge
    // plus a gap of a tenth.
    gamemap.content_top = last_y + 0.6 * h * s;
  }
  // Buttons and ticks of a mode chosen before stay hidden.
  for (int k = n; k < kMax; ++k) {
    if (DisplayNode* b = Widget(buttons_bm, kFirst + k)) b->visible = false;
    if (DisplayNode* t = Widget(ui_bm, kFirst + k)) t->visible = false;
  }
  // A new choice drops both the preview and the text. StagePreview builds content only while there
  // is none, so without this the old stage would stay on show.
  if (icon_stage_chosen != icon_stage_chosen0) {
    RemoveBoxContent();
    RemoveBoxContentText();
  }
  if (chosen_here && box_bmp && box_bm && WithoutButtons(M)) {
    gamemap.content_top = box_bm->matrix.ty + 0.15 * box_bmp->Height();
  }
}

// Joins an opening, the condition from LockWhat and a closing phrase. Stage 0 being locked means
// the whole mode is, so its opening names the mode; later stages speak of the stage. An unknown
// stage gives an empty sentence.
std::string AppShell::StageLockSentence(int act, int mode, int stage) const {
  const StageRow* row = Global::StageRowAt(act, mode, stage);
  if (!row) return "";
  const std::string opening =
      stage > 0 ? Txt("thisstageislocked") : Txt("playingmode" + std::to_string(mode)) + Txt("thismodeislocked1");
  return opening + LockWhat(act, row->unlock_mode, row->unlock_count) + Txt("thismodeislocked2");
}

// Builds either the lock sentence or the preview picture when there is no content yet, then places
// the kept picture each frame so that it follows the box. It needs content_top from StageButtons
// and the FIGHT button's position.
void AppShell::StagePreview() {
  if (!box_bm || !box_bmp) return;
  const int A = gamemap_i, M = icon_chosen, S = icon_stage_chosen;
  const bool box_shown = box_bm->visible;
  const bool chosen_here = M != -1 && icon_chosen_map == A;
  const double bx = box_bm->matrix.tx, by = box_bm->matrix.ty;
  const double bw = box_bmp->Width(), bh = box_bmp->Height();
  const double top = gamemap.content_top;
  DisplayNode* fight = Widget(buttons_bm, kFight);
  if (!box_content_bm && box_shown && chosen_here && !std::isnan(top) && fight) {
    const StageRow* row = S >= 0 ? Global::StageRowAt(A, M, S) : nullptr;
    // OpenStages runs one ahead of the cleared stages, so an unlock_count of 3 needs a value of 4,
    // that is three cleared stages. A negative unlock_mode means there is no condition.
    if (row && row->unlock_mode >= 0 && Global::OpenStages(A, row->unlock_mode) <= row->unlock_count) {
      if (!box_content_text) {
        box_content_text = TheStage().NewTextNode(LockText(StageLockSentence(A, M, S), 0.85 * bw, by + 0.95 * bh - top));
        box_content_text->SetPlacement(bx + bw / 2 - DisplayedWidth(*box_content_text) / 2, top);
      }
      TheStage().Add(box_content_text);
    } else if (row && !row->backgrounds.empty()) {
      auto member = G::bg_snapshot.find(Global::playing_bg);
      auto snapshot = member == G::bg_snapshot.end() ? nullptr : PictureShelf::Get(member->second);
      // Without a snapshot nothing is stored, so the lookup is repeated next frame until a picture
      // can be had.
      if (snapshot && snapshot->Width() > 0) {
        std::optional<HighQualityWhile> high;
        if (gm_q) high.emplace();
        const bool buttons = !WithoutButtons(M);
        const double h = box_stage_icons_bmps.empty() ? 0 : box_stage_icons_bmps[0]->Height();
        const double pw = std::floor(0.8 * bw);
        const double sc = pw / snapshot->Width();
        // The preview may reach down from content_top to the FIGHT button, less a small gap when
        // stage buttons stand above. The result can be zero or negative, which the test on ph
        // below catches before a bitmap is created.
        const double room = fight->matrix.ty - top - (buttons ? 0.1 * h * gamemap.stage_button_scale : 0);
        const double ph = std::floor(std::min(room, snapshot->Height() * sc));
        if (pw >= 1 && ph >= 1) {
          auto preview = Bitmap::Create(static_cast<int>(pw), static_cast<int>(ph), true, 0x77FFFFFF);
          Matrix m;
          m.Scale(sc, sc);
          // What is too tall is cropped. A snapshot of 800 by 600 at pw = 400 is 300 high; with
          // room for 200 the excess is 100, and the picture moves up by 50 in battle mode or by 10
          // in the others.
          m.Translate(0, -(snapshot->Height() * sc - ph) * (M == C::mode_battle ? 0.5 : 0.1));
          preview->Draw(*snapshot, m, nullptr, BlendMode::Normal, nullptr, true);
          std::vector<std::string> refs;
          for (const std::string& id : row->lineup)
            refs.push_back(id.size() > 2 && id.rfind("z_", 0) == 0 ? id + "__1" : id);
          LineUpStyle style;
          style.silhouettes = M == C::mode_training;
          style.tournament = M == C::mode_tournament;
          DrawLineUp(*preview, refs, style);
          if (M != C::mode_training) {
            const double blur = pw / 80;
            auto level = GenTextA(0.96 * pw, 0.05 * stageH, Txt("level") + " " + Global::LevelString(A, M, S),
                                  Txt("font"), 0xFFFFFF, std::nullopt, true);
            DrawOutlined(*preview, *level, 0.05 * ph, 0.97 * ph - MeasureText(*level).height, blur);
            // The same rule as for the ticks: stage S is cleared once more than S + 1 stages are
            // open.
            if (Global::OpenStages(A, M) > S + 1) {
              auto cleared = GenTextA(0.96 * pw, 0.05 * stageH, Txt("cleared"), Txt("font"), 0xFF6600, std::nullopt, true);
              DrawOutlined(*preview, *cleared, pw - 0.05 * ph - MeasureText(*cleared).width, 0.03 * ph, blur);
            }
          }
          box_content_bmp = preview;
          box_content_bm = TheStage().NewBitmapNode(preview);
          box_content_bm->smoothing = true;
        }
      }
    }
  }
  if (box_content_bm && box_content_bmp) {
    if (!std::isnan(top)) box_content_bm->SetPlacement(bx + bw / 2 - box_content_bmp->Width() / 2.0, top);
    box_content_bm->visible = box_shown;
    TheStage().Add(box_content_bm);
  }
}

// Writes the caption for modes without stage buttons. It shares box_content_text with the lock
// sentence, and returning when there is no preview picture keeps it from taking over that
// sentence.
void AppShell::PreviewCaption() {
  const int A = gamemap_i, M = icon_chosen;
  if (!box_content_bm || !box_content_bmp || !box_bm || !box_bmp) return;
  if (M == -1 || icon_chosen_map != A || !WithoutButtons(M)) return;
  if (A < 0 || A >= static_cast<int>(Global::story.size()) || !Global::story[A]) return;
  const double bw = box_bmp->Width(), bh = box_bmp->Height();
  std::string text;
  if (M == C::mode_training) {
    const double left_ms =
        Global::training_date ? savevalue::LocalToEpoch(*Global::training_date) - NowEpochMs() : 0;
    // Whole seconds are left: 3725 reads 1:02:05 and 125 reads 02:05, the hours appearing only
    // from 3600 on. Without a training date the value is 0 and the other text is used.
    const long long t = static_cast<long long>(std::floor(left_ms / 1000));
    if (t <= 0) {
      text = Txt("training_descf");
    } else {
      std::string middle;
      if (t >= 3600) middle = std::to_string(t / 3600) + ":";
      middle += TwoDigits(static_cast<int>(t % 3600 / 60)) + ":" + TwoDigits(static_cast<int>(t % 60));
      text = Txt("trainingmodeleft1") + middle + Txt("trainingmodeleft2");
    }
  } else if (M == C::mode_story) {
    std::string name;
    const auto& names = Global::story[A]->storyname;
    if (names) {
      auto it = names->find(current_lang);
      if (it != names->end()) name = it->second;
    }
    text = Txt("episode") + name;
  } else {
    const StageRow* first = Global::StageRowAt(A, M, 0);
    if (!first) return;
    text = std::to_string(first->hero_count) + " vs " + std::to_string(first->lineup.size());
  }
  const double share = M == C::mode_story && current_lang == "en" ? 0.07 : M == C::mode_training ? 0.16 : 0.10;
  auto make = [&] {
    box_content_text = TheStage().NewTextNode(GenTextA(0.85 * bw, static_cast<int>(share * bh), text, Txt("font"),
                                                       0x000000, std::nullopt, true));
  };
  if (!box_content_text) {
    make();
  } else if (M == C::mode_training && box_content_text->text) {
    box_content_text->text->text = text;
    if (DisplayedWidth(*box_content_text) > 0.85 * bw) {
      RemoveBoxContentText();
      make();
    }
  }
  box_content_text->SetPlacement(box_bm->matrix.tx + bw / 2 - DisplayedWidth(*box_content_text) / 2,
                                 box_content_bm->matrix.ty + box_content_bmp->Height() + 0.02 * bh);
  box_content_text->visible = box_bm->visible;
  TheStage().Add(box_content_text);
}

// Returns true when the page has been switched to the ad question. The next asking time moves on
// only after every condition has held, so a service that is not ready does not use up the turn.
bool AppShell::MapAdOffer() {
  if (Global::act_reached <= 0 || stageW <= stageH || page != c_gamemap || !Global::intro_done) return false;
  if (PopupPending() || new_ver_showing || Global::tutorial_done < 6 || !AskAdTimePassed()) return false;
  if (!interstitialService || !interstitialService->InterstitialReady()) return false;
  SetPage(c_ask_play_interstitial);
  AddNextAskAdTime();
  video_return_page = c_gamemap;
  to_reward_card = true;
  return true;
}

void AppShell::InHouseAdAndNotices() {
  // Evaluated anew before each of the two steps: once the ad has taken the page this turns false,
  // and the notice waits until the map is free again.
  auto free = [&] { return page == c_gamemap && !PopupPending() && !new_ver_showing && intro < 1; };
  // With no date stored an ad counts as due.
  if (free() && (!Global::next_ad_date || savevalue::LocalToEpoch(*Global::next_ad_date) < NowEpochMs())) {
    if (InHouseAd::CurrentAdReady()) {
      SetPage(c_in_house_ad);
    } else if (InHouseAd::CurrentError()) {
      // A picture that failed is skipped; the next ad gets its chance later.
      Global::next_ad_date = savevalue::EpochToLocal(savevalue::NowEpoch() + kNextAdWaitMs);
      Global::SaveNextAdTime();
      InHouseAd::PrepareNextAd();
    }
  }
  if (free() && Announcement::show_i < static_cast<int>(Announcement::texts.size())) {
    announcement_return_page = c_gamemap;
    SetPage(c_announcement);
  }
}

void AppShell::FriendCodeBonus() {
  if (Global::by_code.empty() || Global::gained_3_star_by_entercode) return;
  // A pending award would be overwritten: the bonus waits for it to be shown.
  if (gethero_hero_id || !getcard_card_id.empty() || !so) return;
  // The award and the mark that it was given go together.
  StoreEvent bonus(Runtime::Stores());
  // When no three-star hero is left to give, the player gets a message and three cards instead of
  // a hero.
  if (!Global::CheckHeroLeft_star(3)) {
    AddAlert(Txt("get_all_3_star_hero_already"));
    for (int k = 0; k < 3; ++k) getcard_card_id.push_back(Global::GetACard(*so));
  } else {
    gethero_hero_id = Global::GetHeroWithStar(3, *so, true, Global::NewHeroLevel());
    gethero_reason = Txt("being_referred_bonus");
  }
  Global::GainedHeroByEnterCode();
}
