// The game setup's stage panel in its top box: the stage preview with the
// computer's line-up, the stage title with the arrows to the neighbouring
// stages of the mode, and the rules text.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/LineUp.h"
#include "menus/OutlinedLabel.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "stage/Story.h"

namespace {

// Each id is a key into one widget table: kStageBox and kPreview into ui_bm, kTitle and kRules
// into ui_texts, the arrows and kCross into buttons_bm. The size of an id matters too:
// GameSetupChangeStage may clear from 250 on, which spares the box (110) and the cross (52) but
// takes the preview, title, arrows and rules.
constexpr int kCross = 52, kStageBox = 110, kNext = 1000, kPrevious = 1001, kTitle = 1200;
constexpr int kPreview = 20000, kRules = 21000;
constexpr int kSmallestRulesSize = 5;
// The widths, in stage heights, of the rules and of the title's band between
// its arrows beside the preview on a 1280 x 720 stage (the least of its two
// layouts).
constexpr double kSetupRulesShare = 0.917, kSetupTitleShare = 0.473;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kOrange = 0xFF6600;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Tournament, story and training stages stand alone: no arrows, no number.
bool SingleStageMode(int mode) {
  return mode == C::mode_tournament || mode == C::mode_story || mode == C::mode_training;
}

double Right(const DisplayNode& n) { return n.matrix.tx + AppShell::DisplayedWidth(n); }
double Bottom(const DisplayNode& n) { return n.matrix.ty + AppShell::DisplayedHeight(n); }

}  // namespace

// The order matters: the title starts at the preview's right edge, and the arrows stand at the
// title's two ends. Returns true when an arrow press has just changed the stage, which also
// cleared the widgets laid out here.
bool AppShell::GameSetupStagePanel() {
  GameSetupPreview();
  GameSetupTitle();
  return GameSetupArrows();
}

// Turns a line-up entry into the picture reference DrawLineUp gets, adding a suffix where another
// look is wanted. The "z_" test comes first, so such entries get "__1" in story mode too, where
// the others stay as they are. With "eason" among the player's heroes, the entry "eason0" becomes
// "eason0__3", though the two ids differ.
std::string AppShell::SetupLineUpLook(const std::string& entry) const {
  if (entry.size() > 2 && entry.compare(0, 2, "z_") == 0) return entry + "__1";
  if (playing_mode == C::mode_story) return entry;
  // An empty slot in gamesetup_hero counts as no match.
  auto fielded = [this](const std::string& id) {
    return std::any_of(gamesetup_hero.begin(), gamesetup_hero.end(), [&](const auto& h) { return h && *h == id; });
  };
  if (Global::FindPow(entry) && fielded(entry)) return entry + "__3";
  if (entry == "eason0" && fielded("eason")) return "eason0__3";
  if (entry == "eason" && fielded("eason0")) return "eason__3";
  if (entry == "livermore__0" && fielded("livermore")) return "livermore__4";
  return entry;
}

