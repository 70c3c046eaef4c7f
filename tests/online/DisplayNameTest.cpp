// The display-name page opened as its openers open it, typed into through the
// headless text input, and the operator-code test.
#include <filesystem>
#include <string>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/Announcement.h"
#include "online/HTTP.h"
#include "online/InHouseAd.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

constexpr int kCross = 52, kPanel = 110, kPrompt = 2000, kConfirm = 2100, kField = 2200;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

// A test calls BootOnline before Open, since Open works on the app that Boot starts. The state
// lives in Global, so within a test it carries over from one Open to the next unless Open sets it
// again.
class DisplayName : public ShellTest {
 protected:
  AppShell& BootOnline(bool server = true) {
    ServerSettings::Current().server_root = server ? "http://127.0.0.1:9/" : "";
    AppShell& a = Boot();
    Frames(8);
    Global::invite_code = "4321";
    return a;
  }

  // As the options page opens it.
  void Open(const std::string& name, PageId back = AppShell::c_options) {
    Global::player_name = name;
    Global::name_changed = false;
    // Forgets when the name was last changed, so that an earlier case in the same test cannot
    // influence this one.
    Global::last_namechange_time.reset();
    app->ButtonsClear();
    app->UIClear();
    app->UITextClear();
    app->SetPage(AppShell::c_askname);
    app->ResetDisplayName();
    app->askname_return_page = back;
    app->EnterDisplayName();
  }

  HeadlessTextInput& Input() { return platform->text_input(); }

  // A fresh press on a button, after a frame with the pointer up; one frame runs it.
  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }

  // Return in the field: the next frame submits, the one after applies.
  void TypeAndReturn(const std::string& text) {
    Input().Type(text);
    Input().PressReturn();
    Frames(2);
  }

  // Counts over the whole list of recorded requests, so a test that submits several names compares
  // with the count taken before. A match adds 1 and anything else 0.
  int NameRequests() const {
    int n = 0;
    for (const auto& r : platform->canned_net()->Requests()) n += r.url.find("/name.php") != std::string::npos;
    return n;
  }
};

class OperatorCode : public DisplayName {
 protected:
  AppShell& BootWithCodes() {
    // BootOnline sets the invite code to 4321, so the longer one that the code groups depend on
    // has to be set after it.
    AppShell& a = BootOnline();
    ServerSettings& s = ServerSettings::Current();
    s.op_offset = {11, 22, 33};
    s.op_multiplier = {3, 5, 7};
    s.op_modulus = {4093, 997, 4091};
    Global::invite_code = "1234567";
    return a;
  }
};

