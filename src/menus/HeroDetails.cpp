// The hero list's detail panel: portrait, rank, name, level, experience, the
// description (browse mode) and the move icons of the selected hero, the
// hint with none selected, and the move view the details link opens. After a
// selection change the panel fills over several frames, one heavy build a
// frame, through the shared `drawing` flag.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/Filters.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// Pictures and texts live in separate tables, so kPortrait and kName can share 400, and kCover and
// kLevel 401. The move icons take 402 to 405 in the picture table.
constexpr int kPortrait = 400, kName = 400, kCover = 401, kLevel = 401, kIcons = 402, kExp = 403, kDesc = 404;
constexpr int kHint = 406, kLink = 407;
// Stars use 600 to 605 and glows 606 to 611. They lie outside the 400 to 499 cleared on a new
// selection, so they outlive it and are only hidden or moved.
constexpr int kStarPicture = 600, kStars = 600, kGlows = 606;
// With at most nine moves, icons and names take 8001 to 8009, costs 8011 to 8019 and requirements
// 8021 to 8029, which leaves 8020 free for the title. A tenth move would put its cost on the
// title's id.
constexpr int kViewFirst = 8000, kViewIcons = 8001, kViewTitle = 8020;
// A move's name shares the icon's id; its cost line is 10 above, its requirement 20 above.
constexpr int kViewCost = 10, kViewReq = 20;
constexpr int kViewBack = 8070, kViewLast = 8099;
constexpr uint32_t kBlack = 0x000000, kLinkColour = 0xFF6D47;
// Sizes below this are not readable; the toolkit's fitting stops there too.
constexpr double kSmallestFont = 5;


std::string Word(const std::string& key) { return Global::GetWord(key).value_or(std::string()); }

// A text widget sized once by fitting `sample` into w x h; its text is set by the caller.
DisplayNode& FittedText(AppShell& a, int id, const std::string& sample, double w, double h, uint32_t colour) {
  // Only the first call for an id uses the sample, the size and the colour; later calls hand back
  // the existing widget. Sizing by a long sample keeps the font size steady while the shown text
  // changes.
  auto& node = a.ui_texts[id];
  if (!node) node = TheStage().NewTextNode(a.GenTextA(std::max(1.0, w), std::max(1.0, h), sample, a.Txt("font"), colour));
  return *node;
}

void Raise(const std::shared_ptr<DisplayNode>& node) {
  if (node) TheStage().Add(node);
}

void Show(std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id, bool on) {
  if (DisplayNode* n = AppShell::Widget(table, id)) n->visible = on;
}

// Registers bitmap and node under the same id, replacing what stood there. One bitmap may serve
// several ids, as the twelve star images do.
std::shared_ptr<DisplayNode> NewImage(AppShell& a, int id, std::shared_ptr<Bitmap> picture) {
  a.ui_bmp[id] = picture;
  auto node = TheStage().NewBitmapNode(std::move(picture));
  node->smoothing = true;
  a.ui_bm[id] = node;
  return node;
}

// The right-hand 70% of the avatar, darkened and locked for a hero not owned.
std::shared_ptr<Bitmap> PortraitPicture(const AppShell& a, const std::string& id, bool owned) {
  // Returns null when there is no avatar; the caller then makes no portrait and tries again in a
  // later frame.
  auto it = G::char_avatar.find(id);
  auto avatar = it == G::char_avatar.end() ? nullptr : G_Assets::NewPicture(it->second);
  if (!avatar) {
    trace::Write("hero details: no avatar for \"" + id + "\"");
    return nullptr;
  }
  const int w = avatar->Width(), h = avatar->Height();
  // An avatar 400 wide loses 120 columns and leaves 280; for the two ids below it loses 5 more.
  int cut = static_cast<int>(std::ceil(w * 0.3));
  if (id == "gordon" || id == "saws") cut += static_cast<int>(std::ceil(w * 0.0125));
  // Keeps at least one column: at a width of 1 the rounded cut would otherwise take the whole
  // picture.
  cut = std::min(cut, w - 1);
  auto portrait = Bitmap::Create(w - cut, h, true, 0);
  const IntRect part{cut, 0, w - cut, h};
  // Without the colour matrix a hero not owned is copied undarkened, but the lock is still drawn.
  if (owned || !a.dim3ColorMatrix) {
    portrait->CopyPixels(*avatar, part, 0, 0);
  } else {
    ApplyFilter(*portrait, *avatar, part, 0, 0, *a.dim3ColorMatrix);
  }
  if (!owned) {
    if (auto lock = HeroListPicture(a.art.get(), "char_lock", 0, 0.24 * h)) {
      Matrix at;
      at.Translate(0.27 * portrait->Width() - lock->Width() / 2.0, 0.42 * h);
      portrait->Draw(*lock, at, nullptr, BlendMode::Normal, nullptr, true);
    }
  }
  return portrait;
}

