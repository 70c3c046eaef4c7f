// The fight HUD's per-tick step and its widgets: the battle mini-map, timer
// and money labels (or the attack/defence panel), the backup line of the other
// modes, the player's label above the scene, then the game log.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/StageBitmapPool.h"
#include "core/TextGlyph.h"
#include "data/Global.h"
#include "fight/MatchScreen.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "stage/MapGadget.h"
#include "world/GamePlay.h"
#include "world/World.h"

namespace {

constexpr int kMoneyText = 4310;  // 4310 to 4313, one per army
constexpr int kBattleTimer = 4314;
constexpr int kBackupText = 4319;
constexpr int kCardText = 4320;
constexpr int kLogText = 4321;
// A key into ui_bm, while the text numbers above are keys into ui_texts.
constexpr int kBackupBackdrop = 97;
constexpr int kArmies = 4;
constexpr int kTicksPerSecond = 33;
// MakeBattleHud fits the battle labels, the timer included, to this text before emptying them.
constexpr const char* kMoneySample = " $9999 ";

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

std::string Word(const std::string& key) { return Global::GetWord(key).value_or(std::string()); }


// The mini-map's shown size.
double MapW() { return MapGadget::this_width * World::mapScale; }
double MapH() { return MapGadget::this_height * World::mapScale; }

// Where each army's label stands beside the mini-map: on its right side or
// not, and its middle as a share of the map's height.
struct LabelPlace {
  // 1 for the right side, 0 for the left. InitHudValues copies it to moneyalign, which MoneyLabels
  // tests against 1.
  int right;
  double at;
};

// Entry i belongs to army i, so the order within a row matters. With three armies,
// battle3ArmyOrder 1 swaps the first two: army 0 then stands alone on the right and army 1 takes
// the upper left. A team count outside 2 to 4 gives no places, and so no money labels are made.
std::vector<LabelPlace> LabelPlaces() {
  switch (Global::battleTeamNo) {
    case 2: return {{0, 0.23}, {1, 0.23}};
    case 3:
      if (Global::battle3ArmyOrder == 1) return {{1, 0.45}, {0, 0.145}, {0, 0.645}};
      return {{0, 0.145}, {1, 0.45}, {0, 0.645}};
    case 4: return {{0, 0.145}, {1, 0.145}, {0, 0.635}, {1, 0.635}};
    default: return {};
  }
}

// The sample sentence that sizes the left-hand column's lines.
std::string ColumnSample() {
  return Global::lang == "b5" ? "Livermore 被擊敗. Livermore 出場. " : "Livermore is beaten. Livermore comes in.";
}

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Drops the fraction, so a label is redrawn when the whole amount changes. The index is not
// checked here; MoneyLabels keeps it below the size of bt_money.
int Money(int army) { return static_cast<int>(World::bt_money[static_cast<size_t>(army)]); }

// What a HUD node covers on the stage while it shows there.
void AddShown(std::vector<ArtRect>& boxes, const std::shared_ptr<DisplayNode>& n) {
  if (!n || !n->visible || !(n->alpha > 0) || !Runtime::Get().display->GetStage().Contains(n)) return;
  const double w = AppShell::DisplayedWidth(*n), h = AppShell::DisplayedHeight(*n);
  // The node's translation is taken as its top left corner. A box without area is left out because
  // the overlap test would still report a hit when such a line or point lies inside a label.
  if (w > 0 && h > 0) boxes.push_back(ArtRect{n->matrix.tx, n->matrix.ty, w, h});
}

}  // namespace

// The left-hand column's three lines, fitted to the sample and emptied.
void AppShell::MakeLogTexts() {
  const double W = stageW, H = stageH;
  const double lang = Global::lang == "b5" ? 0.05 : 0.045;
  // A share of the mean of the two stage sides: 800 by 600 in English gives 700 * 0.045 = 31.5,
  // and the log line is fitted to 31.5 * 0.66 = 20.79.
  const double line = (W + H) / 2 * lang;
  const std::string sample = ColumnSample();
  ShowUIText(kLogText, sample, 0xFFFFFF, 0, 0, W * 0.5, line * 0.66, "l");
  ShowUIText(kCardText, sample, 0xFFFFFF, 0, 0, W * 0.5, line * 0.66, "l");
  if (!Global::battleMode) ShowUIText(kBackupText, sample, 0xFFFFFF, 0, 0, W * 0.5, line * 0.72, "l");
  for (int id : {kLogText, kCardText, kBackupText}) {
    if (DisplayNode* t = AppShell::Widget(ui_texts, id); t && t->text) {
      t->text->text.clear();
      t->visible = false;
    }
  }
}

