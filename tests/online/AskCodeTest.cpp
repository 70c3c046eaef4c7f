// The referral-code page opened as the top bar opens it: typing on the keypad,
// confirming, the submission and its outcomes.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/G.h"
#include "core/Runtime.h"
#include "core/G_Assets.h"
#include "data/Global.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

// Keys into the page's picture, text and button maps. One number can key more than one map:
// kCodeBox names both the box picture in ui_bm and the typed digits read through Shown.
constexpr int kPanel = 110, kNoticePanel = 3, kLine = 2000, kCodeBox = 2200, kPad = 2300, kKeyLight = 2301,
              kZeroLight = 2302, kLeft = 2100, kRight = 2101, kSpinner = 777, kNotice = 4, kBack = 5;
// Lies outside 0 to 9, so it can share the key argument of KeyAt and TypeKey with the digits.
constexpr int kDelete = 99;
const std::string kChicken = G_Assets::ClipPath("sfx_chicken_head");

}  // namespace

// Drives the page through askcode_state: 1 is typing, 2 the warning before sending, 3 waiting for
// the server, 4 the no-connection notice and 5 the outcome; the opening question comes before 1.
// Server answers are played by calling Global::ReferralCodeSubmitted or ReferralCodeSubmitFailed
// directly, so a test picks the moment they arrive.
class AskCode : public ShellTest {
 protected:
  AppShell& BootOnline() {
    ServerSettings::Current().server_root = "http://127.0.0.1:9/";
    AppShell& a = Boot();
    Frames(8);
    // Both values matter to the page: with an empty player_name it goes to the name page first,
    // and with an empty invite_code no submission is sent.
    Global::invite_code = "4321";
    Global::player_name = "Kim";
    return a;
  }

  // As the top bar's friends button opens it.
  void Open() {
    app->ButtonsClear();
    app->UIClear();
    app->UITextClear();
    app->ResetAskCode();
    // A code still waiting for its answer skips the question and goes straight to the notice. This
    // comes after ResetAskCode and before SetPage, so the first frame already runs in state 4.
    if (!Global::by_code_submitting.empty()) app->askcode_state = 4;
    app->SetPage(AppShell::c_askcode);
    Frame();
  }

  void Tap(int id) {
    // The finger is lifted for a whole frame first, so that the press that follows counts as a new
    // touch even if an earlier one was still down.
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }

  // The centre of a key's cell (the zero key's left cell for 0).
  std::pair<int, int> KeyAt(int key) const {
    // The keypad must be on the stage, as it is in state 1; at() throws when there is no such
    // picture.
    const DisplayNode& pad = *app->ui_bm.at(kPad);
    const double cw = pad.bitmap->Width() / 3.0, ch = pad.bitmap->Height() / 4.0;
    // Row 3, column 0 is the zero key's left cell, and delete moves to column 2 of that row.
    // Digits count up from the third row: 1 gives row 2, column 0; 5 gives row 2 - 4 / 3 = 1,
    // column 1; 9 gives row 0, column 2.
    int row = 3, col = 0;
    if (key == kDelete) col = 2;
    if (key >= 1 && key <= 9) {
      row = 2 - (key - 1) / 3;
      col = (key - 1) % 3;
    }
    // The matrix holds the keypad's top left corner, so the half cell added leads to the middle of
    // the key. On a keypad 300 wide, key 5 lies 1.5 x 100 = 150 from the left edge.
    return {static_cast<int>(pad.matrix.tx + (col + 0.5) * cw), static_cast<int>(pad.matrix.ty + (row + 0.5) * ch)};
  }

  // A fresh touch on a key, held for one frame, then lifted.
  void TypeKey(int key) {
    Pointer(0, 0, false);
    Frame();
    auto [x, y] = KeyAt(key);
    Pointer(x, y, true);
    Frame();
    Pointer(0, 0, false);
    Frame();
  }
  void TypeKeys(const std::string& digits) {
    // Takes characters '0' to '9' only; delete has to go through TypeKey.
    for (char d : digits) TypeKey(d - '0');
  }

