// The results page over the last frame of the match: outcome, stage, time and
// card lines, the table built one stage per frame into the box picture, then
// the level-up pop-up, the queued messages and awards, and the buttons back
// into the game setup or to the map.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "core/TextGlyph.h"
#include "data/Global.h"
#include "data/SummaryRow.h"
#include "fight/MatchScreen.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kDim = 99, kBox = 110, kOutcome = 113, kStageTitle = 114, kTimeLine = 115, kCardLine = 116;
// The name, label and cell ids are bases of ranges in ui_texts: column i takes kNames + i, row r
// takes kLabels + r, and a cell takes kCells + i * R + r. With 6 rows, column 2 and row 3 give 400
// + 15 = 415.
constexpr int kNames = 200, kLabels = 300, kCells = 400;
constexpr int kAgain = 2346, kMap = 2345;
constexpr int kLvDim = 6999, kLvBox = 7110, kLvTitle = 7113, kLvTexts = 7200, kLvOk = 7345;
// Both build counters, the table's and the level-up box's, stop here. The sixth table row appears
// at count 11, so the cap has to stay above that or the last rows would not show.
constexpr int kBuildEnd = 20;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kCellBrown = 0x9E7859;
// What the fight screen leaves on the stage: the time-limit text, the card,
// backup and log lines, the battle money labels and timer; their backdrops;
// the pause, resume, scene-skip and scene-play buttons.
constexpr int kFightTexts[] = {5432, 4320, 4319, 4321, 4310, 4311, 4312, 4313, 4314};
constexpr int kFightPictures[] = {97, 98};
constexpr int kFightButtons[] = {1, 2, 3, 4};

// A team number other than 0, 1 or 2, negative ones included, takes the default colour.
uint32_t TeamColour(int team) {
  switch (team) {
    case 0: return 0x4F9BFF;
    case 1: return 0xFF7777;
    case 2: return 0x3CAD0F;
    default: return 0xFF9D24;
  }
}

// A key without a word gives an empty string, so a line joined from several words still comes out
// when one of them is missing.
std::string Word(const std::string& key) { return Global::GetWord(key).value_or(std::string()); }

// Pads to at least two digits and does not cut longer numbers: 7 gives "07" and 123 gives "123".
std::string TwoDigits(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", v);
  return text;
}

// A text widget fitted once, on creation, to `sample` in w x h; later frames
// only change its text and place it.
DisplayNode& FittedText(AppShell& a, int id, const std::string& sample, double w, double h, uint32_t colour) {
  // Indexing makes an empty entry for a new id, which the test below then fills. The sample, size
  // and colour count in that first call alone; passing others later for the same id changes
  // nothing.
  auto& node = a.ui_texts[id];
  if (!node) {
    auto field = a.GenTextA(std::max(1.0, w), std::max(1.0, h), sample, a.Txt("font"), colour);
    // The sample served for the fitting and must not show, so each caller has to set the text
    // after this returns.
    field->text.clear();
    node = TheStage().NewTextNode(field);
  }
  TheStage().Add(node);
  return *node;
}

// Halves the displayed size, so the text has to be set before the call; otherwise the node is
// centred by the width of its old text.
void CentreAt(DisplayNode& n, double cx, double cy) {
  n.SetPlacement(cx - AppShell::DisplayedWidth(n) / 2, cy - AppShell::DisplayedHeight(n) / 2);
}

// An id without a widget is passed over. The node stays in its table, so it can be shown again
// without being rebuilt.
void Hide(std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  if (DisplayNode* n = AppShell::Widget(table, id)) n->visible = false;
}

bool StoryKind() { return Global::storyMode; }

// The row keys of the table by match kind.
std::vector<std::string> RowKeys() {
  // Battle and story matches get a sixth row for soldier kills. The number of keys matters beyond
  // the text: SummaryRun derives the portrait height, the row height and the cell ids from it.
  if (Global::battleMode || Global::storyMode) return {"level", "attack", "herokill", "soldierkill", "expgained", "status"};
  return {"level", "attack", "herokill", "expgained", "status"};
}