// "MP" and "HP" shares of a move's costs, in the panel's two colours.
std::string CostLine(const AppShell& a, int mp, int hp) {
  // MP is shown as a share of 500 and HP as a share of 1000: 440 MP and 15 HP give "MP88%" and
  // "HP1.5%". A move costing only HP still shows "MP0%". The result carries font tags, so the
  // field that takes it needs html switched on.
  if (mp == 0 && hp == 0) return a.Txt("nocost");
  std::string line = a.Txt("costs") + "<font color='#0000FF'>MP" + std::to_string(std::lround(mp / 500.0 * 100)) +
                     "%</font>";
  if (hp > 0) {
    // Rounded to one decimal, which is dropped when it is zero: 15 HP gives "1.5", 20 HP gives
    // "2".
    const double share = std::round(hp / 1000.0 * 100 * 10) / 10;
    char text[32];
    if (share == std::floor(share)) {
      std::snprintf(text, sizeof text, "%.0f", share);
    } else {
      std::snprintf(text, sizeof text, "%.1f", share);
    }
    line += std::string(" <font color='#FF0000'>HP") + text + "%</font>";
  }
  return line;
}

// Returns null for an unknown id or an index past the end, so tables of unequal length can be read
// side by side. The pointer refers into the table and holds only while that vector is unchanged.
template <class T>
const T* Entry(const std::unordered_map<std::string, std::vector<T>>& table, const std::string& id, size_t i) {
  auto it = table.find(id);
  return it != table.end() && i < it->second.size() ? &it->second[i] : nullptr;
}

// Null when the language or the hero has no row. The pointer refers into the table itself.
const std::vector<std::string>* LangRow(
    const std::unordered_map<std::string, std::unordered_map<std::string, std::vector<std::string>>>& table,
    const std::string& lang, const std::string& id) {
  auto by_lang = table.find(lang);
  if (by_lang == table.end()) return nullptr;
  auto row = by_lang->second.find(id);
  return row == by_lang->second.end() ? nullptr : &row->second;
}

}  // namespace

