// The game map: the hub between matches. One call of GameMapRun is one
// display frame of the page; every frame builds what is missing, places it,
// tests the touches and acts, and the frame that leaves tears it down.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "core/Workers.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

// Keeps the map's pages, bars, texts and popups in step through one fixed order of calls in
// GameMapRun. Builders set drawing when they make something new, and such a frame ends before
// dragging, the box texts and the popups are handled. The strip's place is the sum of the page
// index, the finger's drag and a glide offset that shrinks to zero; StripPosition computes it
// before anything is placed, and DragAndGlide changes its parts for the next frame. The fields
// ending in 0 hold the previous frame's choice and are refreshed only at the end, so that the
// steps between can see a change.
constexpr int kActPages = 8;
constexpr int kLastPage = kActPages - 1;
constexpr int kNextArrow = 1000;
constexpr int kPrevArrow = 1001;
constexpr int kClosingText = 9876;
// Fifteen minutes, in milliseconds as NowEpochMs counts them.
constexpr double kUpdateAskAgainMs = 900 * 1000.0;
constexpr int64_t kTouchTimeoutMs = 1000;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

void Drop(AppShell& app, std::shared_ptr<DisplayNode>& node) { node = app.RemoveAndNullBitmap(node); }

// Leaves the list empty, not full of nulls. ActPictures and MakeIconPictures go by the size of
// such lists when they decide what to build again.
void DropAll(AppShell& app, std::vector<std::shared_ptr<DisplayNode>>& nodes) {
  for (auto& node : nodes) Drop(app, node);
  nodes.clear();
}

// Pages shown over the map that come back to it without a rebuild.
bool ShownOverMap(PageId p) {
  // Going to a page that is not listed here makes GameMapRun call LeaveGameMap at the end of the
  // frame.
  return p == AppShell::c_gamemap || p == AppShell::c_wait_playing_interstitial || p == AppShell::c_in_house_ad ||
         p == AppShell::c_announcement;
}

// The training wait and the update prompt share this clock, so both follow Global::now_date when
// it is set and the device's time otherwise.
double NowEpochMs() {
  return Global::now_date ? savevalue::LocalToEpoch(*Global::now_date) : savevalue::NowEpoch();
}

// Touch positions as the log writes numbers: whole ones without a fraction.
std::string Num(double v) {
  // The bound keeps the cast within the range of long long; larger values, infinities and NaN go
  // to %g, which writes six significant digits, so 12.3456789 becomes 12.3457.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

int64_t ClockMs() { return Runtime::Get().clock ? Runtime::Get().clock->Milliseconds() : 0; }

}  // namespace

// While this holds, the jump to the last act, the arrows, the drag and the icon taps are all held
// back. A running intro counts as a popup, which is why StageBoxTexts makes its own exception for
// one intro step.
bool AppShell::MapPopupPending() const { return PopupPending() || intro > 0 || new_ver_showing; }

bool AppShell::TrainingWaiting() {
  if (!Global::training_date) return false;
  // Rounding down means that a remainder under one second counts as over: 1500 ms left gives 1 and
  // still waits, 900 ms gives 0 and does not.
  const double seconds = std::floor((savevalue::LocalToEpoch(*Global::training_date) - NowEpochMs()) / 1000);
  return seconds > 0;
}

// The icon fields and the playing fields must name the same stage, so they are set together here.
// The stage may be -1 for a mode with nothing open. SetPlayingBg comes last, once the new choice
// is in place.
void AppShell::ChooseOnMap(int act, int mode, int stage) {
  icon_chosen_map = act;
  icon_chosen = mode;
  icon_stage_chosen = stage;
  playing_act = act;
  playing_mode = mode;
  playing_round = stage;
  SetPlayingBg();
}

