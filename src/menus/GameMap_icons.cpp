// The mode icons of the game map's act pages: the opening of modes without an
// unlock condition, the icon and caption pictures, the icons of one page with
// their tap test and the marker of the mode to play next.
#include <algorithm>
#include <cmath>

#include "core/C.h"
#include "core/G.h"
#include "core/Runtime.h"
#include "core/TextPicture.h"
#include "data/Global.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/HighQuality.h"

namespace {

// Draws the mode icons and turns taps on them into the map's choice. An icon is found by its slot
// plus act times kSlots, and that index is shared by the nodes, the captions, the position tables
// and the remembered places. MakeIconPictures fills the lists from gamemap.kept_icons and draws
// only what is missing there. On each frame ActIcons picks a look through IconLook, tests the tap
// against the place of the frame before, stores the new place and passes a tap to IconTap.
constexpr int kSlots = AppShell::icon_no;
constexpr int kActPages = 8;
constexpr int kLooks = 4;  // normal, chosen, and both with the tick
constexpr int kLockSet = 0;
constexpr int kWaitSet = 9;
// The order matters: entry 0 is the lock, entry mode + 1 belongs to each mode and entry 9 is the
// waiting look. IconLook computes its index from these positions.
const char* const kIconArts[] = {"icon_lock",   "icon_tutorial",   "icon_duel", "icon_mission", "icon_story",
                                 "icon_battle", "icon_tournament", "icon_vs",   "icon_training", "icon_wait"};

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

int Stages(int act, int mode) { return Global::OpenStages(act, mode); }

}  // namespace

// Runs its search once for each act. An act beyond act_reached returns without being marked, so it
// is looked at again once it has been reached.
void AppShell::OpenUnconditionedModes(int act) {
  if (act > Global::act_reached || Global::stage_start_check[act]) return;
  bool opened = false;
  for (int j = 0; j < kSlots; ++j) {
    if (act >= static_cast<int>(Global::stages.size()) || j >= static_cast<int>(Global::stages[act].size())) break;
    if (Global::stages[act][j] != 0) continue;
    const StageRow* first = Global::StageRowAt(act, j, 0);
    if (!first || first->unlock_mode != -1) continue;
    // One open stage means that the first can be played. Modes that already have open stages were
    // skipped above, so no progress is overwritten.
    Global::stages[act][j] = 1;
    opened = true;
  }
  // Saves only if something was opened and there is a store to write to.
  if (opened && so) Global::SaveStages(*so);
  Global::stage_start_check[act] = true;
}

void AppShell::MakeIconPictures() {
  std::optional<HighQualityWhile> high;
  // Stays in force until the method returns, so it covers both the looks and the captions.
  if (gm_q) high.emplace();
  auto& kept = gamemap.kept_icons;
  // A change of size, quality or language empties the kept pictures, which makes both blocks below
  // draw again.
  if (kept.stage_w != stageW || kept.stage_h != stageH || kept.quality != gm_q || kept.lang != current_lang) {
    kept = GameMapState::IconPictures{stageW, stageH, gm_q, current_lang, {}, {}, nullptr};
  }
  if (icon_bmps.empty()) {
    if (kept.looks.empty()) DrawIconLooks();
    icon_bmps = kept.looks;
    icon_bms.clear();
    // The nodes start without a picture; ActIcons gives each one its look on every frame.
    for (int k = 0; k < kActPages * kSlots; ++k) icon_bms.push_back(TheStage().NewBitmapNode());
    ui_bmp[GameMapState::kMarkerId] = kept.marker;
    auto& node = ui_bm[GameMapState::kMarkerId];
    if (node) TheStage().Remove(node);
    node = TheStage().NewBitmapNode(kept.marker);
    node->visible = false;
  }
  if (icon_text_bmps.empty()) {
    if (kept.captions.empty()) DrawIconCaptions();
    icon_text_bmps = kept.captions;
    icon_text_bms.clear();
    for (int n = 0; n < kActPages * kSlots; ++n) {
      // All acts share one caption picture for a slot. It is null where the language has no text,
      // which ActIcons checks before showing it.
      icon_text_bms.push_back(TheStage().NewBitmapNode(icon_text_bmps[n % kSlots]));
    }
  }
}