// Runs once a frame: it makes whatever is still missing, then places and shows what exists.
// Widgets guarded by `drawing` wait while the flag is set, and this function only sets it, never
// resets it. The selection shown is stored at the very end, so the test at the top sees a change
// exactly once.
void AppShell::HeroPanelStep() {
  HeroListPage& hl = hero_list;
  const double px = hl.panel_x, py = hl.panel_y, pw = hl.panel_w, ph = hl.panel_h;
  const bool quiet = alertmsg.empty();

  // A new selection: the panel is made again.
  if (hero_chosen != hl.hero_chosen0) {
    // Setting the flag here holds back the guarded builds in the frame that clears. The level and
    // experience texts, 401 and 403, are left out of the clearing, since their size suits any
    // hero.
    drawing = true;
    UITextClear(kName, kName);
    UITextClear(kDesc, 409);
    UIClear(400, 499);
    ButtonsClear(400, 499);
    UITextClear(kViewFirst, kViewLast);
    UIClear(kViewFirst, kViewLast);
  }

  // The selected hero.
  if (hero_chosen) {
    const std::string id = *hero_chosen;
    const HeroPow* pow = Global::FindPow(id);
    const bool owned = Global::HeroOwned(id);
    const bool view = hl.move_details;

    if (!ui_bm.count(kPortrait) && !drawing) {
      drawing = true;
      if (auto picture = PortraitPicture(*this, id, owned)) {
        auto node = NewImage(*this, kPortrait, picture);
        // Scales the portrait to 0.46 / 0.85 of the panel's height, about 325 on a panel of 600.
        const double s = 0.46 * ph / 0.85 / picture->Height();
        const double h = picture->Height() * s;
        // The portrait lacks the avatar's left 30%, so the avatar's middle lies 0.2 / 0.7 = 2/7
        // into it. That point is put at 31% of the panel's width.
        node->SetPlacement(px + 0.31 * pw - picture->Width() * s * 2 / 7, py + 0.12 * ph - 0.135 * h, s, s);
      }
    }
    if (DisplayNode* portrait = Widget(ui_bm, kPortrait)) {
      portrait->visible = !view;
      Raise(ui_bm[kPortrait]);
      // Made only once the portrait exists, because it takes its height and top from it.
      if (!ui_bm.count(kCover)) {
        const double h = DisplayedHeight(*portrait);
        if (auto cover = HeroListPicture(art.get(), "ui_box_hero_cover", std::ceil(0.5 * pw), std::ceil(h))) {
          NewImage(*this, kCover, cover)->SetPlacement(px + 0.45 * pw, portrait->matrix.ty);
        }
      }
    }
    if (ui_bm.count(kCover)) {
      ui_bm[kCover]->visible = owned;
      // Raised after the portrait, which it overlaps.
      Raise(ui_bm[kCover]);
    }

    // The star picture and its twelve images, once a visit.
    if (!ui_bmp.count(kStarPicture)) {
      const double sh = std::floor(0.045 * ph);
      // The bitmap is made even if the star picture is missing, so the widths and heights read
      // below exist.
      auto picture = Bitmap::Create(static_cast<int>(std::ceil(0.0477 * ph)), static_cast<int>(std::ceil(0.045 * ph)),
                                    true, 0);
      if (auto star = HeroListPicture(art.get(), "hero_star", 0, sh)) picture->Draw(*star, Matrix{});
      for (int j = 0; j < 12; ++j) NewImage(*this, kStars + j, picture)->visible = false;
      ui_bmp[kStarPicture] = picture;
    }
    const double star_w = ui_bmp[kStarPicture]->Width(), star_h = ui_bmp[kStarPicture]->Height();
    // Six is the number of ids set aside for stars; more would run into the glows.
    const int stars = std::clamp(pow ? pow->stars : 0, 0, 6);

    // The name gives up 0.95 of a star's width per star. On a panel of 400 x 600 with three stars
    // 29 wide, 380 - 82.65 - 30 leaves it 267.35. The reference taken next relies on this call
    // having made the widget.
    ShowUIText(kName, owned ? Word(id) : Txt("herolockedname"), kBlack, px + 0.05 * ph, py + 0.04 * ph,
               std::max(1.0, 0.95 * pw - 0.95 * star_w * stars - 0.05 * ph), 0.07 * ph, "l");
    const DisplayNode& name = *ui_texts[kName];
    const double name_right = name.matrix.tx + DisplayedWidth(name);
    for (int j = 0; j < 6; ++j) {
      const auto star_at = ui_bm.find(kStars + j), glow_at = ui_bm.find(kGlows + j);
      if (star_at == ui_bm.end() || glow_at == ui_bm.end() || !star_at->second || !glow_at->second) continue;
      const std::shared_ptr<DisplayNode>& star = star_at->second;
      const std::shared_ptr<DisplayNode>& glow = glow_at->second;
      const bool on = j < stars;
      star->visible = glow->visible = on;
      if (!on) continue;
      // The stars follow the name's displayed end, so a short name draws them closer.
      star->SetPlacement(name_right + 0.95 * star_w * (j + 0.2), py + 0.0735 * ph - star_h / 2);
      Raise(star);
      if (quiet) {
        // The third argument differs by 100 from star to star, so the glows do not all get the
        // same value. While an alert is up the glow is simply laid on its star.
        BlinkButton(glow, star, -100 * j, 1);
      } else {
        glow->matrix = star->matrix;
        Raise(glow);
      }
    }

    const std::string level_word = Txt("level");
    if (!ui_texts.count(kLevel) && !drawing) FittedText(*this, kLevel, level_word + " ???", 0.4 * pw, 0.056 * ph, kBlack);
    if (!ui_texts.count(kExp) && !drawing) FittedText(*this, kExp, Txt("exp") + " 999/1000", 0.4 * pw, 0.045 * ph, kBlack);
    if (DisplayNode* level = Widget(ui_texts, kLevel)) {
      // The text waits until nothing is being built, so after a new selection the old value may
      // stand for a few frames.
      if (!drawing) level->text->text = level_word + " " + (owned && pow ? std::to_string(pow->lv) : "???");
      level->SetPlacement(px + 0.55 * pw, py + 0.11 * ph);
      level->visible = !view;
      Raise(ui_texts[kLevel]);
      if (DisplayNode* exp = Widget(ui_texts, kExp)) {
        // Experience is shown within the current thousand: 2345 reads "345/1000".
        if (!drawing) exp->text->text = Txt("exp") + " " + (owned && pow ? std::to_string(pow->c % 1000) + "/1000" : "???");
        exp->SetPlacement(px + 0.55 * pw, level->matrix.ty + DisplayedHeight(*level) + 0.1 * DisplayedHeight(*exp));
        exp->visible = !view;
        Raise(ui_texts[kExp]);
      }
    }

    // The description, browse mode only.
    if (!gamesetup_page && !ui_texts.count(kDesc) && !drawing) {
      // Claims the frame, so the missing icons and the link wait for a later one.
      drawing = true;
      if (!owned) {
        ShowUIText(kDesc, Txt("heronotown"), kBlack, px + 0.075 * pw, py + 0.61 * ph, 0.85 * pw, 0.1 * ph, "c");
      } else {
        auto field = std::make_shared<TextField>();
        field->text = Word(id + "_desc");
        field->font = Txt("font");
        field->color = kBlack;
        field->word_wrap = true;
        field->width = 0.86 * pw;
        const DisplayNode* level = Widget(ui_texts, kLevel);
        const double level_size = level ? level->text->size : 12;
        // The fitted size is remembered per hero, which spares the repeated measuring when that
        // hero is selected again.
        if (auto kept = herolist_desc_font.find(id); kept != herolist_desc_font.end()) {
          field->size = kept->second;
        } else {
          field->size = level_size;
          for (bool first = true; field->size > kSmallestFont && MeasureText(*field).height > 0.35 * ph; first = false) {
            // From a level size of 30 the text tries 27, then 25, 23 and so on, and never goes
            // below 5, even if it is still too high.
            field->size = std::max(kSmallestFont, first ? level_size - 3 : field->size - 2);
          }
          herolist_desc_font[id] = field->size;
        }
        auto node = TheStage().NewTextNode(field);
        node->SetPlacement(px + 0.07 * pw, py + 0.61 * ph);
        ui_texts[kDesc] = node;
      }
    }
    if (ui_texts.count(kDesc)) {
      ui_texts[kDesc]->visible = !view;
      Raise(ui_texts[kDesc]);
    }

    // The move icons: two rows filled column by column.
    const auto moves = mosi.find(id);
    // A hero not owned shows no icons. The limit of four keeps the ids within 402 to 405.
    const size_t count = owned && moves != mosi.end() ? std::min<size_t>(moves->second.size(), 4) : 0;
    for (size_t i = 0; i < count; ++i) {
      const int k = kIcons + static_cast<int>(i);
      if (!ui_bm.count(k) && !drawing) {
        if (auto icon = HeroListPicture(art.get(), "button_move_" + std::to_string(moves->second[i]), 0,
                                        std::floor(0.105 * ph), 1, "bounds")) {
          // Moves 0 and 1 fill the first column from top to bottom, 2 and 3 the second. Of three
          // moves, the last is centred beside the pair: 0.3575 is 0.3 plus half the row step of
          // 0.115.
          double x = 0.56 * pw + std::floor(i / 2.0) * 0.115 * ph, y = (0.3 + (i % 2) * 0.115) * ph;
          if (count == 3 && i == 2) x = 0.56 * pw + 0.1 * ph, y = 0.3575 * ph;
          NewImage(*this, k, icon)->SetPlacement(px + x, py + y);
        }
      }
      if (ui_bm.count(k)) {
        ui_bm[k]->visible = !view;
        Raise(ui_bm[k]);
      }
    }

    if (!ui_texts.count(kLink) && !drawing) {
      FittedText(*this, kLink, Txt("details"), 0.4 * pw, 0.045 * ph, kLinkColour).text->text = Txt("details");
    }
    if (DisplayNode* link = Widget(ui_texts, kLink)) {
      // Centred on 73% of the panel's width. Whether the link is visible is decided in
      // HeroDetailsLinkStep.
      link->SetPlacement(px + 0.73 * pw - DisplayedWidth(*link) / 2, py + 0.53 * ph);
      Raise(ui_texts[kLink]);
    }
  } else {
    // The stars are not cleared with the old selection, so they have to be hidden here.
    for (int j = 0; j < 12; ++j) Show(ui_bm, kStars + j, false);
  }

  // The hint with nobody selected.
  if (!ui_texts.count(kHint) && !drawing && !hero_chosen) {
    // The hint's box is half the panel high, centred at 40% of the height in the game setup and at
    // 50% otherwise.
    const double mid = (gamesetup_page ? 0.4 : 0.5) * ph;
    ShowUIText(kHint, Txt("taponhero"), kBlack, px + 0.1 * pw, py + mid - 0.25 * ph, 0.8 * pw, 0.5 * ph, "c");
  }
  if (ui_texts.count(kHint)) {
    ui_texts[kHint]->visible = !hero_chosen;
    Raise(ui_texts[kHint]);
  }

  // The hero shown this frame, for the next frame's change test.
  hl.hero_chosen0 = hero_chosen;
}