  // Typed, confirmed and sent: the page waits in state 3.
  void Submit(const std::string& digits) {
    Open();
    // The left button has a different job in each state: this tap answers the question, the one
    // after the digits confirms them, and the last one sends. Fewer than four digits leave confirm
    // dimmed and the page in state 1.
    Tap(kLeft);
    TypeKeys(digits);
    Tap(kLeft);
    Tap(kLeft);
    // A fatal assertion needs a function returning void. It leaves this helper, not the test that
    // called it.
    ASSERT_EQ(app->askcode_state, 3);
  }

  int BySends() const {
    int n = 0;
    // Adds one for each matching request, over all the requests the canned network has recorded so
    // far.
    for (const auto& r : platform->canned_net()->Requests()) n += r.url.find("/by.php") != std::string::npos;
    return n;
  }
  // Later matches overwrite earlier ones, so the newest submission wins; the result is empty when
  // none was sent.
  std::string LastByUrl() const {
    std::string url;
    for (const auto& r : platform->canned_net()->Requests())
      if (r.url.find("/by.php") != std::string::npos) url = r.url;
    return url;
  }
};

TEST_F(AskCode, QuestionThenTypingWithTheLayoutOfTheStage) {
  AppShell& a = BootOnline();
  Open();
  ASSERT_EQ(a.page, AppShell::c_askcode);
  EXPECT_EQ(Shown(113), "Referral Code");
  EXPECT_EQ(Shown(kLine), "Do you have the referral code from your friend?");
  // 1280 x 720: the panel 1280 x 640 under the 80-pixel border.
  const DisplayNode& panel = *a.ui_bm.at(kPanel);
  EXPECT_EQ(panel.bitmap->Width(), 1280);
  EXPECT_EQ(panel.bitmap->Height(), 640);
  EXPECT_NEAR(panel.matrix.ty, 80, 1e-9);
  // Buttons at most 320 x 64, 0.6 of a width either side of the middle, at half the panel.
  for (int id : {kLeft, kRight}) {
    const Bitmap& b = *a.buttons_bmp.at(id);
    EXPECT_LE(b.Width(), 321);
    EXPECT_LE(b.Height(), 65);
    EXPECT_NEAR(a.buttons_y.at(id), 400, 1e-9);
  }
  const double w = a.buttons_bmp.at(kLeft)->Width();
  // With a button 320 wide the two positions are 640 - 192 = 448 and 640 + 192 = 832.
  EXPECT_NEAR(a.buttons_x.at(kLeft), 640 - 0.6 * w, 1e-9);
  EXPECT_NEAR(a.buttons_x.at(kRight), 640 + 0.6 * w, 1e-9);

  Tap(kLeft);
  Frame();
  EXPECT_EQ(a.askcode_state, 1);
  EXPECT_EQ(Shown(kLine), "Enter the referral code from your friend:");
  const DisplayNode& box = *a.ui_bm.at(kCodeBox);
  EXPECT_EQ(box.bitmap->Height(), 96);  // 15 % of the panel
  EXPECT_NEAR(box.matrix.tx, (1280 - box.bitmap->Width()) / 2.0, 1e-9);
  const DisplayNode& pad = *a.ui_bm.at(kPad);
  EXPECT_NEAR(pad.matrix.ty, box.matrix.ty + 96, 1e-9);
  EXPECT_LE(pad.bitmap->Width(), box.bitmap->Width());
  // Down to 5 % of the panel (32) above the button row at 87 % (636.8).
  const double rowTop = 80 + 640 * 0.87 - a.buttons_bmp.at(kLeft)->Height() / 2.0;
  // With buttons 64 high, rowTop is 636.8 - 32 = 604.8, so the keypad must end by 573.8. The last
  // 1 allows for rounding to whole pixels.
  EXPECT_LE(pad.matrix.ty + pad.bitmap->Height(), rowTop - 32 + 1);
  // The lights: a third and two thirds of the keypad by a quarter, rounded up, plus one.
  const double pw = pad.bitmap->Width(), ph = pad.bitmap->Height();
  // A keypad 300 wide gives lights of 101 and 201, one pixel either way.
  EXPECT_NEAR(a.ui_bm.at(kKeyLight)->bitmap->Width(), std::ceil(pw / 3) + 1, 1);
  EXPECT_NEAR(a.ui_bm.at(kZeroLight)->bitmap->Width(), std::ceil(pw * 2 / 3) + 1, 1);
  EXPECT_NEAR(a.ui_bm.at(kKeyLight)->bitmap->Height(), std::ceil(ph / 4) + 1, 1);
  // The lights exist as soon as the keypad does, but stay hidden until a key is touched.
  EXPECT_FALSE(a.ui_bm.at(kKeyLight)->visible);
  EXPECT_FALSE(a.ui_bm.at(kZeroLight)->visible);
}