void AppShell::GameMapRun() {
  drawing = false;
  QueueEarnedHero();
  MapUpdatePrompt();
  gamesetup_page = false;
  if (IsFirstRun()) {
    FirstRunSkip();
    return;
  }
  // Leaves before anything is built or placed in this frame.
  if (Global::saved_hold) {
    SetPage(c_saved_hold_page_refresh);
    LeaveGameMap();
    return;
  }
  Display* display = Runtime::Get().display;
  // A rate within one of the target is left alone: for a target of 60, 59.5 stays and 58 is
  // raised.
  if (display && display->FrameRate() < uiFrameRate - 1) display->SetFrameRate(uiFrameRate);
  JumpToLastAct();
  if (!Global::intro_done && intro == 0) intro = 1;
  TrainingWaitMessage();
  ActPictures();
  // A negative gamemap_w means that the layout is not made yet. MapLayout divides by the picture
  // size that ActPictures stores, so it has to come after it.
  if (gamemap_w < 0 && !map_bm.empty() && map_bm[0]) MapLayout();
  StripPosition();
  PreselectStoredChoice();
  // The intro plays on the first act's first mission stage; whatever else was chosen or scrolled
  // to is put back before the pages are placed.
  if (intro > 0 && (gamemap_i != 0 || icon_chosen_map != 0 || icon_chosen != C::mode_mission ||
                    icon_stage_chosen != 0)) {
    gamemap_i = 0;
    ChooseOnMap(0, C::mode_mission, 0);
  }
  PlaceActPages();
  for (auto& bar : gamemap_border_bm)
    if (bar) TheStage().Add(bar);
  DrawTopBar();
  ClosingPageText();
  StageBoxFrame();
  BottomRow();
  // A frame that built something stops here, with only the intro still run. The previous-frame
  // fields are not refreshed, so a change of choice is still seen by the next full frame.
  if (drawing) {
    if (intro >= 1) IntroRun();
    return;
  }
  DragAndGlide();
  // The icons are made on the first frame that had nothing else to build. ActIcons ran earlier in
  // the frame and returned without them, so they appear one frame later.
  if (icon_bmps.empty() || icon_text_bmps.empty()) MakeIconPictures();
  StageBoxTexts();
  StageButtons();
  StagePreview();
  PreviewCaption();
  if (MapAdOffer()) return;
  MapPopups();
  InHouseAdAndNotices();
  // These copies must follow StageBoxTexts, which compares them with the current choice. Copied
  // earlier, they would always match, and the title and description would keep the old mode's
  // text.
  icon_chosen0 = icon_chosen;
  icon_chosen_map0 = icon_chosen_map;
  gamemap_i0 = gamemap_i;
  icon_stage_chosen0 = icon_stage_chosen;
  if (!ShownOverMap(page)) LeaveGameMap();
  released = false;
}

// Hands over one hero at a time and does nothing while one is still being shown. MapPopups calls
// it again when that one is closed, so several earned heroes appear one after another.
void AppShell::QueueEarnedHero() {
  if (gethero_hero_id || Global::earnedHero.empty()) return;
  gethero_hero_id = Global::earnedHero.front();
  gethero_reason.clear();
  Global::earnedHero.erase(Global::earnedHero.begin());
}

void AppShell::MapUpdatePrompt() {
  if (MapPopupPending() || Global::this_ver >= Global::get_ver || !Global::intro_done) return;
  const double now = NowEpochMs();
  // NaN stands for no time set yet and lets the prompt through; otherwise the stored time must
  // have passed.
  if (!(now > next_ask_update_time) && !std::isnan(next_ask_update_time)) return;
  // The time is cut to the whole second before the wait is added: 1000500 ms gives 1000000 +
  // 900000 = 1900000.
  next_ask_update_time = std::floor(now / 1000) * 1000 + kUpdateAskAgainMs;
  new_ver_showing = true;
}

// Sends the player straight to the setup of the newest open duel stage of the first act. Three
// open stages give stage 2; none open gives stage 0, as max keeps the index from being -1.
void AppShell::FirstRunSkip() {
  const int open = Global::OpenStages(0, C::mode_duel);
  gamemap_i = 0;
  ChooseOnMap(0, C::mode_duel, std::max(0, open - 1));
  Global::playing_act = playing_act;
  Global::playing_mode = playing_mode;
  Global::playing_round = playing_round;
  GenHeroUsedByComputerList();
  gamesetup_page = true;
  SetPage(c_gamesetup);
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
  // With fewer than two duel stages open, the hero and its slot 0 are filled in, in both the
  // page's fields and the Global copies, which have to agree.
  if (open < 2) {
    Global::gamesetup_card = -1;
    gamesetup_card = -1;
    Global::gamesetup_hero = {"lucas"};
    gamesetup_hero = {std::string("lucas")};
    Global::gamesetup_hero_assigned_to = {{"lucas", 0}};
    gamesetup_hero_assigned_to = {{"lucas", 0}};
    SetPage(c_gamesetup);
  }
}