// A key not named here falls through to the status text, so a new key in RowKeys needs its own
// branch.
std::string CellText(const SummaryRow& row, const std::string& key) {
  if (key == "level") return SummaryText(row.lv);
  if (key == "attack") return std::to_string(row.hpattack);
  if (key == "herokill") return std::to_string(row.herokill);
  if (key == "soldierkill") return std::to_string(row.soldierkill);
  if (key == "expgained") return SummaryText(row.exp);
  return row.status;
}

// The avatar picture of a table id; soldiers show their "__1" look.
std::shared_ptr<Bitmap> Avatar(const std::string& id) {
  // "z_a" is looked up as "z_a__1", while an id that already holds "__" is left alone. If the
  // longer key is unknown, the plain id is tried next.
  const std::string key = id.rfind("z_", 0) == 0 && id.find("__") == std::string::npos ? id + "__1" : id;
  auto member = G::char_avatar.find(key);
  if (member == G::char_avatar.end()) member = G::char_avatar.find(id);
  if (member == G::char_avatar.end()) {
    // The page goes on without the picture: DrawPortrait takes the null and draws the backdrop
    // alone, in the full w by h it was given.
    trace::Write("results: no avatar for \"" + id + "\"");
    return nullptr;
  }
  return G_Assets::NewPicture(member->second);
}

// The backdrop and the avatar of one portrait, centred on cx, its top at y, h
// high and at most w wide; the backdrop takes the avatar's width. An avatar
// wider than w is drawn at that width instead, its backdrop as high as it,
// both standing on the portrait's bottom edge.
void DrawPortrait(const AppShell& a, Bitmap& target, const std::string& id, double cx, double y, double w, double h) {
  HighQualityWhile high;
  auto picture = Avatar(id);
  const bool avatar = picture && picture->Height() > 0 && picture->Width() > 0;
  if (avatar) {
    // full_w is the avatar's width at height h. A 200 x 100 picture at h = 50 would be 100 wide;
    // with w = 80 the height becomes 50 * 80 / 100 = 40 and y moves down by 10, which keeps the
    // bottom edge in place.
    const double full_w = picture->Width() * h / picture->Height();
    if (w < full_w) {
      const double narrowed_h = h * w / full_w;
      y += h - narrowed_h;
      h = narrowed_h;
    } else {
      w = full_w;
    }
  }
  if (auto cover = a.art ? a.art->Make("summary_cover") : nullptr; cover && cover->Width() > 0 && cover->Height() > 0) {
    const ArtRect b = cover->Bounds();
    Matrix m;
    // The art's own corner goes to the origin first. Scaling before that would scale the offset as
    // well and shift the backdrop away from the avatar.
    m.Translate(-b.x, -b.y);
    m.Scale(w / cover->Width(), h / cover->Height());
    m.Translate(cx - w / 2, y);
    cover->DrawInto(target, m, nullptr, BlendMode::Normal, true);
  }
  // Has to come before the scale below, which reads the picture and divides by its height.
  if (!avatar) return;
  const double s = h / picture->Height();
  Matrix m;
  m.Scale(s, s);
  m.Translate(cx - picture->Width() * s / 2, y);
  target.Draw(*picture, m, nullptr, BlendMode::Normal, nullptr, true);
}

void FillBand(Bitmap& target, double x, double y, double w, double h, uint32_t rgb) {
  // The corner is cut down and the size rounded up, so neighbouring bands may overlap by a pixel
  // but leave no gap: x = 10.6 with w = 20.3 fills 10 to 31, and the next band starts at 30. The
  // high byte makes the colour opaque.
  target.FillRect(IntRect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(w)),
                          static_cast<int>(std::ceil(h))},
                  0xFF000000 | rgb);
}