TEST_F(AskCode, EachTouchTypesOneDigitAndConfirmNeedsFour) {
  AppShell& a = BootOnline();
  Open();
  Tap(kLeft);
  Frame();
  // The rows build on one another: each gives the whole code after its key, starting from what the
  // row before left. Confirm has alpha 0.25 below four digits and 1 from four on, so deleting from
  // "1234" dims it again.
  const struct {
    int key;
    std::string typed;
    double confirm_alpha;
  } steps[] = {
      {1, "1", 0.25}, {2, "12", 0.25}, {3, "123", 0.25}, {4, "1234", 1}, {kDelete, "123", 0.25},
      {5, "1235", 1}, {6, "12356", 1}, {7, "123567", 1}, {8, "1235678", 1}, {9, "12356789", 1},
      {0, "123567890", 1}, {0, "123567890", 1},  // a tenth digit is refused
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.typed);
    TypeKey(s.key);
    EXPECT_EQ(a.askcode_code, s.typed);
    EXPECT_EQ(Shown(kCodeBox), s.typed);
    EXPECT_NEAR(a.buttons_bm.at(kLeft)->alpha, s.confirm_alpha, 1e-9);
  }
  // Nine digits are in the code, so the last three of these twelve touches meet an empty one.
  for (int k = 0; k < 12; ++k) TypeKey(kDelete);
  EXPECT_EQ(a.askcode_code, "");  // delete on an empty code does nothing

  // Confirm dimmed does nothing.
  TypeKeys("123");
  Tap(kLeft);
  EXPECT_EQ(a.askcode_state, 1);
}

TEST_F(AskCode, AHeldKeyTypesOnceAndASlideTypesNothing) {
  AppShell& a = BootOnline();
  Open();
  Tap(kLeft);
  Frame();
  Pointer(0, 0, false);
  Frame();
  auto [x5, y5] = KeyAt(5);
  Pointer(x5, y5, true);
  Frames(20);
  EXPECT_EQ(a.askcode_code, "5");
  EXPECT_TRUE(a.ui_bm.at(kKeyLight)->visible);
  // Holds the key under the touch while it is pressed, and -1 once the finger has slid off it.
  EXPECT_EQ(a.askcode_pressing, 5);
  // Sliding onto 6, then onto the zero key: nothing typed, nothing lit.
  auto [x6, y6] = KeyAt(6);
  // The finger stays down between the two positions, so the page sees a slide and not a second
  // touch.
  Pointer(x6, y6, true);
  Frames(3);
  auto [x0, y0] = KeyAt(0);
  Pointer(x0, y0, true);
  Frames(3);
  EXPECT_EQ(a.askcode_code, "5");
  EXPECT_FALSE(a.ui_bm.at(kKeyLight)->visible);
  EXPECT_FALSE(a.ui_bm.at(kZeroLight)->visible);
  EXPECT_EQ(a.askcode_pressing, -1);
  // The zero key's light covers both its cells.
  Pointer(0, 0, false);
  Frame();
  auto [xr, yr] = KeyAt(0);
  // KeyAt(0) gives the left cell, and a third of the keypad's width further on is the middle of
  // the next one, which must type 0 as well.
  Pointer(xr + a.ui_bm.at(kPad)->bitmap->Width() / 3, yr, true);  // its right cell
  Frame();
  EXPECT_EQ(a.askcode_code, "50");
  EXPECT_TRUE(a.ui_bm.at(kZeroLight)->visible);
  EXPECT_NEAR(a.ui_bm.at(kZeroLight)->matrix.tx, a.ui_bm.at(kPad)->matrix.tx, 1e-9);
}

