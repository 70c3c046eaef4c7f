// The options page: the name, sound, music and language rows, the play
// figures and the referral code on one panel, the two web buttons under it,
// the notices button in the top border and the close cross. Values are built
// once per visit; a switched row rebuilds only its own value, a language
// switch the whole page in the same frame.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "menus/HeroList.h"
#include "online/Announcement.h"
#include "online/InHouseAd.h"
#include "platform/api/Store.h"
#include "platform/api/Trace.h"
#include "platform/codec/amf/AmfValue.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"

namespace {

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// A row's label, icon and value are found by adding the row number to a base: labels and icons
// from 114, values from 124 to 130. The name and share buttons reuse 124 and 130 without a clash,
// because buttons and texts are kept in separate tables.
constexpr int kClose = 20, kPanel = 110, kTitle = 113, kLabel = 114, kValue = 124;
constexpr int kNameButton = 124, kShareButton = 130, kWebsite = 150, kGroup = 151, kNotices = 153;
// The sound, music and language rows must stay consecutive, since the icon loop counts up from
// kSoundRow. The last row is a centred hint that has no value.
constexpr int kRows = 8, kSoundRow = 1, kMusicRow = 2, kLanguageRow = 3, kNameRow = 0, kCodeRow = 6;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kOrange = 0xFD7C48;
constexpr double kOffAlpha = 0.4;

const char* const kLabelKeys[kRows] = {"Displayname", "SoundEffect", "BackgroundMusic", "Language",
                                       "win_rate",    "stat_time",   "option_YourCode", "control_adjusted"};

// A null node is passed over, so the result of At can be handed in unchecked.
void Raise(const std::shared_ptr<DisplayNode>& node) {
  if (node) TheStage().Add(node);
}

// Looks up without inserting. Indexing the table with [] would leave a null entry, and the count()
// tests that guard each build would then take the piece as already made.
std::shared_ptr<DisplayNode> At(const std::unordered_map<int, std::shared_ptr<DisplayNode>>& table, int id) {
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}

// A failed flush is only traced: the setting stays switched for this session. Without a store
// nothing is written.
void StoreValue(Store* so, const char* key, const amf::Value& value) {
  if (!so) return;
  so->Set(key, value);
  std::string error;
  if (!so->Flush(&error)) trace::Write(std::string("save store: flush of \"") + key + "\" failed: " + error);
}

// Every piece of the page is built only when its table entry is missing, so emptying the tables is
// what makes it build again.
void ClearAll(AppShell& a) {
  a.ButtonsClear();
  a.UIClear();
  a.UITextClear();
}

}  // namespace

std::string AppShell::WinRateText(int wins, int losses) {
  // Both counts may stand at INT32_MAX: their sum takes 64 bits.
  const int64_t played = int64_t{wins} + losses;
  // Also keeps the division below from dividing by zero.
  if (played <= 0) return "0%";
  // Rounds half up: 2 wins and 1 loss give 67%, 1 win and 7 losses give 12.5 and so 13%.
  return std::to_string(static_cast<int>(std::floor(100.0 * wins / static_cast<double>(played) + 0.5))) + "%";
}

// Both parts are rounded down: 135.5 minutes read as 2 hours and 15 mins.
std::string AppShell::TimePlayedText(double minutes) const {
  const double h = std::floor(minutes / 60), n = std::floor(minutes - 60 * h);
  return std::to_string(static_cast<long long>(h)) + " " + Txt("hours") + " " + std::to_string(static_cast<long long>(n)) +
         " " + Txt("mins");
}

// Row 0 starts at 0.18 of the stage height and row 7 at 0.74. Labels, icons, values and row
// buttons all take their height from here, so they move together.
double AppShell::OptionsRowTop(int row) const { return stageH * (0.18 + 0.08 * row); }