TEST_F(DisplayName, PageLiesInTheUpperHalfWithTheInputStyledAndFocused) {
  AppShell& a = BootOnline();
  Open("Kim");
  const DisplayNode& panel = *a.ui_bm.at(kPanel);
  // On the 1280 x 720 stage the panel leaves 64 on both sides (64 + 1152 + 64 = 1280) and ends at
  // 21.6 + 332 = 353.6, above the middle at 360.
  EXPECT_EQ(panel.bitmap->Width(), 1152);
  EXPECT_EQ(panel.bitmap->Height(), 332);  // 0.46 x 720 rounded up
  EXPECT_NEAR(panel.matrix.tx, 64, 1e-9);
  EXPECT_NEAR(panel.matrix.ty, 21.6, 1e-9);
  const DisplayNode& prompt = *a.ui_texts.at(kPrompt);
  EXPECT_EQ(prompt.text->text, "Please enter your display name:");
  EXPECT_GE(prompt.matrix.ty, 46.5 - 1e-9);
  EXPECT_LE(prompt.matrix.ty + AppShell::DisplayedHeight(prompt), 46.5 + 50.4 + 1e-9);
  EXPECT_NEAR(a.ui_bm.at(kField)->bitmap->Height(), 86.4, 1);
  const Bitmap& ok = *a.buttons_bmp.at(kConfirm);
  EXPECT_LE(ok.Width(), 321);
  EXPECT_LE(ok.Height(), 58);
  EXPECT_NEAR(a.buttons_x.at(kConfirm), 640, 1e-9);
  EXPECT_NEAR(a.buttons_y.at(kConfirm), 287.2, 1e-9);
  ASSERT_TRUE(a.buttons_bm.count(kCross));

  HeadlessTextInput& in = Input();
  EXPECT_TRUE(in.Visible());
  EXPECT_TRUE(in.HasFocus());
  EXPECT_EQ(in.Text(), "Kim");
  EXPECT_EQ(in.MaxChars(), 20);
  const TextInputStyle style = in.Style();
  EXPECT_EQ(style.colour, 0xFFFFFFu);
  EXPECT_EQ(style.font, "Arial");
  EXPECT_TRUE(style.centred);
  EXPECT_EQ(style.return_label, "go");
  EXPECT_GT(style.size, 5);
  // Inset 0.2 field heights on each side, 0.15 from the top, 0.7 high.
  const DisplayNode& field = *a.ui_bm.at(kField);
  const double fh = field.bitmap->Height();
  EXPECT_NEAR(in.X(), field.matrix.tx + 0.2 * fh, 1e-9);
  EXPECT_NEAR(in.Y(), field.matrix.ty + 0.15 * fh, 1e-9);
  EXPECT_NEAR(in.Height(), 0.7 * fh, 1e-9);

  // The focus comes back on the next frame; the typed text is drawn with a caret.
  in.LoseFocus();
  Frame();
  EXPECT_TRUE(in.HasFocus());
  in.Type("o");
  Frame();
  EXPECT_EQ(Shown(kField + 1), "Kimo|");
}

TEST_F(DisplayName, TypedNamesAreStoredWithTheirReplacementsAndSent) {
  // Square brackets become round ones and both slashes become stars. The repeated character takes
  // four bytes of UTF-8, so 20 of them make 80 bytes and show that the limit counts characters. A
  // leading # alone does not make a code: 10 and 16 characters lie just outside the lengths 11 to
  // 15 that OperatorCode sees refused.
  const struct {
    std::string typed, stored;
  } cases[] = {
      {"a[b]c\\d/e", "a(b)c*d*e"},
      {Repeat("\xF0\x9F\x98\x80", 21), Repeat("\xF0\x9F\x98\x80", 20)},  // a 21st character is refused
      {" two  spaces ", " two  spaces "},
      {"#123456789", "#123456789"},                // 10 characters: a name
      {"#123456789012345", "#123456789012345"},    // 16 characters: a name
  };
  AppShell& a = BootOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Open("");
    const int before = NameRequests();
    TypeAndReturn(c.typed);
    EXPECT_EQ(Global::player_name, c.stored);
    EXPECT_TRUE(Global::name_changed);
    EXPECT_EQ(FlushedValue("player_name")->AsString(), c.stored);
    EXPECT_EQ(NameRequests(), before + 1);
    EXPECT_EQ(a.page, AppShell::c_options);
    EXPECT_FALSE(Input().Visible());
    EXPECT_TRUE(a.buttons_bm.empty() && a.ui_bm.empty() && a.ui_texts.empty());
  }
}

TEST_F(DisplayName, UnchangedNameSendsNothingAndAnEmptyFieldCannotBeSubmitted) {
  AppShell& a = BootOnline();
  Open("Kim", AppShell::c_referfriend);
  // Return submits the unchanged name, which still closes the page and goes back to the opener,
  // but marks no change and sends no request.
  Input().PressReturn();
  Frames(2);
  EXPECT_EQ(Global::player_name, "Kim");
  EXPECT_FALSE(Global::name_changed);
  EXPECT_EQ(NameRequests(), 0);
  EXPECT_EQ(a.page, AppShell::c_referfriend);

  Open("Kim");
  for (int k = 0; k < 3; ++k) Input().Backspace();
  Frame();
  EXPECT_NEAR(a.buttons_bm.at(kConfirm)->alpha, 0.25, 1e-9);
  // Both ways of submitting are tried on the empty field, and the extra frame would let an
  // accepted one take effect, so staying on the page shows that both were refused.
  Input().PressReturn();
  Tap(kConfirm);
  Frame();
  EXPECT_EQ(a.page, AppShell::c_askname);
  Input().Type("Lee");
  Frame();
  EXPECT_NEAR(a.buttons_bm.at(kConfirm)->alpha, 1, 1e-9);
  Tap(kConfirm);
  Frame();
  EXPECT_EQ(Global::player_name, "Lee");
  EXPECT_EQ(a.page, AppShell::c_options);
}