// Builds the preview into a single bitmap and keeps it under kPreview; later frames only make sure
// it is on the stage. It is built again once GameSetupChangeStage has cleared it. The title and
// the rules are not built until it exists.
void AppShell::GameSetupPreview() {
  const DisplayNode* box = Widget(ui_bm, kStageBox);
  if (!ui_bm.count(kPreview) && !drawing && box) {
    // The attempt spends the frame's expensive build even when it finds no snapshot.
    drawing = true;
    const StageRow* row = Global::StageRowAt(playing_act, playing_mode, playing_round);
    auto snap_at = G::bg_snapshot.find(Global::playing_bg);
    // The row's background list is only tested for being non-empty; the picture itself is looked
    // up by Global::playing_bg. A missing row, list or snapshot leaves a null picture, so no
    // preview is made in this frame.
    auto snapshot = row && row->Has(7) && !row->backgrounds.empty() && snap_at != G::bg_snapshot.end()
                        ? G_Assets::NewPicture(snap_at->second)
                        : nullptr;
    if (snapshot && snapshot->Width() > 0 && snapshot->Height() > 0) {
      HighQualityWhile high;
      const double H = stageH;
      // Takes off 0.04 of the stage height above and as much below, matching the placement further
      // down. A box 300 high on a 720 stage gives ceil(300 - 57.6) = 243.
      const int ph = static_cast<int>(std::ceil(box->bitmap->Height() - 0.08 * H));
      const int pw = SetupPreviewWidth(snapshot->Width() * (ph / double(snapshot->Height())));
      auto preview = Bitmap::Create(pw, ph, true, 0);
      // Across the preview's width; a preview narrowed for its texts takes the
      // snapshot at its own height and shows the snapshot's middle.
      const double s = std::max(pw / double(snapshot->Width()), ph / double(snapshot->Height()));
      // Not negative, since the scale is at least the one that fills the height. A 1000 x 500
      // snapshot on a 600 x 243 preview is scaled by 0.6 to a height of 300, so 57 are cut away.
      const double overflow = snapshot->Height() * s - ph;
      Matrix at;
      at.Scale(s, s);
      // Sideways the picture is centred, a shift of zero when the width set the scale. Of the
      // surplus height a tenth goes at the top, half in act 4: of 57, that is 5.7 or 28.5.
      at.Translate(-(snapshot->Width() * s - pw) / 2, -overflow * (playing_act == 4 ? 0.5 : 0.1));
      preview->Draw(*snapshot, at, nullptr, BlendMode::Normal, nullptr, true);
      if (row->Has(5) && !row->lineup.empty()) {
        std::vector<std::string> refs;
        for (const auto& entry : row->lineup) refs.push_back(SetupLineUpLook(entry));
        LineUpStyle style;
        style.lowest_share = 0.56;
        style.silhouettes = playing_mode == C::mode_training;
        style.tournament = playing_mode == C::mode_tournament;
        // Drawn over the snapshot and before the labels, so that the labels stay on top of the
        // figures.
        DrawLineUp(*preview, refs, style);
      }
      const std::string font = Txt("font");
      const int act = playing_act, mode = playing_mode, stage = playing_round;
      std::shared_ptr<TextField> level, cleared;
      if (mode != C::mode_tutorial && mode != C::mode_training) {
        level = GenTextA(0.96 * pw, 0.05 * H, Txt("level") + " " + Global::LevelString(act, mode, stage), font, kWhite);
      }
      // A stage counts as cleared when the one after it is open: at stage 0, two open stages show
      // the mark and one does not.
      if (Global::OpenStages(act, mode) > stage + 1 && mode != C::mode_training) {
        cleared = GenTextA(0.96 * pw, 0.05 * H, Txt("cleared"), font, kOrange);
      }
      // An absent label measures zero, which lets the placements below do without further tests.
      const TextMetrics ml = level ? MeasureText(*level) : TextMetrics{}, mc = cleared ? MeasureText(*cleared) : TextMetrics{};
      if (level) DrawOutlinedLabel(*preview, *level, 0.05 * ph, 0.97 * ph - ml.height);
      // The texts hold lesson titles from lesson 1 on: stage 0 has none.
      if (mode == C::mode_tutorial && stage > 0) {
        if (auto title = LangText("tutorial_" + std::to_string(stage))) {
          auto lesson = GenTextA(0.96 * pw, 0.06 * H, *title, font, kWhite);
          DrawOutlinedLabel(*preview, *lesson, 0.05 * ph, 0.03 * ph);
        }
      }
      if (cleared) {
        // Both end the bottom line; on a preview too narrow for them and a
        // gap between, the mark stands on the level instead of over it.
        const double left = pw - 0.05 * ph - mc.width;
        // With a preview 400 x 243, a level 200 wide and a mark 190 wide, the mark would start at
        // 197.85, but level and margins reach 224.3, so the mark moves up by the level's height.
        const bool meet = level && 0.05 * ph + ml.width + 0.05 * ph > left;
        DrawOutlinedLabel(*preview, *cleared, left, 0.97 * ph - (meet ? ml.height : 0) - mc.height);
      }
      ui_bmp[kPreview] = preview;
      ui_bm[kPreview] = TheStage().NewBitmapNode(preview);
      ui_bm[kPreview]->SetPlacement(0.05 * H, 0.04 * H);
    }
  }
  if (ui_bm.count(kPreview)) AddChildIfNotContains(ui_bm[kPreview]);
}