// The request stays set while a popup is pending and is carried out on the first frame without
// one.
void AppShell::JumpToLastAct() {
  if (!toLastAct || MapPopupPending()) return;
  const int target = std::min(Global::act_reached, gamemap_max_act_no - 2);
  if (gamemap_i != target) {
    // Moving the index alone would make the strip jump. The offset cancels the move and then
    // glides to zero: from page 1 to page 3 at a width of 1000, -3000 + 2000 is still -1000, where
    // the strip stood. Before the layout exists there is nothing to glide.
    gamemap_draged_x = gamemap_w > 0 ? (target - gamemap_i) * gamemap_w : 0;
    gamemap_i = target;
    RemoveActText();
    ChooseOnMap(target, C::mode_training, 0);
  }
  toLastAct = false;
}

// Remembers that the wait was seen, so the message comes once, when the wait ends. JumpToLastAct
// has already run in this frame, so the jump asked for here happens on a later one.
void AppShell::TrainingWaitMessage() {
  if (TrainingWaiting()) {
    training_was_locked = true;
  } else if (training_was_locked && !MapPopupPending()) {
    AddAlert(Txt("trainingunlocked"));
    training_was_locked = false;
    toLastAct = true;
  }
}

// Looks for each missing page's picture in the kept list, then in the preload's ticket, then in
// the file itself, and at last makes a plain one. Pages that already have a node cost only the
// check for modes to open.
void AppShell::ActPictures() {
  if (map_bm.size() != kActPages) map_bm.resize(kActPages);
  auto& kept = gamemap.act_pictures;
  if (kept.size() != kActPages) kept.resize(kActPages);
  auto& ahead = gamemap.act_pictures_ahead;
  for (int i = 0; i < kActPages; ++i) {
    if (!map_bm[i]) {
      std::shared_ptr<Bitmap> picture = kept[i];
      std::optional<DecodedPicture> decoded;
      // Waits for the job if it is still running. An empty result falls through to loading the
      // file here.
      if (!picture && i < static_cast<int>(ahead.size())) decoded = Workers::Queue().Wait(ahead[i]);
      if (decoded) {
        picture = kept[i] = decoded->picture;
        // A job that ran but failed only has its error logged; the file is not loaded a second
        // time in this frame.
        if (!picture) trace::Write(decoded->error);
      } else if (!picture && i < static_cast<int>(map_pics.size())) {
        picture = kept[i] = G_Assets::NewPicture(map_pics[i]);
      }
      if (!picture) {
        // A missing picture leaves a dark page rather than a map that never finishes.
        const int w = gamemap_w0 > 0 ? static_cast<int>(gamemap_w0) : 960;
        const int h = gamemap_h0 > 0 ? static_cast<int>(gamemap_h0) : 540;
        // Not stored in the kept list, so a later visit looks for the real picture again.
        picture = Bitmap::Create(w, h, false, 0xFF102030);
      }
      // Read before the pointer is moved into the node. The last page built sets the size that the
      // layout uses for all pages.
      gamemap_w0 = picture->Width();
      gamemap_h0 = picture->Height();
      map_bm[i] = TheStage().NewBitmapNode(std::move(picture));
      map_bm[i]->smoothing = true;
      TheStage().Add(map_bm[i]);
      drawing = true;
    }
    OpenUnconditionedModes(i);
  }
}

// Starts a decoding job for each act picture that is neither kept nor already on its way, so it
// can be called repeatedly.
void AppShell::GameMapPreload() {
  const auto& kept = gamemap.act_pictures;
  auto& ahead = gamemap.act_pictures_ahead;
  if (ahead.size() != kActPages) ahead.resize(kActPages);
  for (int i = 0; i < kActPages && i < static_cast<int>(map_pics.size()); ++i) {
    if ((i < static_cast<int>(kept.size()) && kept[i]) || ahead[i].Pending()) continue;
    // The file is read here, so that the job needs nothing of the platform;
    // one that cannot be read is left to the map's frame, which says why.
    std::vector<uint8_t> bytes;
    std::string error;
    if (!G_Assets::ReadPictureFile(map_pics[i], &bytes, &error)) continue;
    // The job owns its copy of the name and the file's bytes, since it may run after this loop has
    // moved on. An error travels back in the result and is logged by ActPictures.
    ahead[i] = Workers::Queue().Submit([name = map_pics[i], bytes = std::move(bytes)] {
      DecodedPicture d;
      d.picture = G_Assets::DecodePictureFile(name, bytes, &d.error);
      return d;
    });
  }
}