// The placeholder is matched against the current language's wording only, so the other language's
// counts as an ordinary name and is put in the field for editing.
TEST_F(DisplayName, NotEnteredOfThisLanguageOpensEmptyAndOfTheOtherUnchanged) {
  BootOnline();
  Open("not entered");
  EXPECT_EQ(Input().Text(), "");
  Open("\xE6\x9C\xAA\xE8\xBC\xB8\xE5\x85\xA5");  // the other language's "not entered"
  EXPECT_EQ(Input().Text(), "\xE6\x9C\xAA\xE8\xBC\xB8\xE5\x85\xA5");
}

TEST_F(DisplayName, CloseCrossLeavesANameAloneAndGivesNoNameNotEntered) {
  AppShell& a = BootOnline();
  Open("Kim", AppShell::c_referfriend);
  Input().Type("xyz");
  Tap(kCross);
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_EQ(Global::player_name, "Kim");
  EXPECT_FALSE(Input().Visible());

  // With no name to keep, closing counts as a change: the placeholder is stored and sent, and here
  // the page goes back to its opener.
  Open("", AppShell::c_askcode);
  Tap(kCross);
  Frame();
  EXPECT_EQ(Global::player_name, "not entered");
  EXPECT_TRUE(Global::name_changed);
  EXPECT_EQ(NameRequests(), 1);
  EXPECT_EQ(a.page, AppShell::c_askcode);
}

TEST_F(DisplayName, KeywordsInAnyCaseResetTheListsAndMakeABeatDueWithoutBecomingTheName) {
  const struct {
    std::string typed, name_before, name_after;
  } cases[] = {{"#quibble", "", "not entered"}, {"#Glomby", "Kim", "Kim"}};
  AppShell& a = BootOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The versions start non-zero and are saved, the beat is marked failed and the next one lies
    // 1800 ahead, so that the checks below cannot pass on values that were there before.
    InHouseAd::ver = 7;
    InHouseAd::Save();
    Announcement::ver = 9;
    Announcement::Save();
    HTTP::requests[HTTP::heart_beat].failed = true;
    Global::need_hard_beat = 0;
    Global::update_u = 9999999;
    Global::SetNextBeatTime(1800);
    Open(c.name_before);
    for (int k = 0; k < 3; ++k) Input().Backspace();
    Input().Type(c.typed);
    Input().PressReturn();
    Frame();
    Frame();
    EXPECT_EQ(InHouseAd::ver, 0);
    EXPECT_EQ(Announcement::ver, 0);
    EXPECT_FALSE(HTTP::requests[HTTP::heart_beat].failed);
    EXPECT_EQ(Global::need_hard_beat, 2);
    EXPECT_EQ(FlushedValue("need_hard_beat")->AsNumber(), 2);
    EXPECT_GE(Global::update_u, 0);
    EXPECT_LT(Global::update_u, 9999999);
    ASSERT_TRUE(Global::next_beat_time);
    // Refreshes now_date, so the beat is compared with the present time: due means at or before
    // now.
    Global::GetNowTime();
    EXPECT_LE(savevalue::LocalToEpoch(*Global::next_beat_time), savevalue::LocalToEpoch(*Global::now_date));
    EXPECT_EQ(Global::player_name, c.name_after);
    EXPECT_EQ(a.page, AppShell::c_options);
  }
}

TEST_F(DisplayName, WithoutAServerATypedNameIsStoredAndStaysUnconfirmed) {
  BootOnline(false);
  Open("");
  TypeAndReturn("Kim");
  EXPECT_EQ(Global::player_name, "Kim");
  // The flag stays set although no request went out, so the change is still marked as pending.
  EXPECT_TRUE(Global::name_changed);
  EXPECT_EQ(NameRequests(), 0);
}