TEST_F(AskCode, ALeadingZeroIsShownAndSentAndBackKeepsTheDigits) {
  AppShell& a = BootOnline();
  Open();
  Tap(kLeft);
  TypeKeys("0123");
  Tap(kLeft);
  Frame();
  EXPECT_EQ(a.askcode_state, 2);
  // Compares the first 47 characters, which end in the middle of a word.
  EXPECT_EQ(Shown(kLine).substr(0, 47), "Notice that the referral code can only be enter");
  EXPECT_EQ(Shown(kCodeBox), "0123");
  // 80 + 400 = 480, lower than the 400 of the question's buttons.
  EXPECT_NEAR(a.buttons_y.at(kLeft), 80 + 640 * 0.625, 1e-9);
  Tap(kRight);
  Frame();
  EXPECT_EQ(a.askcode_state, 1);
  EXPECT_EQ(Shown(kCodeBox), "0123");
  Tap(kLeft);
  // A leftover count from an earlier submission, put there so that the reset before the send can
  // be seen.
  HTTP::requests[HTTP::submit_by_code].tries = 5;
  Tap(kLeft);
  EXPECT_EQ(a.askcode_state, 3);
  EXPECT_EQ(Global::by_code_submitting, "0123");
  EXPECT_EQ(HTTP::requests[HTTP::submit_by_code].tries, 1);  // reset, then this send
  EXPECT_EQ(BySends(), 1);
  // The code travels as text: as a number, 0123 would lose its zero.
  EXPECT_NE(LastByUrl().find("c=0123"), std::string::npos) << LastByUrl();
  Frame();
  EXPECT_EQ(Shown(kLine), "Connecting Server...");
  EXPECT_TRUE(a.ui_bm.count(kSpinner));
}

TEST_F(AskCode, AnAcceptedCodeGivesAThreeStarHeroInReferralOrderStoredBeforeThePopUp) {
  AppShell& a = BootOnline();
  std::string expected;
  // Worked out before submitting, because the award itself changes which heroes are owned.
  for (const auto& id : Global::get_hero_sequence_by_ref) {
    if (!Global::HeroOwned(id) && Global::pow.at(id).stars == 3) {
      expected = id;
      break;
    }
  }
  ASSERT_FALSE(expected.empty());
  const int level = std::max(2, Global::NewHeroLevel());
  Submit("4444");
  Global::ReferralCodeSubmitted("4444");
  Frame();
  EXPECT_EQ(a.askcode_state, 5);
  ASSERT_TRUE(a.gethero_hero_id.has_value());
  EXPECT_EQ(*a.gethero_hero_id, expected);
  EXPECT_EQ(a.gethero_reason, "Referral Code Award");
  EXPECT_TRUE(Global::HeroOwned(expected));
  // The level is the thousands of c, so level 2 means 2000 to 2999.
  EXPECT_EQ(Global::pow.at(expected).c / 1000, level);
  EXPECT_TRUE(FlushedValue("gained_3_star_by_entercode")->AsBool());
  // The pop-up shows until dismissed, then the game map.
  Frames(3);
  EXPECT_EQ(a.page, AppShell::c_askcode);
  // Dismissing takes both steps: the pop-up's drawing is cleared and the waiting hero id is
  // emptied. The page moves on in the next frame.
  a.ClearGetHeroAlert();
  a.gethero_hero_id.reset();
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_FALSE(a.ui_bm.count(kPanel));
}

