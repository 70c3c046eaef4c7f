// The hero list: the 22 heroes in a grid, the detail panel on the right
// (HeroDetails.cpp), and in choose mode the game setup's slots filled one
// after another. The grid builds a row a frame; every widget is brought to
// the front as its step places it, so the stacking follows the steps.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/PictureShelf.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/OutlinedLabel.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

constexpr int kClose = 50, kDetailPanel = 110, kGridPanel = 111, kTitle = 113;
// kRandom and kNotAllowed share the number 1116 without clashing, because one keys buttons_bm and
// the other ui_texts. kChoose is likewise used in both buttons_bm and ui_bm.
constexpr int kChoose = 1114, kNotOwned = 1115, kRandom = 1116, kNotAllowed = 1116;
constexpr int kLight = 4999, kTiles = 23000;
constexpr int kAlertOffset = 30000;
// Ids below this are the top bar's, which outlive the page.
constexpr int kPageIds = 10;
constexpr uint32_t kWhite = 0xFFFFFF, kDarkRed = 0x990000;

// Both layouts hold the same 22 heroes, here as 8 + 7 + 7 and below as 6 + 5 + 5 + 6. HeroListRun
// tells which one is installed by its row count, 3 or 4, so the two counts must stay different.
const std::vector<std::vector<std::string>> kWideRows = {
    {"Lucas", "Drew", "Shawn", "Jenny", "Taylor", "Leo", "Jason", "Yaga"},
    {"Gordon", "Legge", "Eason", "Eason0", "Vivian", "Giggs", "Titto"},
    {"Saws", "Sinan", "Iczzy", "Heater", "Raye", "Livermore", "Azrael"},
};
const std::vector<std::vector<std::string>> kNarrowRows = {
    {"Lucas", "Drew", "Shawn", "Jenny", "Taylor", "Leo"},
    {"Gordon", "Legge", "Eason", "Eason0", "Vivian"},
    {"Saws", "Jason", "Yaga", "Giggs", "Titto"},
    {"Sinan", "Iczzy", "Heater", "Raye", "Livermore", "Azrael"},
};

// Works on its own copy, so the display name stays as it is. The unsigned char parameter matters:
// tolower is undefined for negative values other than EOF.
std::string IdOf(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}


// The art of these two reaches further left than the others'.
bool LeansLeft(const std::string& id) { return id == "gordon" || id == "saws"; }

// Slot 0 is a real slot, the player's, so callers test whether a value is present and not whether
// it is nonzero.
std::optional<int> SlotOf(const AppShell& a, const std::string& id) {
  auto it = a.gamesetup_hero_assigned_to.find(id);
  if (it == a.gamesetup_hero_assigned_to.end()) return std::nullopt;
  return it->second;
}

// A number outside the vector counts as empty, since gamesetup_hero grows only when PutInSlot
// needs it to.
bool SlotEmpty(const AppShell& a, int s) {
  return s < 0 || s >= static_cast<int>(a.gamesetup_hero.size()) || !a.gamesetup_hero[s] ||
         a.gamesetup_hero[s]->empty();
}

// Writes both tables, slot to hero and hero to slot, which must agree. It doesn't empty a slot the
// hero held before; the choose button's step does that first.
void PutInSlot(AppShell& a, const std::string& id, int s) {
  if (s < 0) return;
  if (static_cast<int>(a.gamesetup_hero.size()) <= s) a.gamesetup_hero.resize(s + 1);
  a.gamesetup_hero[s] = id;
  a.gamesetup_hero_assigned_to[id] = s;
}

bool ForbiddenEnemy(const std::string& id) {
  return Global::not_allow_choose_enemy && Global::enemy_hero.count(id) != 0;
}

void Show(std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id, bool on) {
  if (DisplayNode* n = AppShell::Widget(table, id)) n->visible = on;
}

void Raise(const std::shared_ptr<DisplayNode>& node) {
  if (node) TheStage().Add(node);
}

// The avatar of a hero at its own size.
std::shared_ptr<const Bitmap> Avatar(const std::string& id) {
  // find instead of [] keeps an unknown id from adding an entry to the table. The null returned
  // here makes TilePicture give up, and the grid then leaves that place bare.
  auto it = G::char_avatar.find(id);
  if (it == G::char_avatar.end()) {
    trace::Write("hero list: no avatar for \"" + id + "\"");
    return nullptr;
  }
  return PictureShelf::Get(it->second);
}

}  // namespace