void AppShell::MapLayout() {
  gamemap_border_h = std::ceil(stageH * gamemap_border_h_r);
  // At least one pixel high, as the bitmap needs a height and the lower bar's scale divides by it.
  const int bh = std::max(1, static_cast<int>(gamemap_border_h));
  gamemap.gamemap_border_bmp = Bitmap::Create(stageW, bh, false, 0xFF000000);
  DropAll(*this, gamemap_border_bm);
  // The bottom bar reaches down to the stage's edge: while no banner covers the
  // strip under it, the strip stays as black as the bar.
  const double under = TheStage().Height() - (stageH - gamemap_border_h);
  for (int k = 0; k < 2; ++k) {
    auto bar = TheStage().NewBitmapNode(gamemap.gamemap_border_bmp);
    // The upper bar is drawn at its own size and the lower one is stretched. With a stage 600
    // high, stageH 540 and a bar of 54, it covers 600 - 486 = 114, a scale of about 2.1.
    bar->SetPlacement(0, k == 0 ? 0 : stageH - gamemap_border_h, 1, k == 0 ? 1 : under / bh);
    TheStage().Add(bar);
    gamemap_border_bm.push_back(std::move(bar));
  }
  // The picture fills 7.8 eighths of the height, unless that leaves it narrower than the stage. A
  // 1300 by 650 picture on a 1200 by 600 stage starts at 0.9, only 1170 wide, so the scale becomes
  // 1200 / 1300, about 0.923.
  gamemap_r = stageH * 7.8 / 8 / gamemap_h0;
  if (gamemap_w0 * gamemap_r < stageW) gamemap_r = stageW / gamemap_w0;
  // Pages are set closer than their pictures are wide, so neighbours overlap by 50 parts in 1300.
  // Setting this also marks the layout as done for GameMapRun.
  gamemap_w = gamemap_w0 * 1250 / 1300 * gamemap_r;
  gamemap_h = gamemap_h0 * gamemap_r;
}

void AppShell::StripPosition() {
  if (gamemap_w < 0) return;
  gamemap_x = -gamemap_i * gamemap_w;
  // Centres a page that is wider than the stage; a narrower one starts at the left edge.
  const double c = gamemap_w > stageW ? stageW / 2.0 - gamemap_w / 2 : 0;
  const double L = gamemap_x + gamemap_drag_x + gamemap_draged_x + c;
  // At this limit the last page's right edge, by page spacing, meets the stage's right edge. With
  // pages of 1100 on a stage of 1000, the strip moves between 0 and -7800.
  const double lowest = -(kActPages - 1) * gamemap_w - (gamemap_w - stageW);
  const double held = std::clamp(L, lowest, 0.0);
  // A glide stops at an end of the strip instead of pushing past it.
  if (held != L && gamemap_drag_x == 0) gamemap_draged_x = held - gamemap_x - gamemap_drag_x - c;
  gamemap.strip_left = held;
  gamemap.strip_c = c;
}

// Acts only while nothing is chosen and a mode is stored, and only if the stored stage is open. An
// open count of n means that stages 0 to n - 1 can be chosen.
void AppShell::PreselectStoredChoice() {
  if (icon_chosen != -1 || Global::mode_to_choose == -1) return;
  const int act = Global::act_reached, mode = Global::mode_to_choose;
  const int open = Global::OpenStages(act, mode);
  if (open - 1 < Global::stage_to_choose) return;
  // The newest open stage, lowered to the last one once every stage is
  // cleared, as a tap on the mode's icon chooses it.
  ChooseOnMap(act, mode, std::min(open - 1, Global::StageCount(act, mode) - 1));
}