// After the world is built: its mini-map decides where the column starts.
void AppShell::InitHudValues() {
  const DisplayNode* log = AppShell::Widget(ui_texts, kLogText);
  // Needs both the log text from MakeLogTexts and the built world, since it adds the map's bottom
  // edge to the text's own offset.
  textlog_y = static_cast<int>((log ? log->matrix.ty : 0) + World::mapBottom);
  text4320_h = 0;
  text4319_h = 0;
  lasttime = 0;
  lastbackupstr.clear();
  lastmoneyint.assign(kArmies, 0);
  moneyalign.assign(kArmies, 0);
  const auto places = LabelPlaces();
  // LabelPlaces returns at most four entries, which keeps these writes inside the kArmies slots.
  for (size_t i = 0; i < places.size(); ++i) moneyalign[i] = places[i].right;
}

void AppShell::MakeBattleHud() {
  const double W = MapW(), H = MapH();
  const auto places = LabelPlaces();
  auto make = [&](int id, double middle, int right, bool centred) {
    ShowUIText(id, kMoneySample, 0xFFFFFF, 0, 0, W / 2.75, H / 3.25, "l");
    DisplayNode* t = AppShell::Widget(ui_texts, id);
    if (!t || !t->text) return;
    // The place is worked out from the size of the sample, so it has to be measured before the
    // text is cleared.
    const double w = DisplayedWidth(*t), h = DisplayedHeight(*t);
    // Centring wins over the side. On a map 220 wide, a label 60 wide starts at 160 on the right,
    // at 0 on the left and at 80 when centred.
    t->matrix.tx = centred ? W / 2 - w / 2 : right ? W - w : 0;
    t->matrix.ty = H * middle - h / 2;
    t->text->html = true;
    t->text->text.clear();
  };
  // Four armies use 4310 to 4313, just short of the timer's 4314; a fifth place would share its
  // number.
  for (size_t i = 0; i < places.size(); ++i) make(kMoneyText + static_cast<int>(i), places[i].at, places[i].right, false);
  make(kBattleTimer, 0.145, 0, true);
  if (DisplayNode* timer = AppShell::Widget(ui_texts, kBattleTimer)) timer->visible = false;
  HireBarBuild();
}

// The widgets are updated first and their boxes gathered afterwards, so the labels move clear of
// where things stand in this tick, not in the last one.
void AppShell::DrawFightHud() {
  World* w = GamePlay::world.get();
  if (!w) return;
  const int mode = Global::playing_mode;
  if (Global::battleMode) {
    MiniMap();
    HireBarRun();
    BattleTimer();
    MoneyLabels();
  } else if (mode == C::mode_vs || mode == C::mode_tournament || mode == C::mode_story || mode == C::mode_training ||
             mode == C::mode_mission) {
    BackupLine();
  } else {
    text4319_h = 0;
  }
  GameLogDisplay();
  // The labels keep clear of the log's column and of the pad, before the
  // player's is copied over the scene.
  std::vector<ArtRect> column, pad;
  for (int id : {kBackupText, kCardText, kLogText}) {
    if (auto it = ui_texts.find(id); it != ui_texts.end()) AddShown(column, it->second);
  }
  for (const auto* n : {&gamepad_dir_bm, &gamepad_dir_bm2, &gamepad_a_bm, &gamepad_j_bm, &gamepad_g_bm, &gamepad_c_bm,
                        &gamepad_cw_bm})
    AddShown(pad, *n);
  for (const auto& n : gamepad_super_bms) AddShown(pad, n);
  match_screen::KeepLabelsClear(column, pad);
  if (drama_count == 0) CopyPlayerLabel(*w);
}

void AppShell::MiniMap() {
  if (!MapGadget::bm) return;
  if (DisplayNode* map = StageBitmapPool::TakeOverlay(MapGadget::bm)) {
    map->SetPlacement(World::mapX, 0, World::mapScale, World::mapScale);
    map->alpha = 1;
  }
}

void AppShell::BattleTimer() {
  DisplayNode* timer = AppShell::Widget(ui_texts, kBattleTimer);
  if (!timer || !timer->text) return;
  const int clock = GamePlay::world->clock;
  // Rounds to the nearest second. With bt_tl 3300 and clock 1000, 2300 / 33 is 69.7, so t becomes
  // 70 and the text reads 01:10.
  int t = static_cast<int>(std::floor((Global::bt_tl - clock) / double{kTicksPerSecond} + 0.5));
  // Compares the value before it is held at zero: once time has run out t keeps falling, and 00:00
  // is written again for each new second.
  if (t == lasttime) return;
  lasttime = t;
  if (t < 0) t = 0;
  timer->visible = true;
  timer->text->html = false;
  timer->text->text = TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
  // The width can change with the digits, so the text is centred again after each rewrite.
  timer->matrix.tx = MapW() / 2 - DisplayedWidth(*timer) / 2;
}

