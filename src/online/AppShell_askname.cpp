// The display-name page: one text input that takes a name, a maintenance
// keyword that makes the server lists come again, or an operator code that
// opens the progress-moving pages.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/G.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "online/OnlineRandom.h"
#include "platform/api/Trace.h"
#include "platform/display/ArtLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "shell/AppShell.h"
#include "shell/ClipPicture.h"
#include "shell/HighQuality.h"

namespace {

// Shows a panel with one text input and acts on what was submitted. EnterDisplayName() runs once
// per frame: while entername_state is 0 it builds the widgets and watches the return key, the
// confirm button and the cross. A submission goes through EnterNameHitReturn(), which stores the
// text in entername_name and sets the state to 1, and the next call applies that text and leaves
// the page. ResetDisplayName() must run before the first call, and askname_return_page says where
// the player goes afterwards.
constexpr int kCross = 52;
constexpr int kPanel = 110;
constexpr int kPrompt = 2000;
constexpr int kConfirm = 2100;
constexpr int kField = 2200;
constexpr int kTyped = 2201;  // the input's text where the platform does not draw it
constexpr int kMaxChars = 20;
constexpr int kReturnKey = 13;
constexpr uint32_t kPromptColour = 0x4A2A08;
constexpr uint32_t kInputColour = 0xFFFFFF;

Stage& TheStage() { return Runtime::Get().display->GetStage(); }

// The text split into its characters (UTF-8 sequences).
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char ch : text) {
    // A UTF-8 continuation byte has the top bits 10 and joins the character before it; any other
    // byte starts a new one. The bytes C3 A9 thus make one character. The test for an empty list
    // gives a stray first continuation byte an entry to go into.
    if ((ch & 0xC0) != 0x80 || out.empty()) out.emplace_back();
    out.back() += static_cast<char>(ch);
  }
  return out;
}

// Changes ASCII letters only, so the bytes of multi-byte characters stay intact.
std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// The leading digits of the base as a number; none gives 0.
int64_t LeadingNumber(const std::vector<std::string>& chars, size_t from, size_t count, int base) {
  std::string digits;
  for (size_t i = from; i < from + count && i < chars.size(); ++i) {
    // A multi-byte character ends the number as any non-digit does: "12x" in base 10 gives 12, and
    // "1F" in base 16 gives 31.
    if (chars[i].size() != 1) break;
    const char ch = chars[i][0];
    const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(ch)) != 0 : ch >= '0' && ch <= '9';
    if (!ok) break;
    digits += ch;
  }
  int64_t v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
  return v;
}

// The invite code as a whole number; none or unreadable gives 0.
int64_t InviteNumber() {
  const std::string& code = Global::invite_code;
  int64_t v = 0;
  auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), v);
  // The whole string must have been read, so "123a" gives 0 and not 123.
  return error == std::errc{} && end == code.data() + code.size() ? v : 0;
}

}  // namespace

// Prepares a fresh visit. player_name_before lets the submission see whether the name changed, and
// state 0 keeps a text submitted on an earlier visit from being applied again.
void AppShell::ResetDisplayName() {
  player_name_before = Global::player_name;
  entername_name = Global::player_name;
  entername_state = 0;
  entername_text = nullptr;
}

// The input belongs to the Runtime, so it is only hidden and forgotten here, not destroyed.
void AppShell::EnterName_Text_Remove() {
  if (!entername_text) return;
  entername_text->Hide();
  entername_text = nullptr;
}

void AppShell::EnterNameHitReturn() {
  // Read before the input is dropped below. Without an open input the text already in
  // entername_name is submitted, which is how the cross hands in "notentered".
  std::string text = entername_text ? entername_text->Text() : entername_name;
  // Replaces brackets and slashes by harmless-looking single characters of the same length:
  // "[Al]/x" becomes "(Al)*x".
  for (char& ch : text) {
    if (ch == '[') ch = '(';
    else if (ch == ']') ch = ')';
    else if (ch == '\\' || ch == '/') ch = '*';
  }
  entername_name = text;
  entername_state = 1;
  EnterName_Text_Remove();
}

// Ignored while no input is open or its text is empty, so the return key can't submit an empty
// name.
void AppShell::keyUpEventHandler(int key_code) {
  if (key_code != kReturnKey || !entername_text || entername_text->Text().empty()) return;
  EnterNameHitReturn();
  ButtonsClear();
  UIClear();
  UITextClear();
  G::PlaySfx(G::_sfx_click2);
}