void AppShell::PlaceActPages() {
  // Hidden first on every frame; ActIcons shows it again if the icon it belongs to is on the
  // stage.
  if (Widget(ui_bm, GameMapState::kMarkerId)) ui_bm[GameMapState::kMarkerId]->visible = false;
  if (gamemap_w < 0) return;
  const double L = gamemap.strip_left;
  for (int i = 0; i < kActPages && i < static_cast<int>(map_bm.size()); ++i) {
    DisplayNode* page_bm = map_bm[i].get();
    if (!page_bm) continue;
    const double x = L + i * gamemap_w;
    // The picture's real width is used, not the page spacing, as the overlapping part may still be
    // on the stage.
    const double w = page_bm->bitmap ? page_bm->bitmap->Width() * gamemap_r : gamemap_w;
    page_bm->SetPlacement(x, stageH / 2.0 - gamemap_h / 2, gamemap_r, gamemap_r);
    if (x < -w || x > stageW) {
      page_bm->visible = false;
      HideActIcons(i);
      continue;
    }
    page_bm->visible = true;
    TheStage().Add(map_bm[i]);
    // This also tests the taps, so a mode tapped now is already the chosen one when the box texts
    // are made later in the frame.
    ActIcons(i);
  }
}

void AppShell::ClosingPageText() {
  // Called before ui_texts is read below, because the entry is dereferenced without a test.
  ShowUIText(kClosingText, Txt("act8_msg"), 0xFFFFFF, 0, 0, stageW * 0.9, stageH * 0.26, "c");
  DisplayNode& text = *ui_texts[kClosingText];
  const bool shown = map_bm.size() > kLastPage && map_bm[kLastPage] && gamemap_w > 0;
  text.visible = shown;
  if (!shown) return;
  // The text takes its place from the last page's matrix, so PlaceActPages must have run first.
  // That page is placed even when hidden, which carries the text off the stage with it.
  const DisplayNode& last = *map_bm[kLastPage];
  const double page_w = last.bitmap ? last.bitmap->Width() * gamemap_r : gamemap_w;
  text.matrix.tx = last.matrix.tx + page_w / 2 - DisplayedWidth(text) / 2;
  text.matrix.ty = stageH / 2.0 - DisplayedHeight(text) / 2;
}

void AppShell::BottomRow() {
  if (gamemap_w < 0) return;
  // Page dots, one picture per act.
  if (act_dots_bmps.empty()) {
    auto clip = art ? art->Make("page_dots") : nullptr;
    if (clip) {
      const ArtRect b = GetMCbounds(*clip);
      const double s = b.height > 0 ? 0.14 * gamemap_border_h / b.height : 1;
      Matrix m;
      m.Translate(-b.x, -b.y);
      m.Scale(s, s);
      // Holds the high quality setting until the end of this block, so it covers the drawing of
      // the dots.
      std::optional<HighQualityWhile> high;
      if (gm_q) high.emplace();
      act_dots_bmps = GetMCbmps(*clip, "bounds", m, static_cast<int>(std::ceil(b.width * s)),
                                static_cast<int>(std::ceil(b.height * s)), nullptr, -1);
    }
  }
  if (!act_dots_bmps.empty()) {
    if (!act_dots_bm) act_dots_bm = TheStage().NewBitmapNode();
    // Pages past the last act or the last picture share the final look: page 7 with act_max 6 and
    // seven pictures shows picture 6. The max below covers a negative result.
    const int shown = std::min({gamemap_i, Global::act_max, static_cast<int>(act_dots_bmps.size()) - 1});
    act_dots_bm->bitmap = act_dots_bmps[std::max(0, shown)];
    act_dots_bm->SetPlacement(stageW / 2.0 - act_dots_bm->bitmap->Width() / 2.0, stageH - 0.24 * gamemap_border_h);
    TheStage().Add(act_dots_bm);
  }
  // The act title.
  if (!act_text) {
    // RemoveActText empties act_text at every page change, and the title of the new page is made
    // here.
    auto field = GenTextA(stageW * 0.4, gamemap_border_h_r * 0.66 * stageH, Txt("act" + std::to_string(gamemap_i + 1)),
                          Txt("font"), 0xFFFFFF, std::nullopt, true);
    act_text = TheStage().NewTextNode(field);
  }
  const double title_w = DisplayedWidth(*act_text), title_h = DisplayedHeight(*act_text);
  act_text->SetPlacement(stageW / 2.0 - title_w / 2, stageH - 0.62 * gamemap_border_h - title_h / 2);
  TheStage().Add(act_text);
  const double title_x = act_text->matrix.tx, title_y = act_text->matrix.ty;
  // The two arrows.
  const bool pending = MapPopupPending();
  for (const int id : {kNextArrow, kPrevArrow}) {
    const bool next = id == kNextArrow;
    AddButton(id, next ? "act_arrow" : "act_arrow2", 100, 0.8 * title_h / stageH * 100);
    if (!Widget(buttons_bm, id)) continue;
    // An arrow stands a fifth of the stage's height from the centre, or further out for a long
    // title. On a 1000 by 500 stage a title 300 wide starts at 350, so the next arrow goes to
    // max(600, 680) = 680 and the other to min(400, 320) = 320.
    buttons_x[id] = next ? std::max(stageW / 2.0 + stageH / 5.0, title_x + title_w * 1.1)
                         : std::min(stageW / 2.0 - stageH / 5.0, title_x - title_w * 0.1);
    buttons_y[id] = title_y + 0.47 * title_h;
    PosButton(id);
    DisplayNode& arrow = *buttons_bm[id];
    const bool active = !pending && (next ? gamemap_i < kLastPage : gamemap_i > 0);
    if (!active) {
      arrow.alpha = 0.4;
      continue;
    }
    // Lifts only the dimmed value set above; a higher alpha is left as it is.
    if (arrow.alpha < 0.5) arrow.alpha = 1;
    bool fire = CheckPressButton(id, true, 3, true, nullptr, true, G::_sfx_click2, true);
    // A newly unlocked act turns the page without a press. The flag is cleared only when the page
    // is really turned, so it outlasts frames that are building or being dragged.
    if (next && act_unlocked) fire = true;
    if (fire && !drawing && gamemap_drag_x == 0) {
      if (next) act_unlocked = false;
      PageStrip(next ? 1 : -1);
    }
  }
}