void AppShell::DrawIconLooks() {
  auto tick = art ? art->Make("icon_tick") : nullptr;
  // The width follows the mean of the stage's height and its width brought to 16:9. A stage of
  // 1777 by 1000 gives 0.1125 * 1000 = 112.5.
  const double want_w = 0.1125 * (stageH + stageW / 1.777) / 2;
  Matrix last;
  std::vector<std::shared_ptr<Bitmap>> sets;
  for (const char* name : kIconArts) {
    auto clip = art ? art->Make(name) : nullptr;
    if (!clip) {
      trace::Write(std::string("game map: no icon art \"") + name + "\"");
      // Missing art still adds four empty pictures, otherwise the sets after it would shift and
      // IconLook would point at the wrong icons.
      for (int k = 0; k < kLooks; ++k) sets.push_back(Bitmap::Create(1, 1, true, 0));
      continue;
    }
    const ArtRect b = GetMCbounds(*clip);
    const double s = b.width > 0 ? want_w / b.width : 1;
    Matrix m;
    m.Translate(-b.x, -b.y);
    m.Scale(s, s);
    last = m;
    auto looks = GetMCbmps(*clip, "bounds", m, static_cast<int>(std::ceil(b.width * s)),
                           static_cast<int>(std::ceil(b.height * s)), tick.get(), -1);
    if (looks.size() != kLooks) trace::Write(std::string("game map: icon art \"") + name + "\" needs two frames");
    // Brings the list to exactly four, with gaps filled below, so that the index arithmetic holds
    // and no look is null when ActIcons reads its size.
    looks.resize(kLooks);
    for (auto& look : looks)
      if (!look) look = Bitmap::Create(1, 1, true, 0);
    sets.insert(sets.end(), looks.begin(), looks.end());
  }
  // The marker, drawn as the last icon art was.
  const auto& lock_chosen = sets[kLockSet * kLooks + 1];
  // The size comes from the lock's chosen look, a reference into sets, so this has to happen
  // before sets is moved away at the end.
  auto marker = Bitmap::Create(lock_chosen->Width(), lock_chosen->Height(), true, 0);
  if (auto clip = art ? art->Make(current_lang == "en" ? "icon_new_en" : "icon_new_b5") : nullptr) {
    clip->DrawInto(*marker, last, nullptr, BlendMode::Normal, true);
  }
  gamemap.kept_icons.looks = std::move(sets);
  gamemap.kept_icons.marker = std::move(marker);
}

void AppShell::DrawIconCaptions() {
  // Close to 1 on a 16:9 stage, as 0.564 * 1.777 is about 1.002; a wider stage gets larger
  // captions.
  const double k = 0.564 * stageW / stageH;
  TextOutline glow;
  glow.color = 0xFFEEDD;
  glow.blur = stageH / 100.0;
  glow.margin = std::ceil(glow.blur);
  // Has one entry for each slot even when texts are missing, so a drawn set is never mistaken for
  // an empty one.
  std::vector<std::shared_ptr<Bitmap>> captions(kSlots);
  for (int slot = 0; slot < kSlots; ++slot) {
    auto text = LangText("playingmode" + std::to_string(slot));
    if (!text) continue;
    auto field = GenTextA(stageW * 0.3 * k, stageH * 0.05 * k, *text, Txt("font"), 0x000000, std::nullopt, true);
    captions[slot] = OutlinedTextPicture(*field, glow);
  }
  gamemap.kept_icons.captions = std::move(captions);
}

void AppShell::HideActIcons(int act) {
  for (int j = 0; j < kSlots; ++j) {
    const size_t idx = static_cast<size_t>(j + act * kSlots);
    // The bounds are tested because pages are placed before the icon nodes have been made.
    if (idx < icon_bms.size() && icon_bms[idx]) icon_bms[idx]->visible = false;
    if (idx < icon_text_bms.size() && icon_text_bms[idx]) icon_text_bms[idx]->visible = false;
  }
}

// Returns an index into the looks: the set times four, plus 2 for the tick and 1 when chosen. For
// mode 2, with all stages cleared and chosen, that is 3 * 4 + 2 + 1 = 15. The lock wins over
// everything but the chosen mark, and tutorial and training never get the tick.
int AppShell::IconLook(int act, int mode) const {
  const bool chosen = icon_chosen == mode && icon_chosen_map == act;
  int set = mode + 1, look = 0;
  const int open = Stages(act, mode);
  if (act > Global::act_reached || open == 0) {
    set = kLockSet;
  } else if (mode == C::mode_training) {
    set = TrainingWaiting() ? kWaitSet : mode + 1;
  } else if (mode != C::mode_tutorial && open > Global::StageCount(act, mode)) {
    // The open count passes the stage count once the last stage is cleared: 6 open of 5.
    look = 2;
  }
  return set * kLooks + look + (chosen ? 1 : 0);
}