// The 13 characters are "#", a decimal key of three digits, then three groups of three:
// hexadecimal, decimal, hexadecimal. Each group must equal a value worked out from the invite
// number, the key and the server's settings.
bool AppShell::CheckNameCode(int64_t invite, const std::string& text) {
  const std::vector<std::string> chars = Characters(text);
  if (chars.size() != 13 || chars[0] != "#") return false;
  const int64_t key = LeadingNumber(chars, 1, 3, 10);
  Global::op_key = static_cast<int>(key);
  const ServerSettings& s = ServerSettings::Current();
  const int64_t groups[3] = {LeadingNumber(chars, 4, 3, 16), LeadingNumber(chars, 7, 3, 10),
                             LeadingNumber(chars, 10, 3, 16)};
  for (int g = 0; g < 3; ++g) {
    const int64_t m = s.op_modulus[g];
    // A modulus of 0 would make the remainder below undefined, so the code is refused.
    if (m <= 0) return false;
    // Each term reduced first, so no invite code can overflow the sum.
    const int64_t expected = (invite % m + s.op_offset[g] % m + key * s.op_multiplier[g] % m) % m;
    if (groups[g] != expected) return false;
  }
  return true;
}

void AppShell::EnterDisplayName() {
  if (entername_state == 1) {
    const std::string text = entername_name;
    const std::string upper = Upper(text);
    const size_t length = Characters(text).size();
    // Compared in capitals, so the keyword works in any mix of cases.
    if (upper == "#QUIBBLE" || upper == "#GLOMBY") {
      InHouseAd::ClearVer();
      Announcement::ClearVer();
      HTTP::requests[HTTP::heart_beat].failed = false;
      Global::need_hard_beat = 2;
      Global::SaveHardBeat();
      Global::SetUpdate_u(static_cast<int>(OnlineDrawBelow(9999999)));
      Global::SetNextBeatTime(0);
      // A player without a name gets the "notentered" one, as AskCodeRun() sends an empty name
      // back to this page.
      if (player_name_before.empty() && Global::so) Global::SetName(Txt("notentered"), *Global::so);
    } else if (length > 10 && length < 16 && text[0] == '#') {
      if (length != 13 || !CheckNameCode(InviteNumber(), text)) {
        AddAlert(Txt("wrong_code"));
      } else {
        op_state = 0;
        SetPage(c_code_enter_page);
      }
    } else if (text != player_name_before && Global::so) {
      Global::SetName(text, *Global::so);
    }
    ButtonsClear();
    UIClear();
    UITextClear();
    // An accepted code has already chosen its page, which must not be overwritten.
    if (page != c_code_enter_page) SetPage(askname_return_page);
    return;
  }

  // The return key, as the input's listener would hear it between frames.
  if (entername_text && entername_text->TakeReturn()) {
    keyUpEventHandler(kReturnKey);
    // The handler has cleared the stage, so drawing on would build the widgets again.
    if (entername_state == 1) return;
  }

  Stage& stage = TheStage();
  // The panel over the upper half.
  const double panelW = std::floor(stageW * 0.9);
  const double panelH = std::ceil(stageH * 0.46);
  const double panelY = stageH * 0.03;
  if (!ui_bm[kPanel]) {
    auto picture = Bitmap::Create(static_cast<int>(panelW), static_cast<int>(panelH), true, 0);
    GenBoxBmpOnBmp(static_cast<int>(panelW), static_cast<int>(panelH), *picture);
    ui_bmp[kPanel] = picture;
    ui_bm[kPanel] = stage.NewBitmapNode(picture);
    ui_bm[kPanel]->SetPlacement((stageW - panelW) / 2, panelY);
  }
  AddChildIfNotContains(ui_bm[kPanel]);

  // The prompt.
  const double promptY = panelY + panelH * 0.075;
  const double promptH = stageH * 0.07;
  ShowUIText(kPrompt, Txt("entername"), kPromptColour, stageW * 0.2, promptY, stageW * 0.6, promptH, "c");

  // The name field, its middle stretched, and the input over it.
  const double fieldY = promptY + promptH + panelH * 0.03;
  if (!ui_bm[kField]) {
    auto clip = art ? art->Make("code_back") : nullptr;
    auto middle = clip ? clip->Child("b") : nullptr;
    if (!middle) {
      trace::Write("name page: no art \"code_back\" with a middle");
      ui_bm.erase(kField);
    } else {
      HighQualityWhile high;
      const double h0 = clip->Height();
      const double bw = middle->Width(), caps = clip->Width() - bw;
      const double scale = stageH * 0.12 / h0;
      double stretch = 3;
      // The middle is stretched three times unless the field would then pass 75 % of the stage
      // width. With 60 of ends, 60 of middle and a scale of 1.2 it would be 288 wide; on a stage
      // 300 wide the limit is 225, so the stretch drops to (187.5 - 60) / 60 = 2.125.
      if ((caps + bw * stretch) * scale > stageW * 0.75) stretch = std::max(0.0, (stageW * 0.75 / scale - caps) / bw);
      StretchMiddle(*clip, stretch);
      auto picture = ClipPicture(*clip, scale);
      ui_bmp[kField] = picture;
      ui_bm[kField] = stage.NewBitmapNode(picture);
      ui_bm[kField]->SetPlacement((stageW - picture->Width()) / 2.0, fieldY);

      TextInput* input = Runtime::Get().text_input;
      if (input) {
        const double fw = picture->Width(), fh = picture->Height();
        // Twenty digits, as many as kMaxChars allows, give the font size for the input.
        auto sample = GenTextA(fw - fh * 0.2, fh * 0.7, "01234567890123456789", "Arial", kInputColour, std::nullopt, true);
        TextInputStyle style;
        style.colour = kInputColour;
        style.font = "Arial";
        style.size = sample->size;
        style.centred = true;
        style.return_label = "go";
        input->SetStyle(style);
        // The "notentered" name is not offered for editing; the input starts empty.
        const std::string first = entername_name == Txt("notentered") ? std::string() : entername_name;
        // Inset by 0.2 of the field's height at each side and 0.15 above and below: a 400 x 100
        // field gets an input of 360 x 70.
        input->Show((stageW - fw) / 2 + fh * 0.2, fieldY + fh * 0.15, fw - fh * 0.4, fh * 0.7, first, kMaxChars);
        input->Focus();
        entername_text = input;
      }
    }
  }
  if (ui_bm[kField]) AddChildIfNotContains(ui_bm[kField]);

  // The focus comes back whenever something took it.
  if (entername_text && !entername_text->HasFocus()) entername_text->Focus();

  const bool hasText = entername_text && !entername_text->Text().empty();
  if (entername_text && !entername_text->DrawsItself()) {
    // The platform has no field of its own: its text in its style, with a caret.
    const TextInputStyle style = entername_text->Style();
    auto& node = ui_texts[kTyped];
    if (!node) {
      auto field = std::make_shared<TextField>();
      field->font = style.font;
      field->size = style.size;
      field->color = style.colour;
      field->multiline = false;
      node = stage.NewTextNode(field);
    }
    node->text->text = entername_text->Text() + "|";
    const TextMetrics m = MeasureText(*node->text);
    const DisplayNode& fieldNode = *ui_bm[kField];
    const double fw = fieldNode.bitmap->Width(), fh = fieldNode.bitmap->Height();
    const double boxX = fieldNode.matrix.tx + fh * 0.2, boxW = fw - fh * 0.4;
    // A text wider than the box is shrunk to it and a shorter one keeps its size: 450 in a box of
    // 360 gives 0.8.
    const double s = m.width > boxW && m.width > 0 ? boxW / m.width : 1;
    const double x = style.centred ? boxX + (boxW - m.width * s) / 2 : boxX;
    node->SetPlacement(x, fieldNode.matrix.ty + fh * 0.5 - m.height * s / 2, s, s);
    AddChildIfNotContains(node);
  }

  // Confirm, pressable once there is a text.
  AddLabelledButton(kConfirm, "box_ok_button", 25, 8, "confirm", 0.8, 0.7, 0.5, 0.46);
  bool submitted = false;
  if (buttons_bm[kConfirm]) {
    buttons_x[kConfirm] = stageW / 2.0;
    buttons_y[kConfirm] = panelY + panelH * 0.8;
    PosButton(kConfirm);
    buttons_bm[kConfirm]->alpha = hasText ? 1 : 0.25;
    if (hasText && CheckPressButton(kConfirm, true, 1.1, true, nullptr, true, G::_sfx_click2, true)) {
      EnterNameHitReturn();
      // Keeps the cross from handling the same frame and submitting a second time.
      submitted = true;
    }
  }

  // The close cross at the right end of the prompt's line.
  if (!submitted) {
    const DisplayNode* prompt = Widget(ui_texts, kPrompt);
    const double side = prompt ? DisplayedHeight(*prompt) : promptH;
    AddButton(kCross, "button_cross3", side * 100 / stageW, side * 100 / stageH);
    if (buttons_bm[kCross]) {
      // The prompt's area ends at 80 % of the stage width, and half a side less puts the cross's
      // right edge there.
      buttons_x[kCross] = stageW * 0.8 - side / 2;
      buttons_y[kCross] = promptY + promptH / 2;
      PosButton(kCross);
      if (CheckPressButton(kCross, true, 1.3, true, nullptr, true, G::_sfx_brick_burst, true)) {
        if (!Global::player_name.empty()) {
          EnterName_Text_Remove();
          // The typed text is dropped. Only a visit from the options goes back there; one from the
          // referral-code page ends on the map.
          SetPage(askname_return_page == c_options ? c_options : c_gamemap);
          ButtonsClear();
          UIClear();
          UITextClear();
          return;
        }
        // No name yet: the player leaves as "not entered".
        if (entername_text) {
          entername_text->Hide();
          entername_text = nullptr;
        }
        // Set after the input was let go, since EnterNameHitReturn() would otherwise submit
        // whatever was typed.
        entername_name = Txt("notentered");
        EnterNameHitReturn();
        submitted = true;
      }
    }
  }

  // A submitted text is applied on the next frame, over an empty stage.
  if (submitted) {
    ButtonsClear();
    UIClear();
    UITextClear();
  }
}