// Gives the preview's width in whole pixels from the snapshot's width at the preview's height. On
// 1280 x 720 with a border of 20 the texts need 660.24, leaving 540, so a snapshot 400 wide gets
// its full 520. On 960 x 720 only 220 remain and the preview shrinks to that, still above the
// fifth of 192.
int AppShell::SetupPreviewWidth(double snapshot_w) const {
  const double W = stageW, H = stageH, b = gamemap_border_h;
  const int wide = std::max(static_cast<int>(std::floor(snapshot_w * 1.3)), static_cast<int>(std::floor(0.27 * W)));
  // The title's band and the rules keep at least the width, in stage heights,
  // that a 1280 x 720 stage leaves them, and so the size they have there: on
  // a narrower stage the preview gives up what they lack, down to a fifth of
  // the stage's width.
  const double texts = std::max(kSetupRulesShare * H, kSetupTitleShare * H + 4 * b);
  // The 0.11 is the preview's left margin of 0.05, the gap of 0.03 before the texts and the right
  // margin of 0.03, as used by GameSetupPreview, GameSetupTitle and GameSetupRulesText. A change
  // to one of those margins has to be carried over here.
  const int narrowed = static_cast<int>(std::floor(W - 0.11 * H - texts));
  return std::min(wide, std::max(narrowed, static_cast<int>(std::floor(0.2 * W))));
}

void AppShell::GameSetupTitle() {
  const DisplayNode* box = Widget(ui_bm, kStageBox);
  const DisplayNode* preview = Widget(ui_bm, kPreview);
  if (!ui_texts.count(kTitle) && !drawing && box && preview) {
    const double H = stageH, b = gamemap_border_h;
    const int act = playing_act, mode = playing_mode;
    std::string title;
    if (mode == C::mode_story) {
      title = Txt("episode");
      // An act outside the story list, an empty entry or a language without a name leaves just the
      // word for the episode.
      if (act >= 0 && act < static_cast<int>(Global::story.size()) && Global::story[act] && Global::story[act]->storyname) {
        const auto& names = *Global::story[act]->storyname;
        if (auto it = names.find(current_lang); it != names.end()) title += it->second;
      }
    } else {
      title = Txt("playingmode" + std::to_string(mode));
      if (!SingleStageMode(mode)) title += ". " + std::to_string(playing_round + 1);
    }
    // Keeps two borders free at each end where arrows stand beside the title, one where there are
    // none. The 4 * b in SetupPreviewWidth counts these same four borders.
    const double k = SingleStageMode(mode) ? 1 : 2;
    const double x0 = Right(*preview) + 0.03 * H + k * b, x1 = box->bitmap->Width() - 0.03 * H - k * b;
    ShowUIText(kTitle, title, kBlack, x0, 0.03 * H, std::max(1.0, x1 - x0), 0.35 * box->bitmap->Height() - 0.03 * H, "c");
  }
  if (ui_texts.count(kTitle)) AddChildIfNotContains(ui_texts[kTitle]);
}

// Lays out both arrows every frame and handles their presses. Returns true only after a stage
// change.
bool AppShell::GameSetupArrows() {
  const int act = playing_act, mode = playing_mode, stage = playing_round;
  const DisplayNode* title = Widget(ui_texts, kTitle);
  if (SingleStageMode(mode) || !title) return false;
  if (!drawing) {
    // The arrow's height as a percentage of the stage height: a title 54 high on a 720 stage gives
    // 0.8 * 54 * 100 / 720 = 6.
    const double height = 0.8 * DisplayedHeight(*title) * 100 / stageH;
    if (!buttons_bm.count(kNext)) AddButton(kNext, "stage_arrow", 100, height);
    if (!buttons_bm.count(kPrevious)) AddButton(kPrevious, "stage_arrow2", 100, height);
  }
  const StageRow* next = Global::StageRowAt(act, mode, stage + 1);
  // The next stage must be open and exist in this mode, and have a row. That row may also ask for
  // progress in another mode: an unlock_count of 5 needs at least 6 open stages there, while an
  // unlock_mode of -1 asks for nothing.
  const bool next_open = stage + 1 < Global::OpenStages(act, mode) && stage + 1 < Global::StageCount(act, mode) && next &&
                         (next->unlock_mode == -1 || Global::OpenStages(act, next->unlock_mode) > next->unlock_count);
  const double b = gamemap_border_h, y = title->matrix.ty + 0.47 * DisplayedHeight(*title);
  struct Arrow {
    int id;
    double x;
    bool enabled;
    int step;
  };
  const Arrow arrows[] = {{kNext, Right(*title) + 0.5 * b, next_open, 1},
                          {kPrevious, title->matrix.tx - 0.5 * b, stage > 0, -1}};
  for (const Arrow& a : arrows) {
    DisplayNode* arrow = Widget(buttons_bm, a.id);
    if (!arrow) continue;
    buttons_x[a.id] = a.x;
    buttons_y[a.id] = y;
    PosButton(a.id);
    AddChildIfNotContains(buttons_bm[a.id]);
    // During the intro the arrows are placed but invisible, and take no press.
    if (intro > 0) {
      arrow->alpha = 0;
      continue;
    }
    if (!a.enabled) {
      arrow->alpha = 0.2;
      continue;
    }
    // Brings back an arrow left at 0 by the intro or at 0.2 while disabled; higher values are left
    // alone.
    if (arrow->alpha < 0.3) arrow->alpha = 1;
    if (page == c_gamesetup && CheckPressButton(a.id, false, 3, true, nullptr, true, G::_sfx_click2, true)) {
      GameSetupChangeStage(a.step);
      // Leave at once: the change has cleared the title and the arrows, so the pointers held here
      // must not be used again.
      return true;
    }
  }
  return false;
}