void AppShell::OptionsRun() {
  const double W = stageW, S = stageH, rowH = 0.6 * TopTitleH();
  // Taken once at the start of the frame: while a message waits, the name, share and close buttons
  // are not checked for presses.
  const bool quiet = alertmsg.empty();

  // An unseen notice opens the notice page, which comes back here.
  if (!Announcement::texts.empty() && Announcement::show_i < static_cast<int>(Announcement::texts.size())) {
    // The return comes before anything of this page is built or raised in this frame.
    announcement_return_page = c_options;
    SetPage(c_announcement);
    return;
  }

  // Row switches.
  if (ui_texts.count(kLabel) && NewPress()) {
    // The touch areas are measured from the texts already on the page, so a row can be switched
    // only after a frame has built its label and value.
    for (int row : {kSoundRow, kMusicRow, kLanguageRow}) {
      auto label = At(ui_texts, kLabel + row), value = At(ui_texts, kValue + row);
      if (!label || !value) continue;
      // The area runs from the label to the end of the value, widened by 5% of the stage width on
      // both sides, so it follows the length of the value's text.
      const double left = label->matrix.tx - 0.05 * W, right = value->matrix.tx + DisplayedWidth(*value) + 0.05 * W;
      const double top = label->matrix.ty, bottom = top + DisplayedHeight(*label);
      if (touchx < left || touchx > right || touchy < top || touchy > bottom) continue;
      touchcount0 = touchcount;
      // Only the value is dropped; the value loop further down finds it missing and builds it with
      // the new state in this same frame.
      UITextClear(kValue + row, kValue + row);
      if (row == kSoundRow) {
        sfx_on = !sfx_on;
        // The setting lives both in the shell and in G, and the two must change together.
        G::sfx_on = sfx_on;
        StoreValue(so, "sfx_on", amf::Value(sfx_on));
      } else if (row == kMusicRow) {
        music_on = !music_on;
        G::music_on = music_on;
        StoreValue(so, "music_on", amf::Value(music_on));
        if (!music_on) {
          G::StopBGM();
        } else {
          G::PlayBGM("06.mp3");
        }
        // Drawn whichever way the music was switched. Without a random source the draw is 0 and
        // never passes the test.
        const double draw = Runtime::Get().random ? Runtime::Get().random->Next() : 0;
        if (draw > 0.8 && Global::tutorial_done > 0) G::bgm_looped = 5;
      } else {
        // The language changes before it is stored and before the page is cleared, so the store
        // gets the new code and everything built below uses the new texts.
        SetLang(current_lang == "en" ? "b5" : "en");
        StoreValue(so, "current_lang", amf::Value(current_lang));
        ClearAll(*this);
        // The ad list is asked for again in the new language; the notices keep theirs.
        InHouseAd::ClearVer();
      }
      G::PlaySfx(G::_sfx_click2);
      // One press switches at most one row.
      break;
    }
  }

  // Name button, once the name value stands.
  if (auto name = At(ui_texts, kValue + kNameRow)) {
    // The button's position depends on the width of the name value, which is built near the end of
    // this method, so the button first appears one frame after it.
    if (!buttons_bm.count(kNameButton)) {
      // The caption is chosen only when the button is made. Going to the name page clears the
      // buttons, so it is chosen afresh on the way back.
      AddLabelledButton(kNameButton, "box_orange_short_button", 20, rowH * 100 / S,
                        Global::player_name.empty() ? "input" : "modify", 0.8, 0.8, 0.5, 0.46);
    }
    if (auto button = At(buttons_bm, kNameButton)) {
      const double bw = DisplayedWidth(*button);
      // Button positions are centres. With no name the button starts where the value would;
      // otherwise 0.6 of its width leaves a gap of a tenth of its width after the name.
      buttons_x[kNameButton] = Global::player_name.empty() ? name->matrix.tx + bw / 2
                                                            : name->matrix.tx + DisplayedWidth(*name) + 0.6 * bw;
      buttons_y[kNameButton] = OptionsRowTop(kNameRow) + rowH / 2;
      PosButton(kNameButton);
      if (quiet && CheckPressButton(kNameButton, false, 1.1, true, nullptr, true, G::_sfx_click2, true)) {
        SetPage(c_askname);
        // Clearing comes before EnterDisplayName, and the return is needed: running on would reach
        // the clearing at the end of this method, which would empty the same tables after the name
        // page had started.
        ClearAll(*this);
        ResetDisplayName();
        askname_return_page = c_options;
        EnterDisplayName();
        return;
      }
    }
  }

  // Share button, once the code value stands and a code is known.
  if (auto code = At(ui_texts, kValue + kCodeRow); code && !Global::invite_code.empty()) {
    if (!buttons_bm.count(kShareButton)) {
      AddLabelledButton(kShareButton, "box_orange_short_button", 20, rowH * 100 / S, "share", 0.8, 0.8, 0.5, 0.46);
    }
    if (auto button = At(buttons_bm, kShareButton)) {
      buttons_x[kShareButton] = code->matrix.tx + DisplayedWidth(*code) + 0.6 * DisplayedWidth(*button);
      buttons_y[kShareButton] = OptionsRowTop(kCodeRow) + rowH / 2;
      PosButton(kShareButton);
      if (quiet && CheckPressButton(kShareButton, false, 1.1, true, nullptr, true, G::_sfx_click2, true)) {
        ClearAll(*this);
        SetPage(c_referfriend);
        return;
      }
    }
  }

  // Panel, title, labels and icons.
  if (!ui_bm.count(kPanel)) {
    const double full = std::ceil(S * (1 - gamemap_border_h_r));
    double ph = full;
    if (TheStage().Height() > S) ph -= 0.01 * S;  // the banner strip stays free
    auto picture = Bitmap::Create(stageW, static_cast<int>(ph), true, 0);
    GenBoxBmpOnBmp(stageW, static_cast<int>(ph), *picture);
    ui_bmp[kPanel] = picture;
    ui_bm[kPanel] = TheStage().NewBitmapNode(picture);
    // Placed by the full height, so a shortened panel keeps its top edge and gives up space at the
    // bottom. With a stage height of 1000 and a border ratio of 0.1, it starts at 100 and ends at
    // 990 instead of 1000.
    ui_bm[kPanel]->SetPlacement(0, S - full);

    ShowUIText(kTitle, Txt("options"), kWhite, 0.2 * W, TopTitleY(), 0.6 * W, TopTitleH(), "c");
    for (int row = 0; row < kRows; ++row) {
      const int id = kLabel + row;
      if (row == kRows - 1) {
        ShowUIText(id, Txt(kLabelKeys[row]), kBlack, 0.15 * W, OptionsRowTop(row), 0.7 * W, rowH, "c");
        continue;
      }
      ShowUIText(id, Txt(kLabelKeys[row]) + ":", kBlack, 0.1 * W, OptionsRowTop(row), 0.35 * W, rowH, "l");
      // The width is known only once the text exists, so the label is moved afterwards to end at
      // 0.45 of the stage width, just left of the values at 0.5.
      ui_texts[id]->matrix.tx = 0.45 * W - DisplayedWidth(*ui_texts[id]);
    }
    const char* const icons[] = {"icon_sfx", "icon_bgm", "icon_language"};
    for (int k = 0; k < 3; ++k) {
      // The icon shares its label's id, which lets the loop below dim and raise the two as a pair.
      const int row = kSoundRow + k, id = kLabel + row;
      auto picture = HeroListPicture(art.get(), icons[k], 0, rowH, 0, "bounds");
      if (!picture) continue;
      ui_bmp[id] = picture;
      auto node = TheStage().NewBitmapNode(picture);
      node->smoothing = true;
      const DisplayNode& label = *ui_texts[id];
      // Measured from the label's final position, so the labels must be placed first. The icon
      // ends 0.2 of its own width before the label and is centred on the row.
      node->SetPlacement(label.matrix.tx - 1.2 * picture->Width(), OptionsRowTop(row) + rowH / 2 - picture->Height() / 2.0);
      ui_bm[id] = node;
    }
  }

  // Shown in step order; a switched-off row is dimmed.
  Raise(At(ui_bm, kPanel));
  Raise(At(ui_texts, kTitle));
  for (int row = 0; row < kRows; ++row) {
    auto label = At(ui_texts, kLabel + row);
    auto icon = At(ui_bm, kLabel + row);
    const bool off = (row == kSoundRow && !sfx_on) || (row == kMusicRow && !music_on);
    for (const auto& n : {label, icon}) {
      if (!n) continue;
      // Written in both cases, so a row switched on again returns to full strength.
      n->alpha = off ? kOffAlpha : 1;
      Raise(n);
    }
  }
  Raise(At(buttons_bm, kNameButton));
  Raise(At(buttons_bm, kShareButton));

  // The web buttons; a link the build leaves empty opens nothing.
  for (const int id : {kWebsite, kGroup}) {
    if (!buttons_bm.count(id)) {
      AddLabelledButton(id, "box_announcement_button", 30, 70 * gamemap_border_h / S,
                        id == kWebsite ? "official_website" : "official_group", 0.77, 0.8, 0.58, 0.46);
    }
    auto button = At(buttons_bm, id);
    if (!button) continue;
    auto hint = At(ui_texts, kLabel + kRows - 1);
    // The row's nominal bottom stands in when the hint is missing.
    const double hint_bottom = hint ? hint->matrix.ty + DisplayedHeight(*hint) : OptionsRowTop(kRows - 1) + rowH;
    const double bw = DisplayedWidth(*button);
    // Centres 0.6 of a width either side of the middle leave 0.2 of a width between the two
    // buttons.
    buttons_x[id] = W / 2 + (id == kWebsite ? -0.6 : 0.6) * bw;
    // Halfway between the hint and 97% of the stage height: a hint ending at 790 of 1000 puts the
    // centres at 880.
    buttons_y[id] = (hint_bottom + 0.97 * S) / 2;
    PosButton(id);
    Raise(button);
    if (CheckPressButton(id, false, 1, true, nullptr, true, G::_sfx_click2, true)) {
      const std::string& link = id == kWebsite ? website_link : group_link;
      if (!link.empty() && Runtime::Get().services) Runtime::Get().services->OpenLink(link);
    }
  }

  // The notices button shows the notices again from the first.
  if (!buttons_bm.count(kNotices)) {
    AddLabelledButton(kNotices, "box_announcement_button2", 25, 50 * gamemap_border_h / S, "announcement", 0.77, 0.8,
                      0.58, 0.46);
  }
  if (auto button = At(buttons_bm, kNotices)) {
    button->visible = !Announcement::links.empty();
    if (button->visible) {
      buttons_x[kNotices] = 0.01 * W + DisplayedWidth(*button) / 2;
      buttons_y[kNotices] = gamemap_border_h / 2;
      PosButton(kNotices);
      Raise(button);
      // Resetting the index is enough: the check at the top of this method opens the notice page
      // on the next run if there are texts.
      if (CheckPressButton(kNotices, false, 1.3, true, nullptr, true, G::_sfx_click2, true)) Announcement::show_i = 0;
    }
  }

  // Close cross.
  {
    PlaceTitleCross(kClose);
    // Only the page changes here; the test at the end of the method does the clearing.
    if (quiet && CheckPressButton(kClose, false, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) SetPage(c_gamemap);
  }

  // Values, each built when missing.
  for (int row = 0; row < kRows - 1; ++row) {
    const int id = kValue + row;
    // Covers the first frame, a value dropped by a row switch and a whole page cleared by a
    // language change.
    if (!ui_texts.count(id)) {
      std::string text;
      uint32_t colour = kBlack;
      bool off = false;
      switch (row) {
        case kNameRow: text = Global::player_name, colour = kOrange; break;
        case kSoundRow:
        case kMusicRow: {
          const bool on = row == kSoundRow ? sfx_on : music_on;
          text = Txt(on ? "ON" : "OFF"), colour = on ? kOrange : kBlack, off = !on;
          break;
        }
        // The language code doubles as the text key of the language's name.
        case kLanguageRow: text = Txt(current_lang), colour = kOrange; break;
        case 4: text = WinRateText(Global::total_win, Global::total_lose); break;
        case 5: text = TimePlayedText(Global::total_min); break;
        default: text = Global::invite_code.empty() ? "----" : Global::invite_code; break;
      }
      ShowUIText(id, text, colour, 0.5 * W, OptionsRowTop(row), 0.45 * W, rowH, "l");
      // Set only at building, which is enough because a switch always rebuilds the value.
      if (off) ui_texts[id]->alpha = kOffAlpha;
    }
    Raise(At(ui_texts, id));
  }

  // A waiting message.
  if (!alertmsg.empty()) AlertRun();

  // Leaving.
  if (page != c_options) ClearAll(*this);
}