void AppShell::MoneyLabels() {
  const double W = MapW();
  // -1 differs from an amount of zero or more, so the next pass writes the label.
  if (lastmoneyint.size() < kArmies) lastmoneyint.assign(kArmies, -1);
  if (moneyalign.size() < kArmies) moneyalign.assign(kArmies, 0);
  // The vectors are indexed together below, so the shortest one limits the armies shown, whatever
  // battleTeamNo says.
  const size_t known = std::min({World::bt_team.size(), World::bt_lose.size(), World::bt_money.size(),
                                 World::bt_atk_def.size(), size_t{kArmies}});
  const int armies = std::min(Global::battleTeamNo, static_cast<int>(known));
  for (int i = 0; i < armies; ++i) {
    auto it = ui_texts.find(kMoneyText + i);
    if (it == ui_texts.end() || !it->second || !it->second->text) continue;
    const std::shared_ptr<DisplayNode>& node = it->second;
    const size_t k = static_cast<size_t>(i);
    if (World::bt_lose[k]) {
      node->visible = false;
      continue;
    }
    const int side = World::bt_team[k];
    // An army on another army's side gets the ally sign in the font markup of that side's number.
    // The sign goes on the label's inner side: after the sum on the left, before it on the right.
    const std::string mark = side != i ? Word("font" + std::to_string(side)) + TextGlyph::C_ally + Word("fontc") : "";
    const bool right = moneyalign[k] == 1;
    const int money = Money(i);
    bool rewritten = false;
    if (World::showAD == 0) {
      if (lastmoneyint[k] != money) {
        lastmoneyint[k] = money;
        const std::string sum = Word("font" + std::to_string(i)) + "$" + std::to_string(money) + Word("fontc");
        node->text->text = right ? mark + sum + " " : " " + sum + mark;
        rewritten = true;
      }
    } else if (lastmoneyint[k] != money || World::showAD == World::showAD0) {
      // While showAD still equals showAD0 the text is rewritten even if the money is unchanged,
      // which is what replaces the sums with the percentages.
      lastmoneyint[k] = money;
      // A factor of 1.25 reads 125%; adding 0.5 before the floor rounds to the nearest percent.
      const int percent = static_cast<int>(std::floor(100 * World::bt_atk_def[k] + 0.5));
      const std::string factor =
          Word("font" + std::to_string(i)) + TextGlyph::C_AD + std::to_string(percent) + "%" + Word("fontc");
      node->text->text = right ? mark + factor : factor + mark;
      rewritten = true;
    }
    if (rewritten) {
      node->text->html = true;
      node->visible = true;
      // A new text has a new width, and its right edge must stay on the map's edge. Labels on the
      // left keep their x of 0.
      if (right) node->matrix.tx = W - DisplayedWidth(*node);
    }
    TheStage().Add(node);
  }
  // Counts the percentage view down. When it ends, -1 in the slots makes the next call put the
  // sums back, even where the money has not changed.
  if (World::showAD > 0 && --World::showAD == 0) lastmoneyint.assign(kArmies, -1);
}

void AppShell::BackupLine() {
  World& w = *GamePlay::world;
  auto it = ui_texts.find(kBackupText);
  DisplayNode* line = it == ui_texts.end() ? nullptr : it->second.get();
  if (!line || !line->text) {
    text4319_h = 0;
    return;
  }
  const size_t a = w.mliOurBackup.size(), b = w.objComputerBackup.size();
  auto half = [this](int team, size_t n) {
    return Word("font" + std::to_string(team)) + Txt("backup") + "x" + std::to_string(n) + Word("fontc");
  };
  std::string text;
  if (a > 0 && b > 0) {
    text = half(0, a) + "   " + half(1, b);
  } else if (b > 0) {
    text = half(1, b);
  } else if (a > 0) {
    text = half(0, a);
  }
  // Markup and position are set again when the counts change, not on each tick.
  if (text != lastbackupstr) {
    line->text->html = true;
    line->text->text = text;
    line->matrix.ty = textlog_y;
    lastbackupstr = text;
  }
  DisplayNode* backdrop = AppShell::Widget(ui_bm, kBackupBackdrop);
  // Brings the line back once no drama runs. The backdrop comes on with it even if the text is
  // empty, and the next step then hides it.
  if (drama_count == 0 && !line->visible) {
    line->visible = true;
    if (backdrop) backdrop->visible = true;
  }
  if (text.empty()) {
    if (backdrop) backdrop->visible = false;
    text4319_h = 0;
    return;
  }
  const double tw = DisplayedWidth(*line), th = DisplayedHeight(*line);
  text4319_h = static_cast<int>(th);
  // Has to come before the next line, which dereferences the ui_bm entry without a check.
  ShowDimLayer(kBackupBackdrop);
  DisplayNode& back = *ui_bm[kBackupBackdrop];
  back.visible = true;
  if (back.bitmap && back.bitmap->Width() > 0 && back.bitmap->Height() > 0) {
    // The scales stretch the bitmap over the text's box: a bitmap 10 wide behind text 200 wide
    // gets an x scale of 20.
    back.SetPlacement(line->matrix.tx, line->matrix.ty, tw / back.bitmap->Width(), th / back.bitmap->Height());
  }
  back.alpha = line->alpha / 2;
  TheStage().Add(ui_bm[kBackupBackdrop]);
  TheStage().Add(it->second);
}