void AppShell::ActIcons(int act) {
  if (icon_bms.size() < static_cast<size_t>(kActPages * kSlots) || icon_bmps.empty()) return;
  const double br = gamemap_border_h_r;
  const bool pending = MapPopupPending();
  for (int j = 0; j < kSlots; ++j) {
    const int idx = j + act * kSlots;
    DisplayNode& icon = *icon_bms[idx];
    DisplayNode* caption = idx < static_cast<int>(icon_text_bms.size()) ? icon_text_bms[idx].get() : nullptr;
    // An entry of "n" means that the act has no icon in this slot.
    if (idx >= static_cast<int>(icon_a.size()) || icon_a[idx] == "n") {
      icon.visible = false;
      if (caption) caption->visible = false;
      continue;
    }
    icon.bitmap = icon_bmps[IconLook(act, j)];
    // The tap test, against where the player saw the icon.
    auto seen = gamemap.icon_place.find(idx);
    bool candidate = false;
    // Only the page in front takes taps, and neither a popup nor the top bar lets one through. An
    // icon without a remembered place has not been placed yet and cannot be tapped.
    if (seen != gamemap.icon_place.end() && act == gamemap_i && !pending && touchy > gamemap_border_h) {
      const GameMapState::Place& p = seen->second;
      // The area is larger than the icon, with more room below, where the caption is. An icon at
      // 100 with a width of 80 takes taps from 60 to 220.
      candidate = touchx >= p.x - 0.5 * p.w && touchx <= p.x + 1.5 * p.w && touchy >= p.y - 0.3 * p.h &&
                  touchy <= p.y + 1.6 * p.h;
    }
    if (candidate && NewPress()) {
      touchcount0 = touchcount;
      gamemap.icon_pressed = idx;
      IconTap(act, j);
    }
    // The pressed look ends when the finger leaves the area or all touches are gone.
    if (gamemap.icon_pressed == idx && (!candidate || touchcount == 0)) gamemap.icon_pressed = -1;
    icon.alpha = gamemap.icon_pressed == idx ? 0.98 : 1;
    // Placement: the icon and its caption centred on a point of the map area.
    const double iw = icon.bitmap->Width(), ih = icon.bitmap->Height();
    const double ch = caption && caption->bitmap ? caption->bitmap->Height() : 0;
    // Taking the centring term off the strip places icons within the part of the stage left of the
    // box, however wide the page is. At rest the strip terms cancel for the page in front: a width
    // of 1000, a box share of 0.3, icon_x 0.5 and an icon 80 wide give 350 - 40 = 310.
    const double x = gamemap.strip_left - gamemap.strip_c + act * gamemap_w +
                     stageW * (1 - gamemap_box_w_r) * icon_x[idx] - iw / 2;
    // icon_y runs from 0 at the top bar to 1 at the bottom bar; half the caption's height is taken
    // off so that icon and caption are centred together.
    const double y = stageH * (1 - 2 * br) * icon_y[idx] + stageH * br - ih / 2 - ch / 2;
    // Stored after the tap test, so the next frame tests against this position.
    gamemap.icon_place[idx] = GameMapState::Place{x, y, iw, ih};
    if (x < -iw || x > stageW) {
      icon.visible = false;
      if (caption) caption->visible = false;
      continue;
    }
    icon.SetPlacement(x, y);
    icon.visible = true;
    TheStage().Add(icon_bms[idx]);
    if (caption && caption->bitmap) {
      caption->SetPlacement(x + iw / 2 - caption->bitmap->Width() / 2.0, y + ih);
      caption->visible = true;
      TheStage().Add(icon_text_bms[idx]);
    }
    // Shown on one icon only, that of the stored mode on the act reached, and not during the
    // intro.
    if (act == Global::act_reached && j == Global::mode_to_choose && intro <= 0 && Widget(ui_bm, GameMapState::kMarkerId)) {
      DisplayNode& marker = *ui_bm[GameMapState::kMarkerId];
      marker.SetPlacement(x + 0.2 * iw, y + 0.2 * ih);
      marker.visible = true;
      TheStage().Add(ui_bm[GameMapState::kMarkerId]);
    }
  }
}

void AppShell::IconTap(int act, int mode) {
  // On a locked act a tap only makes a sound; the earlier choice stays.
  if (act > Global::act_reached) {
    G::PlaySfx(G::_sfx_brick_burst);
    return;
  }
  if (mode == C::mode_tutorial) {
    G::PlaySfx(G::_sfx_bubble);
    // GameMapRun carries on with this frame after the tap, so the release is cleared here for the
    // steps that follow.
    released = false;
    tutorial_first = tutorial_p = 1;
    // At least two tutorial pages can be seen: 0 done gives 2, 5 done gives 5.
    tutorial_last = Global::tutorial_done < 2 ? 2 : Global::tutorial_done;
    tutorial_allow_back = true;
    tutorial_exit = c_gamemap;
    SetPage(c_tutorial);
    return;
  }
  const int open = Stages(act, mode);
  G::PlaySfx(open == 0 ? G::_sfx_brick_burst : G::_sfx_bubble);
  // The newest open stage; the last one once every stage is cleared.
  const int stage = std::min(open - 1, Global::StageCount(act, mode) - 1);
  // A locked mode is still chosen, with stage -1: the box can then tell what opens it while FIGHT
  // stays hidden. With 5 stages and 6 open, the stage is min(5, 4) = 4.
  ChooseOnMap(act, mode, open == 0 ? -1 : stage);
}