std::shared_ptr<Bitmap> HeroListPicture(const ArtLibrary* art, const std::string& symbol, double width, double height,
                                        int margin, const std::string& label) {
  auto clip = art ? art->Make(symbol) : nullptr;
  if (!clip) return nullptr;
  // The frame is set before the bounds are read, because they may differ from frame to frame.
  if (!label.empty()) clip->StopAt(label);
  const ArtRect b = clip->Bounds();
  // The margin is added in the symbol's own units and scaled with it. With bounds of 40 x 80, a
  // margin of 10, height 200 and width 0, the box is 60 x 100, both scales are 2 and the picture
  // is 120 x 200.
  const double bw = b.width + 2 * margin, bh = b.height + 2 * margin;
  if (bw <= 0 || bh <= 0) return nullptr;
  const double sy = height / bh, sx = width > 0 ? width / bw : sy;
  HighQualityWhile high;
  auto picture = Bitmap::Create(static_cast<int>(std::ceil(bw * sx)), static_cast<int>(std::ceil(bh * sy)), true, 0);
  Matrix m;
  // Moves the corner of the box, margin included, to the origin before scaling; in the other order
  // the offset would not be scaled.
  m.Translate(margin - b.x, margin - b.y);
  m.Scale(sx, sy);
  clip->DrawInto(*picture, m, nullptr, BlendMode::Normal, true);
  return picture;
}