// Moves to the neighbouring stage and drops all that was chosen or built for the old one. The step
// is not checked against the stage range here; GameSetupArrows does that before calling.
void AppShell::GameSetupChangeStage(int step) {
  playing_round += step;
  icon_stage_chosen = playing_round;
  SetPlayingBg();
  // The shell and Global each keep a copy of the stage and of the hero choice, so both are brought
  // up to date together.
  Global::playing_act = playing_act;
  Global::playing_mode = playing_mode;
  Global::playing_round = playing_round;
  // The old stage's parameters are cleared before the new stage's are set.
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
  gamesetup_hero.clear();
  gamesetup_hero_assigned_to.clear();
  Global::gamesetup_hero.clear();
  Global::gamesetup_hero_assigned_to.clear();
  gamesetup_card = Global::gamesetup_card = -1;
  ClearGameMap();
  // With a slot empty the layout stays: the boxes, the headings, the card hint and the cross.
  const int from = gamesetup_all_hero_chosen ? 0 : 250;
  // The starting id was taken from gamesetup_all_hero_chosen before that flag is reset below. With
  // all heroes chosen it is 0, and the whole page goes and is entered afresh through SetPage.
  ButtonsClear(from);
  UIClear(from);
  UITextClear(from);
  GenHeroUsedByComputerList();
  if (gamesetup_all_hero_chosen) {
    gamesetup_page_removed_ad = false;
    gamesetup_all_hero_chosen = false;
    SetPage(c_gamesetup);
  }
}

// Builds the rules once, below the title and right of the preview, so it waits for both. The
// largest size that fits among those tried is kept.
void AppShell::GameSetupRulesText() {
  const DisplayNode* box = Widget(ui_bm, kStageBox);
  const DisplayNode* preview = Widget(ui_bm, kPreview);
  const DisplayNode* title = Widget(ui_texts, kTitle);
  if (!ui_texts.count(kRules) && !drawing && box && preview && title && title->text) {
    const double H = stageH, bw = box->bitmap->Width(), bh = box->bitmap->Height();
    std::string text;
    if (playing_mode == C::mode_tutorial) {
      // Lesson 0 has no text, so its field stays empty but is still made, which stops further
      // attempts.
      if (playing_round > 0) text = LangText("tutorial_" + std::to_string(playing_round)).value_or("");
    } else {
      text = GenRulesText();
    }
    auto field = std::make_shared<TextField>();
    field->word_wrap = true;
    field->auto_size = true;
    field->multiline = true;
    field->font = Txt("font");
    field->color = kBlack;
    field->text = text;
    const double left = Right(*preview) + 0.03 * H;
    field->width = std::max(1.0, bw - 0.06 * H - Right(*preview));
    double top = Bottom(*title);
    // The rules start below whichever reaches lower, the title or the cross.
    if (const DisplayNode* cross = Widget(buttons_bm, kCross)) top = std::max(top, Bottom(*cross));
    const double start = std::ceil(0.75 * title->text->size);
    field->size = start;
    // The first step down is 3, the later ones 2: a title of size 32 starts the rules at 24, then
    // 21, 19 and so on. At size 5 the loop ends even if the text is still too high.
    for (bool first = true; MeasureText(*field).height > bh - 0.04 * H - top && field->size > kSmallestRulesSize;
         first = false) {
      field->size = std::max<double>(kSmallestRulesSize, first ? start - 3 : field->size - 2);
    }
    const double th = MeasureText(*field).height;
    auto node = TheStage().NewTextNode(field);
    // A sixth of the height left over goes above the text: with 60 to spare it starts 10 below the
    // top.
    node->SetPlacement(left, top + (bh - 0.02 * H - top - th) / 6);
    ui_texts[kRules] = node;
    drawing = true;
  }
  if (ui_texts.count(kRules)) AddChildIfNotContains(ui_texts[kRules]);
}