// Changes the index and adds the opposite offset, so the strip stays where it is and glides from
// there, on top of any glide still under way. A step past either end changes nothing. The chosen
// mode is kept.
void AppShell::PageStrip(int step) {
  const int target = gamemap_i + step;
  if (target < 0 || target > kLastPage) return;
  gamemap_draged_x += step * gamemap_w;
  gamemap_i = target;
  RemoveActText();
}

void AppShell::DragAndGlide() {
  gamemap_drag_x0 = gamemap_drag_x;
  gamemap_drag_x = 0;
  int n = 0;
  const double top = gamemap_border_h_r * stageH, bottom = (1 - gamemap_border_h_r) * stageH;
  // Where the stage box is hidden, its area can be used for dragging too; the test mirrors the
  // box's visibility in StageBoxFrame.
  const double right = gamemap_i > Global::act_max ? stageW : (1 - gamemap_box_w_r) * stageW;
  std::vector<int> ids;
  // The ids are copied first because forget erases from the maps, which must not happen while
  // looping over them.
  for (const auto& [id, state] : td) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  // Times are compared in 32 bits, so the difference survives a wrap of the counter: a stamp of
  // 4294967096 and a now of 200 give 400.
  const uint32_t now = static_cast<uint32_t>(ClockMs());
  for (const int id : ids) {
    const double x = tx[id], y = ty[id];
    auto forget = [&] {
      td.erase(id);
      tx.erase(id);
      ty.erase(id);
      tt.erase(id);
      tx0.erase(id);
    };
    if (td[id] == -1) {
      forget();
      continue;
    }
    if (now - static_cast<uint32_t>(tt[id]) > kTouchTimeoutMs) {
      trace::Write("time out touch " + Num(x) + ", " + Num(y));
      forget();
      continue;
    }
    // A new touch gets its starting point once. One that begins on a bar or on the box gets -100,
    // which the test below rejects for as long as it lasts, even if the finger moves onto the map.
    if (td[id] == 0) {
      td[id] = 1;
      tx0[id] = y > top && y < bottom && x < right ? x : -100;
    }
    if (td[id] == 1 && tx0[id] > 0) {
      gamemap_drag_x += x - tx0[id];
      ++n;
    }
  }
  // A popup that opens during a drag ends it: the value drops to zero while the last frame's was
  // not, which the code below takes as a release.
  if (MapPopupPending()) gamemap_drag_x = 0;
  // Several fingers are averaged: moves of 30 and 50 drag the strip by 40.
  if (n > 0) gamemap_drag_x /= n;
  if (gamemap_drag_x0 != 0 && gamemap_drag_x != 0) {
    const double dv = gamemap_drag_x - gamemap_drag_x0;
    // A smoothed speed in pixels a frame. From 10, a move of 20 gives 6.6 + 6.8 = 13.4.
    gamemap_v = gamemap_v == 0 ? dv : 0.66 * gamemap_v + 0.34 * dv;
  }
  // Two frames without a drag are needed before the speed is cleared, as the release frame still
  // has to read it.
  if (gamemap_drag_x0 == 0 && gamemap_drag_x == 0) {
    gamemap_v = 0;
    FriendCodeBonus();
  }
  if (gamemap_drag_x == 0 && gamemap_drag_x0 != 0) {
    // The finger's last distance moves into the glide offset, so the strip does not jump on
    // release.
    gamemap_draged_x += gamemap_drag_x0;
    // On a stage 1400 wide, more than 20 pixels a frame counts as a flick and turns the page
    // whatever the distance; slower releases need an offset of more than 560. Moving left goes to
    // the next page.
    const double flick = stageW / 70.0;
    int step = 0;
    if (gamemap_v < -flick) {
      step = 1;
    } else if (gamemap_v > flick) {
      step = -1;
    } else if (gamemap_draged_x < -0.4 * stageW) {
      step = 1;
    } else if (gamemap_draged_x > 0.4 * stageW) {
      step = -1;
    }
    if (step != 0) PageStrip(step);
  }
  if (gamemap_drag_x == 0) {
    // Far offsets shrink at a fixed rate and near ones by a fifth a frame, and the two meet
    // evenly. At a width of 1500, 700 goes to 600, 500, then 400, 320, 256.
    const double fast = stageW / 15.0;
    if (gamemap_draged_x > 5 * fast) {
      gamemap_draged_x -= fast;
    } else if (gamemap_draged_x < -5 * fast) {
      gamemap_draged_x += fast;
    } else {
      gamemap_draged_x -= gamemap_draged_x / 5;
    }
  }
}