namespace {

// One tile at the avatar's own size: the avatar through its colour filter,
// the lock, the level label and the slot label.
std::shared_ptr<Bitmap> TilePicture(AppShell& a, const std::string& id) {
  auto avatar = Avatar(id);
  if (!avatar) return nullptr;
  const int w = avatar->Width(), h = avatar->Height();
  const HeroPow* pow = Global::FindPow(id);
  const bool owned = Global::HeroOwned(id);
  const std::optional<int> slot = SlotOf(a, id);
  const ColorMatrixFilter* filter = nullptr;
  // The first case that fits wins: a hero not owned is dimmed as such even when it is also an
  // enemy, and a forbidden enemy keeps its own filter even when it has a slot. The slot's dimming
  // applies only in choose mode.
  if (!owned) {
    filter = a.dim3ColorMatrix.get();
  } else if (ForbiddenEnemy(id)) {
    filter = a.enemyheroColorMatrix.get();
  } else if (a.gamesetup_page && slot) {
    filter = a.dimColorMatrix.get();
  }
  auto tile = Bitmap::Create(w, h, true, 0);
  if (filter) {
    ApplyFilter(*tile, *avatar, IntRect{0, 0, w, h}, 0, 0, *filter);
  } else {
    tile->CopyPixels(*avatar, IntRect{0, 0, w, h}, 0, 0);
  }
  if (!owned) {
    if (auto lock = HeroListPicture(a.art.get(), "char_lock", 0, 0.24 * h)) {
      Matrix at;
      at.Translate(0.48 * w - lock->Width() / 2.0, 0.42 * h);
      tile->Draw(*lock, at, nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  const std::string font = a.Txt("font");
  if (owned && pow) {
    // The field is generated with 999 as the level and gets the real level afterwards, so its font
    // size is the same on every tile whatever the level's number of digits.
    auto level = a.GenTextA(0.4 * w, 0.17 * h, a.Txt("level_s1") + "999" + a.Txt("level_s2"), font, kWhite,
                            std::nullopt, true);
    level->text = a.Txt("level_s1") + std::to_string(pow->lv) + a.Txt("level_s2");
    const TextMetrics m = MeasureText(*level);
    DrawOutlinedLabel(*tile, *level, (w - m.width) / 2, 0.98 * h - m.height);
  }
  if (slot) {
    // Generated from the plain teammate text for every slot, for the same reason, then given the
    // slot's own label.
    auto label = a.GenTextA(0.4 * w, 0.28 * h, a.Txt("teammate"), font, kWhite, std::nullopt, true);
    label->text = a.HeroSlotLabel(*slot);
    const TextMetrics m = MeasureText(*label);
    DrawOutlinedLabel(*tile, *label, (w - m.width) / 2, 0.5 * h - 0.46 * m.height);
  }
  return tile;
}

}  // namespace

// ---- slots and leaving

std::string AppShell::HeroSlotLabel(int s) const {
  // The last `backups` slots are the backups. With 5 slots and 2 backups, slot 0 is the player, 1
  // and 2 are teammates (1) and (2), and slots 3 and 4 become backups (1) and (2), as 1 + 3 - 5 +
  // 2 = 1. A number is left out when there is only one of the kind.
  const int n = Global::playing_hero_no, backups = Global::player_backup;
  if (s == 0) return Txt("player");
  if (backups > 0 && s >= n - backups) {
    return Txt("backup") + (backups > 1 ? "\n(" + std::to_string(1 + s - n + backups) + ")" : std::string());
  }
  return Txt("teammate") + (n > 2 ? "\n(" + std::to_string(s) + ")" : std::string());
}

// Moves gamesetup_choosing to the first empty slot, beginning with the current one and wrapping
// round. False means that there is none, or no slots at all, and callers then go to the setup.
bool AppShell::HeroListNextSlot() {
  const int n = Global::playing_hero_no;
  if (n <= 0) return false;
  // The second modulo brings negative numbers into range: with n = 5, -1 gives -1, then 4.
  gamesetup_choosing = ((gamesetup_choosing % n) + n) % n;
  for (int step = 0; step < n; ++step) {
    if (SlotEmpty(*this, gamesetup_choosing)) return true;
    gamesetup_choosing = (gamesetup_choosing + 1) % n;
  }
  return false;
}

// Only changes the page and renews the rule parameters. The widgets go in the last step of
// HeroListRun, once it sees that the page has changed.
void AppShell::HeroListToSetup() {
  SetPage(c_gamesetup);
  Global::ClearRuleParameters();
  Global::SetRuleParameters(playing_act, playing_mode, playing_round);
}

// Picks among owned heroes without a slot, preferring those the computer doesn't use. hero_chosen
// stays as it was when no case applies.
void AppShell::HeroListRandomChoice() {
  std::vector<std::string> fresh, computers;
  for (const auto& row : hero_list.herolist) {
    for (const auto& name : row) {
      const std::string id = IdOf(name);
      if (!Global::HeroOwned(id) || SlotOf(*this, id)) continue;
      (gamesetup_hero_used_by_computer.count(id) ? computers : fresh).push_back(id);
    }
  }
  auto draw = [](const std::vector<std::string>& from) {
    const double r = Runtime::Get().random->Next();
    // The list must not be empty, or size() - 1 would wrap round. The min keeps the index on the
    // last entry should the product reach the size.
    return from[std::min(from.size() - 1, static_cast<size_t>(r * from.size()))];
  };
  if (!fresh.empty()) {
    hero_chosen = draw(fresh);
  } else if (Global::not_allow_choose_enemy && Global::HeroOwned("livermore")) {
    hero_chosen = "livermore";
  } else if (!computers.empty()) {
    hero_chosen = draw(computers);
  }
}

// ---- the page

void AppShell::HeroListRun() {
  HeroListPage& hl = hero_list;
  const bool choose = gamesetup_page;
  const bool quiet = alertmsg.empty();  // while a message shows, nothing takes a press

  // Frame start.
  drawing = false;
  if (Runtime::Get().display->FrameRate() > defaultFrameRate + 1) Runtime::Get().display->SetFrameRate(defaultFrameRate);

  // Panels, just under the top border.
  {
    const double S = stageH, full = std::ceil(S * (1 - gamemap_border_h_r));
    double ph = full;
    // Only the height shrinks while panel_y still comes from `full`, so the strip is left free at
    // the bottom.
    if (TheStage().Height() > S) ph -= 0.01 * S;  // the banner strip is kept
    ph = std::floor(ph);
    // With S = 1000, a border ratio of 0.1, a taller stage and stageW = 2000, ph is 890 and dw is
    // 524. The detail panel then starts at x = 1476 and the grid is 1466 wide, with a gap of 10
    // between them.
    const double dw = std::ceil(ph / 1.7);
    hl.panel_w = dw, hl.panel_h = ph, hl.panel_x = stageW - dw, hl.panel_y = S - full;
    hl.grid_w = std::ceil(stageW - dw - 0.01 * S), hl.grid_h = ph, hl.grid_x = 0, hl.grid_y = S - full;
    auto panel = [&](int id, double x, double w) {
      auto& node = ui_bm[id];
      // The picture is made once and kept until the page is cleared, while the placement below is
      // renewed each frame.
      if (!node) {
        auto picture = Bitmap::Create(static_cast<int>(w), static_cast<int>(ph), true, 0);
        GenBoxBmpOnBmp(static_cast<int>(w), static_cast<int>(ph), *picture);
        ui_bmp[id] = picture;
        node = TheStage().NewBitmapNode(picture);
        if (id == kDetailPanel) hl.move_details = false;
      }
      node->SetPlacement(x, hl.panel_y);
      AddChildIfNotContains(node);
    };
    panel(kDetailPanel, hl.panel_x, dw);
    panel(kGridPanel, hl.grid_x, hl.grid_w);
  }

  // The map's top bar stays under the page, hidden.
  HideTopBar();

  // Close.
  {
    PlaceTitleCross(kClose);
    // During the first run the cross is hidden and not asked for presses.
    const bool shown = !IsFirstRun();
    Show(buttons_bm, kClose, shown);
    if (shown && quiet && CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
      if (!choose) {
        SetPage(c_gamemap);
      } else {
        // Leaving without a choice puts the slot's former hero back, unless the slot has been
        // filled or that hero now has another one.
        if (gamesetup_hero_was && SlotEmpty(*this, gamesetup_choosing) && !SlotOf(*this, *gamesetup_hero_was)) {
          PutInSlot(*this, *gamesetup_hero_was, gamesetup_choosing);
        }
        HeroListToSetup();
      }
    }
  }

  // Layout.
  const bool wide = hl.grid_w > 1.3 * hl.grid_h;
  if (wide && hl.herolist.size() != 3) {
    hl.herolist = kWideRows;
    hl.herolist_w = 8;
  } else if (!wide && hl.herolist.size() != 4) {
    hl.herolist = kNarrowRows;
    hl.herolist_w = 6;
  }
  const int rows = static_cast<int>(hl.herolist.size());
  // One column more than the layout has, which leaves room at the sides.
  const double cell = std::floor(hl.grid_w / (hl.herolist_w + 1));
  const double pitch = std::floor(hl.grid_h * 0.9 / rows);

  // Selection light, behind every tile.
  if (!ui_bm.count(kLight)) {
    if (auto picture = HeroListPicture(art.get(), "selected_hero_light", 0, 1.2 * pitch)) {
      ui_bmp[kLight] = picture;
      auto node = TheStage().NewBitmapNode(picture);
      node->smoothing = true;
      node->visible = false;
      ui_bm[kLight] = node;
    }
  }
  // Looked up with count first, since [] would leave a null entry under kLight and the step above
  // would then never build the light.
  const std::shared_ptr<DisplayNode> light = ui_bm.count(kLight) ? ui_bm[kLight] : nullptr;
  if (light) AddChildIfNotContains(light);

  // Tiles, a row at a time.
  redraw_count = 0;
  int index = 0;
  for (int row = 0; row < rows; ++row) {
    const auto& names = hl.herolist[row];
    // Rows shorter than the layout start 0.65 of a cell further right, at 1.5 cells instead of
    // 0.85.
    const bool full_row = static_cast<int>(names.size()) == hl.herolist_w;
    for (size_t j = 0; j < names.size(); ++j, ++index) {
      const int id = kTiles + index;
      const std::string hero = IdOf(names[j]);
      if (!ui_bm.count(id)) {
        auto picture = TilePicture(*this, hero);
        // The index still advances, so the tiles after it keep their ids, and the picture is tried
        // again next frame.
        if (!picture) continue;
        ++redraw_count;
        // The tile is made taller than the row pitch, which is 0.92 of it: a pitch of 230 and a
        // picture 500 high give s = 0.5 and 250 on the stage. With cells of 100, a picture 600
        // wide would then take 300, so the cap of 230 lowers s to about 0.38.
        double s = pitch / 0.92 / picture->Height();
        if (picture->Width() * s > 2.3 * cell) s = 2.3 * cell / picture->Width();
        ui_bmp[id] = picture;
        auto node = TheStage().NewBitmapNode(picture);
        node->smoothing = true;
        node->SetPlacement(0, 0, s, s);
        ui_bm[id] = node;
      }
      DisplayNode& tile = *ui_bm[id];
      const double tw = DisplayedWidth(tile), th = DisplayedHeight(tile);
      // The height left over by the rows, which may be negative; the rows then overlap. In choose
      // mode with grid_h = 1000 and 4 rows of 240, F is 830 - 960 = -130 and the gap is -13.
      const double F = (choose ? 0.83 : 0.7) * hl.grid_h - th * rows;
      const double gap = rows > 1 ? 0.3 * F / (rows - 1) : 0;
      const double top = hl.grid_y + (choose ? 0.08 : 0.14) * hl.grid_h + 0.35 * F + row * (th + gap) - 0.08 * th;
      double cx = hl.grid_x + 0.02 * hl.grid_w + cell * (j + (full_row ? 0.85 : 1.5));
      if (LeansLeft(hero)) cx -= 0.0125 * tw;
      tile.matrix.tx = cx - tw / 2;
      tile.matrix.ty = top;

      if (quiet) {
        // The touch area is one cell wide, not the whole tile, because neighbouring pictures can
        // overlap. For the two that lean left it begins at the picture's edge.
        const double left = LeansLeft(hero) ? tile.matrix.tx : cx - cell / 2;
        const bool inside = touchx >= left && touchx <= cx + cell / 2 && touchy >= top + 0.08 * th &&
                            touchy <= top + th;
        // An alpha of 0.98 doubles as the mark of a pressed tile: it takes no further press until
        // the touch ends or leaves it, when the alpha goes back to 1.
        if (inside && NewPress() && tile.alpha == 1) {
          touchcount0 = touchcount;
          tile.alpha = 0.98;
          hero_chosen = hero;
          G::PlaySfx(G::_sfx_click2);
          hl.move_details = false;
        } else if (tile.alpha < 1 && (touchcount == 0 || !inside)) {
          tile.alpha = 1;
        }
      }
      // Tested after the press above, so the light moves in the same frame as the selection.
      if (hero_chosen == hero && light) {
        light->matrix.tx = cx - DisplayedWidth(*light) / 2;
        light->matrix.ty = top + 0.9 * th - 0.87 * DisplayedHeight(*light);
        light->visible = true;
      }
      AddChildIfNotContains(ui_bm[id]);
    }
    // Counts only tiles built in this frame. Finished rows cost nothing on the next pass, which
    // therefore gets one row further, and a single tile rebuilt after a choice doesn't stop the
    // loop.
    if (redraw_count > 3) {
      drawing = true;
      break;
    }
  }

  // Nothing selected.
  if (!hero_chosen) {
    Show(ui_bm, kLight, false);
    hl.move_details = false;
  }

  // The detail panel.
  HeroPanelStep();

  // Random choice (choose mode).
  if (choose) {
    // Waits until the grid is finished and is made only while nothing is selected; afterwards it
    // is just shown or hidden.
    if (!buttons_bm.count(kRandom) && !hero_chosen && !drawing) {
      AddLabelledButton(kRandom, "box_random_button", 64 * hl.panel_w / stageW, 100, "randomchoose", 0.65, 0.8, 0.64,
                        0.46);
    }
    if (DisplayNode* random = Widget(buttons_bm, kRandom)) {
      random->visible = !hero_chosen;
      if (!hero_chosen) {
        buttons_x[kRandom] = hl.panel_x + hl.panel_w / 2;
        buttons_y[kRandom] = hl.panel_y + 0.61 * hl.panel_h + DisplayedHeight(*random) / 2;
        PosButton(kRandom);
        Raise(buttons_bm[kRandom]);
        // The page is checked again because the cross may already have left it in this same frame.
        if (quiet && page == c_herolist &&
            CheckPressButton(kRandom, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
          HeroListRandomChoice();
        }
      }
    }
  }

  // Title.
  std::string title = Txt("herolist");
  if (choose) {
    // Also moves gamesetup_choosing on to an empty slot, so it has to run before the title and the
    // choose button read the slot.
    if (page == c_herolist && !HeroListNextSlot()) HeroListToSetup();
    const int s = gamesetup_choosing, n = Global::playing_hero_no, backups = Global::player_backup;
    if (backups > 0 && s >= n - backups) {
      title = backups == 1 ? Txt("chooseyourbackup")
                           : Txt("choose_backup") + Txt(std::to_string(1 + s - n + backups) + "th") +
                                 Txt("choose_backup1");
    } else if (s == 0) {
      title = Txt("choosetheplayer");
    } else if (s == 1 && n == 2) {
      title = Txt("chooseyourteammate");
    } else {
      title = Txt("choose_") + Txt(std::to_string(s) + "th") + Txt("_teammate");
    }
  }
  // The old text is removed only when the wording changes, for instance when the next slot comes
  // up.
  if (DisplayNode* t = Widget(ui_texts, kTitle); t && t->text && t->text->text != title) UITextClear(kTitle, kTitle);
  if (choose) {
    ShowUIText(kTitle, title, kWhite, 0.25 * stageW, TopTitleY(), 0.5 * stageW, TopTitleH(), "c");
  } else {
    ShowUIText(kTitle, title, kWhite, 0, TopTitleY(), stageW, TopTitleH(), "c");
  }

  // The move view.
  HeroMoveViewStep();

  // Choose mode's notices and choose button.
  if (choose) {
    const double px = hl.panel_x, py = hl.panel_y, pw = hl.panel_w, ph = hl.panel_h;
    const bool selected = hero_chosen.has_value();
    const std::string hero = hero_chosen.value_or("");
    const bool owned = selected && Global::HeroOwned(hero);
    const bool forbidden = owned && ForbiddenEnemy(hero);
    if (selected && !owned) {
      ShowUIText(kNotOwned, Txt("heronotown"), kDarkRed, px + 0.075 * pw, py + 0.61 * ph, 0.85 * pw, 0.1 * ph, "c");
    }
    Show(ui_texts, kNotOwned, selected && !owned);
    if (forbidden) {
      const std::string key =
          Global::playing_mode == C::mode_battle ? "not_allow_choose_enemy2_battle" : "not_allow_choose_enemy2";
      ShowUIText(kNotAllowed, Txt(key), kDarkRed, px + 0.1 * pw, py + 0.61 * ph, 0.8 * pw, 0.15 * ph, "c");
    }
    Show(ui_texts, kNotAllowed, forbidden && !hl.move_details);

    const bool open = SlotEmpty(*this, gamesetup_choosing);
    if (open && !buttons_bm.count(kChoose)) {
      AddLabelledButton(kChoose, "box_choose_button", 80 * pw / stageW, 100, "choosethishero", 0.65, 0.8, 0.64, 0.46);
      // A copy of the button's picture under the same id in ui_bm, which BlinkButton gets together
      // with the button.
      if (auto normal = buttons_bmp[kChoose]) {
        ui_bmp[kChoose] = normal->Clone();
        ui_bm[kChoose] = TheStage().NewBitmapNode(ui_bmp[kChoose]);
      }
    }
    const bool offered = selected && open && owned && !hl.move_details && !forbidden;
    Show(buttons_bm, kChoose, offered);
    Show(ui_bm, kChoose, offered);
    if (offered && buttons_bm.count(kChoose)) {
      DisplayNode& button = *buttons_bm[kChoose];
      buttons_x[kChoose] = px + pw / 2;
      buttons_y[kChoose] = py + 0.61 * ph + DisplayedHeight(button) / 2;
      PosButton(kChoose);
      Raise(buttons_bm[kChoose]);
      if (quiet) BlinkButton(ui_bm[kChoose], buttons_bm[kChoose], 0, 0.4);
      if (quiet && page == c_herolist &&
          CheckPressButton(kChoose, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) {
        // A hero that already has a slot is moved: the old slot is emptied first, or the hero
        // would stand in two.
        if (const std::optional<int> old = SlotOf(*this, hero); old) {
          if (*old >= 0 && *old < static_cast<int>(gamesetup_hero.size())) gamesetup_hero[*old].reset();
          gamesetup_hero_assigned_to.erase(hero);
        }
        PutInSlot(*this, hero, gamesetup_choosing);
        // Forgotten once a choice is made, so that the cross can't bring the former hero back.
        gamesetup_hero_was.reset();
        // The tile is built again with its new label.
        for (size_t r = 0, k = 0; r < hl.herolist.size(); ++r)
          for (size_t c = 0; c < hl.herolist[r].size(); ++c, ++k)
            if (IdOf(hl.herolist[r][c]) == hero) UIClear(kTiles + static_cast<int>(k), kTiles + static_cast<int>(k));
        // The order counts: the slot is filled before the next one is looked for, and the random
        // choice comes last, so it skips the hero just placed and preselects one for the next
        // slot. After the last slot the page has changed and nothing is preselected.
        if (!HeroListNextSlot()) HeroListToSetup();
        hero_chosen.reset();
        if (page == c_herolist) HeroListRandomChoice();
      }
    }
  }

  // The details link.
  HeroDetailsLinkStep();

  // The message box.
  if (!alertmsg.empty()) AlertRun(kAlertOffset);

  // Leaving.
  if (page != c_herolist) {
    hero_chosen.reset();
    Runtime::Get().display->SetFrameRate(defaultFrameRate);
    ClearGameMap();
    UITextClear(kPageIds);
    ButtonsClear(kPageIds);
    UIClear(kPageIds);
  }

  // The press is used up.
  touched = released = false;
}
