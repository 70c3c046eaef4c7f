// The game map's top bar: Heroes and Cards in the top border, Friends and
// Options in the bottom one. Each slot keeps one id for its button and its
// label; the widgets outlive the map on the way to the two lists, which hide
// them.
#include <cmath>
#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

struct Slot {
  const char* art;
  const char* label_key;
  bool top;
};
// The index in this table is the widget id, so the order has to match the switch in DrawTopBar,
// kOptions and the test for id 1 there.
constexpr Slot kSlots[] = {
    {"button_heroes", "heroes", true},
    {"button_cards", "cards", true},
    {"button_friends", "friends", false},
    {"button_option", "options", false},
};
constexpr int kOptions = 3;
// The display name that shows the ad-offer countdown in place of "Options".
constexpr const char* kDebugName = "#qwayygxxe";

// A widget that has not been made yet is passed over, so the bar can be hidden before it was ever
// drawn.
void Show(std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id, bool on) {
  if (DisplayNode* n = AppShell::Widget(table, id)) n->visible = on;
}

}  // namespace

// A label is built only while its entry is empty; later calls add, show and place it again, which
// also undoes HideTopBar.
void AppShell::DrawTopBar() {
  const double W = stageW;
  const double border = stageH * gamemap_border_h_r;
  for (int id = 0; id < 4; ++id) {
    const Slot& slot = kSlots[id];
    const double mid_y = slot.top ? border / 2 : stageH - border / 2;

    AddButton(id, slot.art, 7, 75 * gamemap_border_h_r, 0.3);
    DisplayNode* button = Widget(buttons_bm, id);
    if (!button) continue;
    const double b = buttons_bmp[id] ? buttons_bmp[id]->Width() : 0;
    button->visible = true;

    auto& label = ui_texts[id];
    if (!label) {
      std::string text = Txt(slot.label_key);
      // The number is now minus nextAskAdTime, so it is negative while that time lies ahead: 2500
      // ms before it gives -2.
      if (id == kOptions && Global::player_name == kDebugName) {
        const double now = static_cast<double>(Runtime::Get().clock->Milliseconds());
        text = std::to_string(static_cast<long long>(std::trunc((now - nextAskAdTime) / 1000)));
      }
      auto field = GenTextA(std::max(1.0, W * 0.18 - b), 0.52 * 0.564 * gamemap_border_h_r * W, text, Txt("font"),
                            0xFFFFFF, std::nullopt, true);
      label = TheStage().NewTextNode(field);
    }
    TheStage().Add(label);
    label->visible = true;
    const double label_w = DisplayedWidth(*label), label_h = DisplayedHeight(*label);
    double label_x = 0;
    // Options is laid out from the right edge: with W 1000, a label 100 wide and a button 40 wide,
    // the label starts at 872.5 and the button's centre is at 845.
    if (id == kOptions) {
      label_x = 0.9725 * W - label_w;
      buttons_x[id] = label_x - 0.0075 * W - b / 2;
    } else {
      // The others run from the left: with W 1000 and a button 40 wide, id 0 has its centre at 40
      // and its label at 67.5.
      const double left = id == 1 ? 0.26 : 0.02;
      buttons_x[id] = left * W + b / 2;
      label_x = (left + 0.0075) * W + b;
    }
    buttons_y[id] = mid_y;
    label->SetPlacement(label_x, mid_y - label_h / 2);

    // Off the map page, while drawing or with a popup pending, the bar is still placed but takes
    // no taps.
    const bool taps = page == c_gamemap && !drawing && !MapPopupPending();
    if (taps && CheckPressButton(id, false, 1.3, true, label.get(), true, G::_sfx_click2, true)) {
      switch (id) {
        case 0:
          Global::enemy_hero.clear();
          SetPage(c_herolist);
          break;
        case 1: SetPage(c_cardlist); break;
        case 2:
          // The code page opens only while by_code is empty and invite_code is not.
          if (Global::by_code.empty() && !Global::invite_code.empty()) {
            ResetAskCode();
            if (!Global::by_code_submitting.empty()) askcode_state = 4;
            SetPage(c_askcode);
          } else {
            hide_detail_button_in_referfriend = false;
            SetPage(c_referfriend);
          }
          break;
        default: SetPage(c_options); break;
      }
    }
    PosButton(id);
  }
}

void AppShell::HideTopBar() {
  for (int id = 0; id < 4; ++id) {
    Show(buttons_bm, id, false);
    Show(ui_texts, id, false);
    Show(ui_bm, id, false);
  }
}