TEST_F(DisplayName, ScreenshotWithTypedText) {
  AppShell& a = BootOnline();
  Open("");
  Input().Type("Kordavine fan");
  Frame();
  ASSERT_EQ(a.page, AppShell::c_askname);
  std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
  std::string error;
  const std::string path = std::string(KORDAVINE_SHOT_DIR) + "/askname.png";
  EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(), path, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(OperatorCode, ChecksTheThreeGroupsAndReadsTheKeyEvenWhenItFails) {
  AppShell& a = BootWithCodes();
  // After the # come the key in decimal and three groups of three characters. The passing digits
  // agree with (invite code + offset + key x multiplier) % modulus for key 123: 1234567 + 11 + 369
  // gives 2954, hex b8a; 1234567 + 22 + 615 gives 918, written in decimal; 1234567 + 33 + 861
  // gives 4070, hex fe6. The last code is split into two literals because a 6 directly after \xA9
  // would be read as part of the escape.
  const struct {
    std::string code;
    bool passes;
    int key;
  } cases[] = {
      {"#123b8a918fe6", true, 123},
      {"#123B8A918FE6", true, 123},
      {"#123b8a918fe7", false, 123},
      {"#124b8a918fe6", false, 124},
      {"#12xb8a918fe6", false, 12},   // reading stops at the x
      {"#123b8a918fe", false, -1},    // 12 characters
      {"x123b8a918fe6", false, -1},   // no marker
      {"#123b8a918f\xC3\xA9" "6", false, 123},  // 13 characters, one not a digit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Tells a key that was read from one left by the previous case: it stays -1 where the length
    // or the marker is wrong.
    Global::op_key = -1;
    EXPECT_EQ(a.CheckNameCode(1234567, c.code), c.passes);
    EXPECT_EQ(Global::op_key, c.key);
  }
  // An invite code near the top of the range does not overflow the sums.
  EXPECT_FALSE(a.CheckNameCode(INT64_MAX, "#999fff999fff"));
}

TEST_F(OperatorCode, OnlyThirteenCharactersAreTestedAndAPassOpensTheCodePage) {
  AppShell& a = BootWithCodes();
  // The four codes made of ones have 11, 12, 14 and 15 characters. Their key stays at -1, so they
  // are turned down before it is read; only the 13-character code gets that far and leaves 123.
  const struct {
    std::string typed;
    bool wrong;
    int key;
  } cases[] = {
      {"#" + Repeat("1", 10), true, -1}, {"#" + Repeat("1", 11), true, -1}, {"#" + Repeat("1", 13), true, -1},
      {"#" + Repeat("1", 14), true, -1}, {"#123b8a918fe7", true, 123},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    a.alertmsg.clear();
    a.alertmsg_plain.clear();
    Global::op_key = -1;
    Open("Kim");
    for (int k = 0; k < 3; ++k) Input().Backspace();
    TypeAndReturn(c.typed);
    ASSERT_EQ(a.alertmsg.size(), c.wrong ? 1u : 0u);
    EXPECT_EQ(a.alertmsg[0], "Wrong Code.  Please check and input again.");
    EXPECT_EQ(Global::op_key, c.key);
    EXPECT_EQ(Global::player_name, "Kim");
    EXPECT_EQ(NameRequests(), 0);
    EXPECT_EQ(a.page, AppShell::c_options);
  }

  a.alertmsg.clear();
  a.alertmsg_plain.clear();
  // Starts non-zero so that the 0 below must come from passing the test.
  a.op_state = 4;
  Open("Kim");
  for (int k = 0; k < 3; ++k) Input().Backspace();
  TypeAndReturn("#123b8a918fe6");
  EXPECT_EQ(a.page, AppShell::c_code_enter_page);
  EXPECT_EQ(a.op_state, 0);
  EXPECT_EQ(Global::op_key, 123);
  EXPECT_TRUE(a.alertmsg.empty());
  EXPECT_EQ(Global::player_name, "Kim");
  // The code page is opened in place of the return page, which stays recorded as the options page.
  EXPECT_EQ(a.askname_return_page, AppShell::c_options);
}