TEST_F(AskCode, EveryThreeStarHeroOwnedGivesTheMessageThenThreeCards) {
  AppShell& a = BootOnline();
  // State "a" makes a hero count as owned, which leaves the referral order without a candidate.
  for (auto& [id, hero] : Global::pow)
    if (hero.stars == 3) hero.state = "a";
  Submit("4444");
  Global::ReferralCodeSubmitted("4444");
  Frame();
  EXPECT_EQ(a.askcode_state, 5);
  EXPECT_FALSE(a.gethero_hero_id.has_value());
  ASSERT_EQ(a.alertmsg.size(), 1u);
  EXPECT_EQ(a.alertmsg[0], "You have all 3-star heroes already.\nYou are rewarded with 3 cards instead.");
  EXPECT_EQ(a.getcard_card_id.size(), 3u);
  EXPECT_TRUE(Global::gained_3_star_by_entercode);
  // The message first: its box, not the cards'.
  Frame();
  EXPECT_TRUE(a.ui_texts.count(7002));
  EXPECT_EQ(a.getcard_card_id.size(), 3u);
}

TEST_F(AskCode, ARefusalShowsTheServersTextOrWithoutOneTheRefusedCodesThenTheGameMap) {
  const struct {
    const char* reason;
    const char* shown;
    int chickens;
  } cases[] = {
      {"!No such code", "No such code", 1},  // the first character is the box's mark
      {"", "Wrong Code.  Please check and input again.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    AppShell& a = BootOnline();
    Submit("5555");
    // Sounds are counted from here, so earlier plays don't matter.
    const int chicken = Plays(kChicken);
    Global::ReferralCodeSubmitFailed(c.reason);
    Frame();
    EXPECT_EQ(a.askcode_state, 5);
    // The page empties the reason when it takes it, so one refusal gives one message.
    EXPECT_TRUE(Global::by_code_failed_reason.empty());
    ASSERT_EQ(a.alertmsg.size(), 1u);
    // The frame before queued the message; this one puts its box on the stage.
    Frame();
    EXPECT_EQ(Shown(7002), c.shown);
    EXPECT_EQ(Plays(kChicken), chicken + c.chickens);
    Tap(7001);
    EXPECT_EQ(a.page, AppShell::c_gamemap);
    EXPECT_FALSE(Global::gained_3_star_by_entercode);
    EXPECT_TRUE(Global::by_code_submitting.empty());
  }
}

TEST_F(AskCode, NoAnswerAfterASecondSendOrTwoHundredSecondsShowsTheNotice) {
  const struct {
    const char* name;
    int tries;
    double wait_ms;  // since the last send
    bool notice;
  } cases[] = {
      {"sent again", 2, 0, true},
      {"just waiting", 1, 199000, false},
      {"waited past 200 s", 1, 200001, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppShell& a = BootOnline();
    Submit("6666");
    const int chicken = Plays(kChicken);
    // Without an invite code the driver sends nothing, so only the page's rule acts.
    Global::invite_code.clear();
    // The real send in Submit was the first try, so 2 stands for a repeated send.
    HTTP::requests[HTTP::submit_by_code].tries = c.tries;
    // As if sent that long ago; a frame adds its own few milliseconds.
    HTTP::requests[HTTP::submit_by_code].sent_ms =
        Runtime::Get().clock->Milliseconds() - static_cast<int64_t>(c.wait_ms);
    // The case of 199000 ms leaves a full second for the frames' own time, while 200001 is already
    // past the limit.
    Frame();
    Frame();
    EXPECT_EQ(a.askcode_state, c.notice ? 4 : 3);
    if (c.notice) {
      EXPECT_TRUE(a.ui_bm.count(kNoticePanel));
      EXPECT_FALSE(a.ui_bm.count(kPanel));
      EXPECT_EQ(Shown(kNotice),
                "Unable to connect to the game server...\nPlease check your network connection and try again later.");
      Frames(3);
      EXPECT_EQ(Plays(kChicken), chicken + 1);  // once
      EXPECT_NEAR(a.buttons_y.at(kBack), 400, 1e-9);
      Tap(kBack);
      EXPECT_EQ(a.page, AppShell::c_gamemap);
      // Leaving the page doesn't cancel the submission. While this is filled, opening the page
      // again leads to the notice.
      EXPECT_EQ(Global::by_code_submitting, "6666");  // still sent in the background
    }
    Shutdown();
  }
}

TEST_F(AskCode, OpenedWhileACodeIsPendingShowsTheNoticeAtOnce) {
  AppShell& a = BootOnline();
  Global::by_code_submitting = "7777";
  Open();
  EXPECT_EQ(a.askcode_state, 4);
  EXPECT_TRUE(a.ui_texts.count(kNotice));
  EXPECT_TRUE(a.buttons_bm.count(kBack));
}

TEST_F(AskCode, WithoutANameTheNamePageComesFirstAndReturnsToTheSameState) {
  AppShell& a = BootOnline();
  Open();
  Tap(kLeft);
  TypeKeys("12");
  // Taken away in the middle of typing, so the return has a state and digits to preserve.
  Global::player_name.clear();
  Frame();
  EXPECT_EQ(a.page, AppShell::c_askname);
  EXPECT_EQ(a.askname_return_page, AppShell::c_askcode);
  platform->text_input().Type("Lee");
  platform->text_input().PressReturn();
  Frames(3);
  EXPECT_EQ(Global::player_name, "Lee");
  EXPECT_EQ(a.page, AppShell::c_askcode);
  // Coming back doesn't go through ResetAskCode, so the state and the two digits are still there.
  EXPECT_EQ(a.askcode_state, 1);
  EXPECT_EQ(Shown(kCodeBox), "12");
  EXPECT_TRUE(a.ui_bm.count(kPad));
}

TEST_F(AskCode, ARewardAlreadyGivenLeadsToTheGameMapWithoutAnother) {
  AppShell& a = BootOnline();
  // Set before the answer arrives: the code is sent and accepted as usual, but the page goes to
  // the map in one frame instead of stopping in state 5.
  Global::gained_3_star_by_entercode = true;
  Submit("8888");
  Global::ReferralCodeSubmitted("8888");
  Frame();
  EXPECT_EQ(a.page, AppShell::c_gamemap);
  EXPECT_FALSE(a.gethero_hero_id.has_value());
  EXPECT_TRUE(a.getcard_card_id.empty());
  EXPECT_TRUE(a.alertmsg.empty());
}

TEST_F(AskCode, ScreenshotsOfTypingInBothLanguages) {
  for (const std::string lang : {"en", "b5"}) {
    AppShell& a = BootOnline();
    // Chosen before Open, so the page is drawn in this language from its first frame.
    a.SetLang(lang);
    Open();
    Tap(kLeft);
    TypeKeys("2468");
    auto [x, y] = KeyAt(5);
    // The finger stays down while the picture is taken, so key 5 is lit in it and the code reads
    // 24685.
    Pointer(x, y, true);
    Frame();
    ASSERT_EQ(a.askcode_state, 1);
    std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
    std::string error;
    const std::string path = std::string(KORDAVINE_SHOT_DIR) + "/askcode_1_" + lang + ".png";
    EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(), path, &error)) << error;
    Shutdown();
  }
}