// Handles the back link, then removes the view or lays it out. In this order a press on the link
// takes the view away in the same frame.
void AppShell::HeroMoveViewStep() {
  HeroListPage& hl = hero_list;
  const double px = hl.panel_x, py = hl.panel_y, pw = hl.panel_w, ph = hl.panel_h;

  // The back link, with a generous margin round it.
  if (alertmsg.empty() && hl.move_details && ui_texts.count(kViewBack)) {
    const DisplayNode& back = *ui_texts[kViewBack];
    const double w = DisplayedWidth(back), h = DisplayedHeight(back);
    const double x = back.matrix.tx, y = back.matrix.ty;
    // A link of 100 x 20 at (50, 400) answers from 30 to 170 across and from 394 to 426 down.
    if (NewPress() && touchx >= x - 0.2 * w && touchx <= x + 1.2 * w && touchy >= y - 0.3 * h &&
        touchy <= y + 1.3 * h) {
      // Marks the press as used, so that it does not also open the view again through
      // HeroDetailsLinkStep.
      touchcount0 = touchcount;
      G::PlaySfx(G::_sfx_click2);
      hl.move_details = false;
    }
  }

  // Off: the view's widgets go.
  if (!hl.move_details && ui_texts.count(kViewTitle)) {
    // The title serves as the sign that the view was built, as it is made in the view's first
    // frame without waiting for `drawing`.
    UITextClear(kViewFirst, kViewLast);
    UIClear(kViewFirst, kViewLast);
  }

  // On: the moves listed with their costs and requirements.
  if (!hl.move_details || !hero_chosen) return;
  const std::string id = *hero_chosen;
  ShowUIText(kViewTitle, Txt("specialmove"), kBlack, px + 0.1 * pw, py + 0.12 * ph, 0.6 * pw, 0.055 * ph, "l");
  double y = std::floor(0.21 * ph);
  const auto moves = mosi.find(id);
  // Nine is the most the id scheme allows before the costs would meet the title.
  const size_t count = moves != mosi.end() ? std::min<size_t>(moves->second.size(), 9) : 0;
  const std::vector<std::string>* names = LangRow(mo_name, current_lang, id);
  const std::vector<std::string>* reqs = LangRow(mo_req, current_lang, id);
  for (size_t i = 0; i < count; ++i) {
    const int k = kViewIcons + static_cast<int>(i);
    // The name text marks the row as built. It is made even when the icon or the name is missing,
    // so such a row is not built again every frame.
    if (!ui_texts.count(k) && !drawing) {
      if (auto icon = HeroListPicture(art.get(), "button_move_" + std::to_string(moves->second[i]), 0,
                                      std::floor(0.14 * ph), 1, "bounds")) {
        NewImage(*this, k, icon);
      }
      const std::string name = names && i < names->size() ? (*names)[i] : std::string();
      FittedText(*this, k, name, 0.6 * pw, 0.048 * ph, kBlack).text->text = name;
      // The sample has no font tags, so the fitting measures only what will be seen; the tagged
      // text is put in afterwards.
      DisplayNode& cost = FittedText(*this, k + kViewCost, Txt("costs") + "MP88% HP1.5%", 0.6 * pw, 0.048 * ph, kBlack);
      const int* mp = Entry(moMP, id, i);
      const int* hp = Entry(moHP, id, i);
      cost.text->html = true;
      // A move without an entry in a cost table counts as 0 there, and with both at 0 the line
      // says that it costs nothing.
      cost.text->text = CostLine(*this, mp ? *mp : 0, hp ? *hp : 0);
      if (reqs && i < reqs->size() && !(*reqs)[i].empty()) {
        FittedText(*this, k + kViewReq, (*reqs)[i], 0.6 * pw, 0.048 * ph, kBlack).text->text = (*reqs)[i];
      }
    }
    // Without an icon the texts move to the left edge, while the row keeps the height an icon was
    // asked for.
    double icon_w = 0, icon_h = std::floor(0.14 * ph);
    if (DisplayNode* icon = Widget(ui_bm, k)) {
      icon_w = DisplayedWidth(*icon), icon_h = DisplayedHeight(*icon);
      icon->SetPlacement(px + 0.08 * pw, py + y);
      Raise(ui_bm[k]);
    }
    const double left = px + 0.08 * pw + 1.1 * icon_w;
    if (DisplayNode* name = Widget(ui_texts, k)) {
      name->SetPlacement(left, py + y);
      Raise(ui_texts[k]);
      if (DisplayNode* cost = Widget(ui_texts, k + kViewCost)) {
        // Each line hangs below the one before by 1.05 of its displayed height, so name, cost and
        // requirement are placed in that order.
        cost->SetPlacement(left, py + y + 1.05 * DisplayedHeight(*name));
        Raise(ui_texts[k + kViewCost]);
        if (DisplayNode* req = Widget(ui_texts, k + kViewReq)) {
          req->SetPlacement(left, cost->matrix.ty + 1.05 * DisplayedHeight(*cost));
          Raise(ui_texts[k + kViewReq]);
        }
      }
    }
    // An icon 84 high on a panel of 600 moves the next row down by floor(84 + 18) = 102.
    y += std::floor(icon_h + 0.03 * ph);
  }
  // Placed after the loop because only then is y the end of the list. The place is set once, when
  // the link is made.
  if (!ui_texts.count(kViewBack) && !drawing) {
    ShowUIText(kViewBack, Txt("back"), kLinkColour, px + 0.1 * pw, py + y - 0.01 * ph, 0.8 * pw, 0.055 * ph, "c");
  }
  if (ui_texts.count(kViewBack)) Raise(ui_texts[kViewBack]);
}

// Shows the details link and opens the move view on a press. The link is hidden while the panel is
// building, while the view is open and for a hero not owned.
void AppShell::HeroDetailsLinkStep() {
  HeroListPage& hl = hero_list;
  DisplayNode* link = Widget(ui_texts, kLink);
  const bool shown = link && hero_chosen && !drawing && !hl.move_details && Global::HeroOwned(*hero_chosen);
  if (link) link->visible = shown;
  if (!shown || !alertmsg.empty() || !NewPress()) return;
  const double px = hl.panel_x, py = hl.panel_y, pw = hl.panel_w, ph = hl.panel_h;
  // The area that answers is much larger than the link and takes in the move icons above it: on a
  // panel of 400 x 600 it spans 220 to 360 across and 144 to 387 down.
  if (touchx < px + 0.55 * pw || touchx > px + 0.9 * pw || touchy < py + 0.24 * ph || touchy > py + 0.645 * ph) return;
  touchcount0 = touchcount;
  G::PlaySfx(G::_sfx_click2);
  hl.move_details = true;
  // Visibility was settled above, before the press, so the link is hidden here to vanish in this
  // same frame.
  link->visible = false;
}