// Whether a won first-run stage leads on to the next one of its mode.
bool NextStageOffered(const AppShell& a) {
  const int act = Global::playing_act, mode = Global::playing_mode, r = Global::playing_round;
  // A stage played again leads nowhere from here, and neither does a win that has unlocked a
  // stage.
  if (a.stage_unlocked || !AppShell::IsFirstRun()) return false;
  if (mode == C::mode_training || mode == C::mode_tutorial || mode == C::mode_story) return false;
  const StageRow* next = Global::StageRowAt(act, mode, r + 1);
  if (!next) return false;
  // An unlock_mode of -1 sets no condition. Otherwise the count must be exceeded, not just
  // reached: with unlock_count 3, four open stages are needed.
  return next->unlock_mode == -1 || Global::OpenStages(act, next->unlock_mode) > next->unlock_count;
}

}  // namespace

// Runs once per frame while the page is up. The layout is worked out anew each time, but the
// portraits and bands are painted into the box picture in a single frame each and stay there; the
// texts are separate nodes placed over it.
void AppShell::SummaryRun() {
  // Kept to notice, further down, that a button has changed the page during this call.
  const PageId entered = page;
  const World* world = GamePlay::world.get();
  // Without a world the match reads as lost, with a clock of 0.
  const bool won = world && world->winTeam == 0;
  const int clock = world ? world->clock : 0;

  for (int id : kFightTexts) Hide(ui_texts, id);
  for (int id : kFightPictures) Hide(ui_bm, id);
  for (int id : kFightButtons) Hide(buttons_bm, id);
  StageBitmapPool::ClearOverlays();
  // The last frame stays without what the match drew over its characters:
  // their labels and bars would show through the page's texts and buttons.
  match_screen::HideOverheadPictures();

  ShowDimLayer(kDim);
  DisplayNode& dim = *ui_bm[kDim];
  dim.alpha = 0.3;
  dim.visible = true;
  // The layer is stretched to 105% of the stage, so rounding leaves no bare strip at the right or
  // bottom. An empty bitmap is skipped because its size is the divisor.
  if (dim.bitmap && dim.bitmap->Width() > 0 && dim.bitmap->Height() > 0) {
    dim.SetPlacement(0, 0, stageW * 1.05 / dim.bitmap->Width(), stageH * 1.05 / dim.bitmap->Height());
  }

  // Titles over the top border.
  const double border = gamemap_border_h;
  // The lower limit of 1 keeps the box picture creatable when the two borders take up the whole
  // stage height.
  const double boxW = std::floor(stageW * 0.9), boxH = std::max(1.0, stageH - 2 * border);
  const double boxX = (stageW - boxW) / 2, boxY = border;
  DisplayNode& outcome = FittedText(*this, kOutcome, Txt(won ? "wingame" : "losegame"), stageW * 0.5, TopTitleH(), kWhite);
  outcome.text->text = Txt(won ? "wingame" : "losegame");
  outcome.SetPlacement((stageW - DisplayedWidth(outcome)) / 2, TopTitleY());
  const double titleW = stageW * 0.2, titleH = border * 0.45;
  DisplayNode& title = FittedText(*this, kStageTitle, summary_title, titleW, titleH, kWhite);
  title.text->text = summary_title;
  title.SetPlacement(boxX, boxY - DisplayedHeight(title));

  std::string time;
  // The clock runs 1980 steps to a minute and 33 to a second. A clock of 4059 leaves 99 after two
  // minutes, which is 3 seconds, so it reads "02:03". A battle past its limit shows the limit
  // itself: 9900 gives "5:00".
  if (Global::battleMode && clock > Global::bt_tl) {
    time = std::to_string(Global::bt_tl / 1980) + ":00 " + Word("timesup");
  } else {
    const int minutes = clock / 1980, seconds = (clock % 1980) / 33;
    time = Txt("time_used") + (clock < 19800 ? TwoDigits(minutes) : std::to_string(minutes)) + ":" +
           ((clock % 1980) < 330 ? TwoDigits(seconds) : std::to_string(seconds));
    if (Global::battleMode) time += " / " + std::to_string(Global::bt_tl / 1980) + ":00";
  }
  // Fitted to the stage title, not to the time, so that this line and the card line come out in
  // the same type size as the title.
  DisplayNode& timeLine = FittedText(*this, kTimeLine, summary_title, titleW, titleH, kWhite);
  timeLine.text->text = time;
  const double lineH = DisplayedHeight(timeLine);
  // Two line heights above the box, which leaves the lower line free for the card even when no
  // card was used.
  timeLine.SetPlacement(boxX + boxW - DisplayedWidth(timeLine), boxY - lineH * 2);
  if (Global::gamesetup_card >= 0) {
    DisplayNode& card = FittedText(*this, kCardLine, summary_title, titleW, titleH, kWhite);
    card.text->html = true;
    card.text->text = Word("card_used0") + Word("card_used1") + Word("card_" + std::to_string(Global::gamesetup_card)) +
                      Word("card_used2");
    card.SetPlacement(boxX + boxW - DisplayedWidth(card), boxY - lineH);
  }

  // The box, and the build counter it starts.
  if (!ui_bm.count(kBox)) {
    auto picture = Bitmap::Create(static_cast<int>(boxW), static_cast<int>(boxH), true, 0);
    GenBoxBmpOnBmp(static_cast<int>(boxW), static_cast<int>(boxH), *picture);
    ui_bmp[kBox] = picture;
    ui_bm[kBox] = TheStage().NewBitmapNode(picture);
    ui_bm[kBox]->SetPlacement(boxX, boxY);
    summary_drawing = 1;
    summary_row_name.reset();
  } else if (summary_drawing < kBuildEnd) {
    ++summary_drawing;
  }
  TheStage().Add(ui_bm[kBox]);
  summary_temp_box = ui_bmp[kBox];
  if (!summary_row_name) summary_row_name = RowKeys();
  const std::vector<std::string>& keys = *summary_row_name;

  // Geometry from the columns N and rows R.
  const int N = static_cast<int>(Global::summary.size()), R = static_cast<int>(keys.size());
  summary_row = R;
  // Width of the label column, measured in table columns: 0.3 for up to 2 columns, 0.5 for 4, 0.85
  // for 6, 1 for 7 or 8, and from 9 on a twelfth more per column past the eighth, so 12 gives
  // 1.33.
  double left = N <= 2 ? 0.3 : N <= 6 ? 0.15 + (N - 2) / 4.0 * 0.7 : 1;
  if (N >= 9) left += (N - 8) / 12.0;
  summary_left_r = left;
  double avaH = boxH * (R == 6 ? 0.4 : 0.45);
  if (N > 4) avaH *= std::max(0.75, 1 - (N - 4) / 13.0 * 0.25);
  // 90% of the box is shared among the columns and the label column: a box 1000 wide with 4
  // columns gives 900 / 4.5 = 200. As left is at least 0.3, an empty summary does not divide by
  // zero.
  const double colW = boxW * 0.9 / (N + left);
  // Portraits taller than 2.6 column widths are brought halfway back to that limit, not cut to it.
  if (avaH > 2.6 * colW) avaH = (avaH + 2.6 * colW) / 2;
  summary_ava_w = static_cast<int>(colW);
  summary_ava_h = static_cast<int>(avaH);
  // Portraits and rows share 83% of the box height and start 10% down, so the table ends at about
  // 93%. The heights are cut to whole pixels, so it can end slightly higher.
  summary_row_h = static_cast<int>((boxH * 0.83 - summary_ava_h) / R);
  summary_row_top = static_cast<int>(boxH * 0.1 + summary_ava_h);
  const double W = summary_ava_w, H = summary_row_h, top = summary_row_top;
  // Gives x inside the box picture. Text nodes stand on the stage and must add boxX; columnX(0) is
  // also the right edge of the label column.
  auto columnX = [&](int i) { return boxW * 0.05 + (i + left) * W; };

  Bitmap& box = *summary_temp_box;
  // The counter passes 3 and 4 in one frame each, so portraits and bands are painted once. The
  // texts below test with >= instead, because they are placed in each later frame too.
  if (summary_drawing == 3) {
    for (int i = 0; i < N; ++i) {
      DrawPortrait(*this, box, Global::summary[i]->id, columnX(i) + W / 2, boxH * summary_ava_top_y, W * 0.92,
                   summary_ava_h);
    }
  } else if (summary_drawing == 4) {
    for (int i = 0; i < N; ++i) {
      for (int r = 0; r < R; ++r) FillBand(box, columnX(i), top + r * H, W, H, r % 2 ? 0xEEF0FF : 0xFFFFFF);
      DrawRect(box, static_cast<int>(columnX(i)), static_cast<int>(top), static_cast<int>(W), static_cast<int>(H * R),
               0x808080, 1);
    }
  }
  if (summary_drawing >= 5) {
    for (int r = 0; r < R; ++r) {
      // Fitted to one long word for the whole column, so the labels share a type size.
      DisplayNode& label = FittedText(*this, kLabels + r, Txt("soldierkill"), left * W * 0.95, H * 0.8, kBlack);
      label.text->text = Txt(keys[r]);
      label.SetPlacement(boxX + columnX(0) - DisplayedWidth(label) - W * 0.02,
                         boxY + top + (r + 0.5) * H - DisplayedHeight(label) / 2);
    }
    // Names are likewise fitted to one sample. Story names vary, so the longest word stands in,
    // judged by its bytes and not by its drawn width.
    std::string sample = Txt("teammate");
    if (StoryKind()) {
      sample.clear();
      for (const auto& row : Global::summary) {
        const std::string name = Word(row->spt_id);
        if (name.size() > sample.size()) sample = name;
      }
    }
    for (int i = 0; i < N; ++i) {
      const SummaryRow& row = *Global::summary[i];
      DisplayNode& name = FittedText(*this, kNames + i, sample, W * 0.95, H * 0.8, TeamColour(row.team));
      name.text->text = StoryKind() ? Word(row.spt_id) : row.t;
      name.SetPlacement(boxX + columnX(i) + (W - DisplayedWidth(name)) / 2, boxY + top - DisplayedHeight(name));
    }
  }
  int most = 0;
  for (const auto& row : Global::summary) most = std::max(most, row->hpattack);
  // The highest attack figure picks the sample for the number cells, with one character to spare:
  // 12345 gives "99999-". The rows then share one size instead of each number being fitted by
  // itself.
  const std::string cellSample = most > 99999 ? "999999-" : most > 9999 ? "99999-" : "9999-";
  const double cellR = N >= 15 ? 0.9 : N >= 10 ? 0.7 + (N - 10) * 0.04 : 0.7;
  // One more row joins per frame: row 0 at count 6, row 5 at count 11.
  for (int r = 0; r < R && summary_drawing >= 6 + r; ++r) {
    const bool status = keys[r] == "status";
    for (int i = 0; i < N; ++i) {
      const SummaryRow& row = *Global::summary[i];
      const std::string text = CellText(row, keys[r]);
      uint32_t colour = kCellBrown;
      if (keys[r] == "level") colour = TeamColour(row.team);
      // The status is compared as displayed text, so it must hold the same words Txt returns. A
      // loss is red, a win or a death blue, anything else brown.
      if (status) colour = text == Txt("lose") ? 0xFF0000 : (text == Txt("win") || text == Txt("die")) ? 0x0000FF : kCellBrown;
      DisplayNode& cell = FittedText(*this, kCells + i * R + r, status ? Txt("lose") : cellSample, W * cellR, H * 0.8, colour);
      cell.text->text = text;
      CentreAt(cell, boxX + columnX(i) + W / 2, boxY + top + (r + 0.5) * H);
    }
  }

  if (!PopupPending()) {
    // At least one way out is offered. A lost first run gives the replay alone, a lost repeat both
    // buttons, a won repeat the map alone, and a won first run the next stage or else the map.
    const bool again = !won || NextStageOffered(*this);
    // A first-run win that cannot lead on still needs a way out: the map.
    const bool map = !IsFirstRun() || !again;
    if (again) {
      AddDialogButton(kAgain, won ? "box_next_stage_button" : "box_orange_restart_button", 25,
                      won ? "nextstage" : "playagain");
    }
    if (map) AddDialogButton(kMap, "box_quit_button", 25, "done");
    const double y = stageH - border / 2;
    auto width = [&](int id) { return buttons_bm.count(id) ? DisplayedWidth(*buttons_bm[id]) : 0.0; };
    // The inner edges stand at 46% and 54% of the stage. On a stage 1000 wide, buttons 100 wide
    // are centred on 410 and 590.
    if (again && map) {
      buttons_x[kAgain] = stageW * 0.54 + width(kAgain) / 2;
      buttons_x[kMap] = stageW * 0.46 - width(kMap) / 2;
    } else {
      buttons_x[again ? kAgain : kMap] = stageW / 2.0;
    }
    buttons_y[kAgain] = buttons_y[kMap] = y;
    if (again) PosButton(kAgain);
    if (map) PosButton(kMap);
    if (again && CheckPressButton(kAgain, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
      playing_act = Global::playing_act;
      playing_mode = Global::playing_mode;
      if (won) {
        // The global round is raised first because the shell's copies, the background and the rule
        // parameters set below are taken from it. Heroes and card are emptied, so the new stage
        // starts with a fresh choice.
        Global::playing_round += 1;
        playing_round = icon_stage_chosen = Global::playing_round;
        SetPlayingBg();
        gamesetup_hero.clear();
        gamesetup_hero_assigned_to.clear();
        Global::gamesetup_hero.clear();
        Global::gamesetup_hero_assigned_to.clear();
        gamesetup_card = Global::gamesetup_card = -1;
      } else {
        // A replay brings back the heroes of the match just played; the card is left as it was.
        gamesetup_hero.assign(Global::gamesetup_hero.begin(), Global::gamesetup_hero.end());
        gamesetup_hero_assigned_to = Global::gamesetup_hero_assigned_to;
        playing_round = Global::playing_round;
        gamesetup_page_removed_ad = true;
        if (Global::playing_mode == C::mode_training) Training_story_restart = Global::storyChosen;
      }
      GenHeroUsedByComputerList();
      gamesetup_page = true;
      SetPage(c_gamesetup);
      // The old stage's rules are cleared before the new ones are set, with the round already
      // raised after a win.
      Global::ClearRuleParameters();
      Global::SetRuleParameters(Global::playing_act, Global::playing_mode, Global::playing_round);
    } else if (map && CheckPressButton(kMap, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
      playing_round = icon_stage_chosen;
      SetPlayingBg();
      SetPage(c_gamemap);
    }
  }

  if (page == entered) {
    // Level-ups come before the queued pop-ups, which wait until the OK button has emptied the
    // list. Neither runs once a button has changed the page.
    if (!levelUpList.empty()) {
      LevelUpRun();
    } else {
      RunPendingPopup();
    }
  }
  summary_temp_box.reset();

  // Both ways out share this teardown, which comes after the last use of the widgets in this
  // frame.
  if (page != entered) {
    ButtonsClear();
    UIClear();
    UITextClear();
    CleanUpG_bm();
    if (G::bgm_soundChannel && Runtime::Get().sound) {
      Runtime::Get().sound->SetVolume(*G::bgm_soundChannel, Global::musicVol, 0);
    }
    Global::ClearAllSptBitmapCache();
    ForceGc();
  }
}

void AppShell::LevelUpRun() {
  // Must be at least 1, since the margin and column width divide by it; SummaryRun calls this with
  // a filled list.
  const int k = static_cast<int>(levelUpList.size());
  ShowDimLayer(kLvDim);
  DisplayNode& dim = *ui_bm[kLvDim];
  dim.alpha = 0.3;
  if (dim.bitmap && dim.bitmap->Width() > 0 && dim.bitmap->Height() > 0) {
    dim.SetPlacement(0, 0, stageW * 1.05 / dim.bitmap->Width(), stageH * 1.05 / dim.bitmap->Height());
  }

  const double h = std::floor(stageH * 0.65);
  // Wider for more characters, up to 85% of the stage: h = 600 gives 630 for one and 1050 for two.
  const double w = std::floor(std::min(h * 0.7 * (k + 0.5), stageW * 0.85));
  // A missing box marks the first frame here as well, so the sound plays once per pop-up.
  if (!ui_bm.count(kLvBox)) {
    ShowFramedBox(kLvBox, static_cast<int>(w), static_cast<int>(h));
    ui_bm[kLvBox]->alpha = 0.95;
    G::PlaySfx(G::_sfx_levelup);
    levelup_drawing = 1;
  } else if (levelup_drawing < kBuildEnd) {
    ++levelup_drawing;
  }
  DisplayNode& boxNode = *ui_bm[kLvBox];
  TheStage().Add(ui_bm[kLvBox]);
  levelup_box = ui_bmp[kLvBox];
  const double x0 = boxNode.matrix.tx, y0 = boxNode.matrix.ty;

  DisplayNode& title = FittedText(*this, kLvTitle, Txt("levelup"), w * 0.6, h * 0.1, kBlack);
  title.text->text = Txt("levelup");
  CentreAt(title, x0 + w / 2, y0 + h * 0.08);

  // The side margins shrink as the list grows. One entry leaves 70% of the width as margin; with
  // two, at w = 1000, the margin is 350 in all and the centres fall at 337.5 and 662.5.
  const double margin = w * 0.7 / k, colW = (w - margin) / k, portraitH = h / 2;
  auto centre = [&](int e) { return margin / 2 + (e + 0.5) * colW; };
  if (levelup_drawing == 2) {
    for (int e = 0; e < k; ++e) {
      DrawPortrait(*this, *levelup_box, levelUpList[e].id, centre(e), h * 0.14, std::min(colW * 0.92, portraitH * 0.8),
                   portraitH);
    }
  }
  if (levelup_drawing >= 3) {
    const std::string sample = std::string("88") + TextGlyph::C_to + "888";
    for (int e = 0; e < k; ++e) {
      DisplayNode& text = FittedText(*this, kLvTexts + e, sample, colW * 0.8, h * 0.09, kBlack);
      // The widget is made in this same frame, so its text is written once; later frames just
      // centre it again.
      if (levelup_drawing == 3) text.text->text = levelUpList[e].t;
      CentreAt(text, x0 + centre(e), y0 + h * 0.14 + portraitH + h * 0.06);
    }
  }
  levelup_box.reset();

  AddDialogButton(kLvOk, "box_orange_button", 20, "ok");
  buttons_x[kLvOk] = x0 + w / 2;
  buttons_y[kLvOk] = y0 + h * 0.87;
  PosButton(kLvOk);
  if (CheckPressButton(kLvOk, false, 1.3, true, nullptr, true, G::_sfx_click, true)) {
    // The empty list is what lets SummaryRun move on to the queued pop-ups in the next frame.
    levelUpList.clear();
    ClearDialog(kLvDim);
  }
}