// Shows the popups by rank: update prompt, alert, hero, card, intro. Each test is made after the
// one before has run, so closing one can let the next appear in the same frame.
void AppShell::MapPopups() {
  if (new_ver_showing) AskUpdateAppRun();
  if (!alertmsg.empty() && !new_ver_showing) AlertRun();
  if (alertmsg.empty() && gethero_hero_id && !new_ver_showing) {
    GetHeroRun();
    if (!gethero_hero_id) QueueEarnedHero();
  }
  if (alertmsg.empty() && !gethero_hero_id && !getcard_card_id.empty() && !new_ver_showing) GetCardRun();
  if (alertmsg.empty() && !gethero_hero_id && getcard_card_id.empty() && !new_ver_showing && intro >= 1) IntroRun();
}

void AppShell::RemoveBox() {
  Drop(*this, box_bm);
  // StageBoxFrame builds the box again when it finds this picture gone.
  box_bmp.reset();
}

void AppShell::RemoveBoxContent() {
  Drop(*this, box_content_bm);
  box_content_bmp.reset();
}

void AppShell::RemoveActText() { Drop(*this, act_text); }

void AppShell::RemoveBoxText() { Drop(*this, box_text); }

void AppShell::RemoveBoxContentText() { Drop(*this, box_content_text); }

void AppShell::RemoveBoxStageIconsBmps() { box_stage_icons_bmps.clear(); }

// Clears the nodes and the lists in use but not gamemap.kept_icons, from which MakeIconPictures
// can refill them without drawing. The remembered places go too, so no tap is tested against an
// old position.
void AppShell::RemoveIcons() {
  Drop(*this, act_dots_bm);
  act_dots_bmps.clear();
  RemoveActText();
  RemoveBoxText();
  RemoveBoxContent();
  RemoveBoxContentText();
  RemoveBoxStageIconsBmps();
  DropAll(*this, icon_bms);
  icon_bmps.clear();
  DropAll(*this, icon_text_bms);
  icon_text_bmps.clear();
  gamemap.icon_place.clear();
  gamemap.icon_pressed = -1;
}

// The decoded act pictures stay in gamemap. The bars are made only by MapLayout, which GameMapRun
// calls only while gamemap_w is negative.
void AppShell::ClearGameMap() {
  DropAll(*this, map_bm);
  DropAll(*this, gamemap_border_bm);
  gamemap.gamemap_border_bmp.reset();
}
