// The progress-moving pages on the headless shell, each opened as its opener
// opens it, with the server's replies canned.
#include <filesystem>
#include <string>

#include "core/Runtime.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "data/ServerSettings.h"
#include "online/HTTP.h"
#include "platform/headless/Screenshot.h"
#include "shell/ShellFixture.h"

namespace {

namespace sv = savevalue;

// kBlock is looked up in ui_bm, kText is read with Shown, kFirst and kSecond are the two buttons
// of a page, and kOk closes a message. kOk is smaller than kBlock, so it lies outside a check that
// starts from kBlock.
constexpr int kBlock = 56999, kText = 57001, kFirst = 57002, kSecond = 57003, kOk = 7001;
// Not a reply but a mark that Answer compares with. It has no XML in it, so no real body in these
// tests can equal it.
constexpr const char* kFault = "(fault)";

// Expected both when the transport fails and when a reply arrives that the page has no rule for.
const std::string kNotConnect =
    "Unable to connect to the game server...\nPlease check your network connection and try again later.";

// Worked by hand: 5000*3 + 3000*7 - (5 + 8 + 11) + 17 + 4321*19 = 118092 = 52571 (mod 65521).
const std::string kEarned =
    "<r><succ/><a>toearn</a><code>4321</code><act>1</act><stg>3</stg><stg>2</stg><lv>5000</lv><lv>0</lv>"
    "<lv>3000</lv><lc>-1</lc><lc>-1</lc><lc>-1</lc><full>1</full><cc>52571</cc></r>";

// Worked by hand: 7000*3 + 2000*5 - (5 + 8) + 5*7 + 999*17 + 123*11 + 17 + 98765*19 = 25801 (mod 65521).
std::string Loaded(int cc) {
  // The caller gives the check sum, so the same record can be sent intact with 25801 or spoiled
  // with 25802. Once accepted, its act and code turn up as Global::act_reached 2 and
  // Global::invite_code 98765.
  return "<r><succ/><a>loaded</a><code>98765</code><id>2000000000000000001</id><act>2</act><k>123</k>"
         "<stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg><stg>1</stg>"
         "<stg>4</stg><lv>7000</lv><lv>2000</lv><lc>-1</lc><lc>-1</lc><cd>5</cd><cd>0</cd><cd>999</cd>"
         "<last_lv>5000</last_lv><win>3</win><lose>2</lose><min>50</min><day>4</day><train>1</train>"
         "<gems>0</gems><full>1</full><cc>" +
         std::to_string(cc) + "</cc></r>";
}

// The smallest successful reply, carrying just a state word. The word is not escaped, so it must
// hold no markup.
std::string State(const std::string& a) { return "<r><succ/><a>" + a + "</a></r>"; }

}  // namespace

// Opens one migration page at a time on a booted shell and plays the server for it. The usual
// order is BootOnline, Fresh, Hold, Answer and Open, then frames by count, since the pages send
// and react on particular frames. Fresh has to come before Answer's reply is used and before Ops
// is read, because the counts run from the last Fresh.
class MigrationPages : public ShellTest {
 protected:
  // The root is set before Boot so that the shell starts with it; an empty one stands for no
  // server. The code and key are set after the frames, replacing whatever the boot left there. The
  // reference is good until Shutdown.
  AppShell& BootOnline(bool server = true) {
    ServerSettings::Current().server_root = server ? "http://127.0.0.1:9/" : "";
    AppShell& a = Boot();
    Frames(8);
    Global::invite_code = "4321";
    Global::op_key = 123;
    return a;
  }

  // What op.php answers from now on: a body, or kFault for a failed transport.
  void Answer(const std::string& body) {
    CannedReply r;
    if (body == kFault) {
      r.fail = true;
      r.error = "refused";
    } else {
      r.body.assign(body.begin(), body.end());
    }
    // The reply is stored for the address without its query, so check, save and load share it. A
    // test that wants another answer for the next operation must call Answer again in between.
    platform->canned_net()->SetReply(HTTP::urlbase() + "op.php", r);
  }

  // Counts since the last Fresh. An empty op matches any operator request, which is how a test
  // shows that none was sent.
  int Ops(const std::string& op) const {
    int n = 0;
    for (const auto& r : platform->canned_net()->Requests())
      n += r.url.find("/op.php?") != std::string::npos && r.url.find("op=" + op) != std::string::npos;
    return n;
  }

  // Lets several cases run in one boot by dropping messages, widgets, request state and the
  // request log. It does not touch saved_hold, op_state or the player's progress: tests set the
  // first two themselves, and progress carries over from row to row.
  void Fresh() {
    app->alertmsg.clear();
    app->alertmsg_plain.clear();
    app->ButtonsClear();
    app->UIClear();
    app->UITextClear();
    Global::server_op_state.clear();
    Global::op_failed_reason.clear();
    Global::toload = 0;
    HTTP::Reset();
    platform->canned_net()->ClearRequests();
  }

  void Open(PageId p) {
    app->askname_return_page = AppShell::c_options;
    app->SetPage(p);
  }

  // Writes the flag to the store as well as to Global, since the tests compare both. The key is
  // saved only along with a held save.
  void Hold(bool on) {
    Global::saved_hold = on;
    Global::SaveSavedHold();
    if (on) Global::SaveOpKey();
  }

  // Frames until the page is left, at most n; the frames run.
  int FramesWhileOn(PageId p, int n) {
    int k = 0;
    // The limit keeps a page that never ends from hanging the test; a page already left runs no
    // frame.
    while (k < n && app->page == p) {
      Frame();
      ++k;
    }
    return k;
  }

  // The released pointer gets a frame of its own first, so the press starts from an open pointer.
  // The last frame lets the page act on it.
  void Tap(int id) {
    Pointer(0, 0, false);
    Frame();
    Press(id);
    Frame();
  }
};

TEST_F(MigrationPages, CodePageSendsOneCheckAndActsOnTheFirstRuleThatHolds) {
  // An empty save means that no save request may go out, and an empty message that no message may
  // be queued. In this table plain is true just for the rows whose text comes from the server's
  // fail element, and the first row shows that its entities are decoded.
  const struct {
    std::string name, check, save;
    PageId page;
    std::string message;
    bool plain, hold;
  } cases[] = {
      {"save refused", State("tosave"), "<r><fail>Busy &lt;now&gt;</fail></r>", AppShell::c_options, "Busy <now>", true,
       false},
      {"save confirmed", State("tosave"), State("saved"), AppShell::c_saved_hold_page, "", false, true},
      {"to load", State("toload"), "", AppShell::c_toload_page, "", false, false},
      {"earned before", State("earned"), "", AppShell::c_options,
       "Nothing happened! The code you entered has already been used and expired.", false, false},
      {"granted", kEarned, "", AppShell::c_options,
       "Code is used successfully.  Heroes/stages may be added/changed.  Please check.", false, false},
      {"check refused", "<r><fail>_No such key</fail></r>", "", AppShell::c_options, "_No such key", true, false},
      {"fault", kFault, "", AppShell::c_options, kNotConnect, false, false},
      // Replies no rule covers end the wait.
      {"save_l", State("save_l"), "", AppShell::c_options, kNotConnect, false, false},
      {"no state", "<r><succ/></r>", "", AppShell::c_options, kNotConnect, false, false},
      {"save unconfirmed", State("tosave"), State("later"), AppShell::c_options, kNotConnect, false, false},
  };
  AppShell& a = BootOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Hold(false);
    Answer(c.check);
    // Fresh leaves op_state alone, and the page must start from 0 to send its check on the first
    // frame.
    a.op_state = 0;
    Open(AppShell::c_code_enter_page);
    Frame();
    EXPECT_EQ(a.op_state, 1);
    // The check has already gone out with its own reply, so this one answers the save that a
    // tosave state leads to.
    if (!c.save.empty()) Answer(c.save);
    FramesWhileOn(AppShell::c_code_enter_page, 6);
    EXPECT_EQ(a.page, c.page);
    ASSERT_EQ(a.alertmsg.size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(a.alertmsg[0], c.message);
      EXPECT_EQ(a.alertmsg_plain[0], c.plain);
    }
    EXPECT_EQ(Ops("check"), 1);
    EXPECT_EQ(Ops("save"), c.save.empty() ? 0 : 1);
    EXPECT_EQ(Global::saved_hold, c.hold);
    // The flag must agree in memory and in the store, or a restart would forget a held save or
    // bring back one that is gone.
    EXPECT_EQ(FlushedValue("saved_hold")->AsBool(), c.hold);
    if (c.hold) {
      EXPECT_EQ(sv::ReadInt(*FlushedValue("op_key")), 123);
    }
    // This must hold after the fault row too, as failed is the mark from which Check_Resend sends
    // a kind again.
    EXPECT_FALSE(HTTP::requests[HTTP::op_code].failed || HTTP::requests[HTTP::op_save].failed);
    EXPECT_EQ(Global::toload, 0);
    EXPECT_FALSE(AnyWidgetFrom(kBlock));
  }
  EXPECT_EQ(Global::act_reached, 1);  // from the granted record
}

TEST_F(MigrationPages, CodePageWithoutAServerOrAnInviteCodeSaysNotConnected) {
  for (const bool server : {false, true}) {
    SCOPED_TRACE(server);
    AppShell& a = BootOnline(server);
    // Done after BootOnline, which sets a code. Without one, Send neither goes in flight nor
    // fails, so the page has to end its wait without any change in the request.
    if (server) Global::invite_code.clear();
    Fresh();
    a.op_state = 0;
    Open(AppShell::c_code_enter_page);
    FramesWhileOn(AppShell::c_code_enter_page, 4);
    EXPECT_EQ(a.page, AppShell::c_options);
    ASSERT_EQ(a.alertmsg.size(), 1u);
    EXPECT_EQ(a.alertmsg[0], kNotConnect);
    EXPECT_EQ(Ops("check"), 0);
    EXPECT_FALSE(Global::saved_hold);
    Shutdown();
  }
}

TEST_F(MigrationPages, RefreshSendsItsCheckOnTheFourthFrameWithTheCancelWish) {
  AppShell& a = BootOnline();
  Fresh();
  Hold(true);
  Answer(State("tosave"));  // never polled before the check counts
  HTTP::wanted_cancel_save = true;
  Open(AppShell::c_saved_hold_page_refresh);
  Frames(3);
  EXPECT_EQ(Ops("check"), 0);
  // The state reads 75 after three frames and 101 after the fourth, the one that sends the check.
  EXPECT_EQ(a.save_hold_state, 75);
  Frame();
  ASSERT_EQ(Ops("check"), 1);
  // The ampersands on both sides make this match the whole pair. The wish is spent by this one
  // check, so the flag is already false when the frame ends.
  EXPECT_NE(platform->canned_net()->Requests().back().url.find("&wc=1&"), std::string::npos);
  EXPECT_FALSE(HTTP::wanted_cancel_save);
  EXPECT_EQ(a.save_hold_state, 101);
}

TEST_F(MigrationPages, RefreshFollowsTheCheckAndLeavesByTheMessageRule) {
  // Only the cancelled and refused rows end the hold; a fault or an unexpected state keeps it,
  // because the server may still have the save. after_ok follows from that: the hold page while
  // holding, the game map otherwise. A row with no message goes there directly, without waiting
  // for OK.
  const struct {
    std::string name, reply, message;
    bool plain, hold;
    PageId after_ok;
  } cases[] = {
      {"still held", State("saved"), "", false, true, AppShell::c_saved_hold_page},
      {"cancelled", State("x_save"), "Your game progress migration has been cancelled.\nThe game status of this device "
                                     "will be restored to normal.",
       false, false, AppShell::c_gamemap},
      {"refused", "<r><fail>!Held by another</fail></r>", "!Held by another", true, false, AppShell::c_gamemap},
      {"fault", kFault, kNotConnect, false, true, AppShell::c_saved_hold_page},
      {"untested state", State("earned"), kNotConnect, false, true, AppShell::c_saved_hold_page},
  };
  AppShell& a = BootOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Hold(true);
    Answer(c.reply);
    Open(AppShell::c_saved_hold_page_refresh);
    // Four frames until the check is sent, and one more to act on its reply.
    Frames(5);
    EXPECT_EQ(Ops("check"), 1);
    EXPECT_EQ(Global::saved_hold, c.hold);
    EXPECT_EQ(FlushedValue("saved_hold")->AsBool(), c.hold);
    // The key is stored only while a save is held.
    EXPECT_EQ(FlushedValue("op_key").has_value(), c.hold);
    EXPECT_TRUE(Global::server_op_state.empty());
    if (c.message.empty()) {
      EXPECT_EQ(a.page, c.after_ok);
    } else {
      EXPECT_EQ(a.page, AppShell::c_saved_hold_page_refresh);
      ASSERT_EQ(a.alertmsg.size(), 1u);
      EXPECT_EQ(a.alertmsg[0], c.message);
      EXPECT_EQ(a.alertmsg_plain[0], c.plain);
      Frames(3);
      EXPECT_EQ(a.alertmsg.size(), 1u);  // one message for one reply
      Tap(kOk);
      EXPECT_EQ(a.page, c.after_ok);
    }
    // Back at 0, the next opening counts its frames from the start again.
    EXPECT_EQ(a.save_hold_state, 0);
    EXPECT_FALSE(AnyWidgetFrom(kBlock));
    EXPECT_EQ(Ops("check"), 1);
  }
}

TEST_F(MigrationPages, ImportedElsewhereErasesTheWholeStoreOnlyWhileHolding) {
  AppShell& a = BootOnline();
  Fresh();
  // With nothing held, save_l is treated like any state without a rule: the store keeps player_id,
  // the connection message appears, and OK leads to the game map. Only the second half, with a
  // hold, may erase.
  Hold(false);
  Answer(State("save_l"));
  Open(AppShell::c_saved_hold_page_refresh);
  Frames(5);
  EXPECT_TRUE(FlushedValue("player_id").has_value());
  ASSERT_EQ(a.alertmsg.size(), 1u);
  EXPECT_EQ(a.alertmsg[0], kNotConnect);
  Tap(kOk);
  EXPECT_EQ(a.page, AppShell::c_gamemap);

  Fresh();
  Hold(true);
  Answer(State("save_l"));
  Open(AppShell::c_saved_hold_page_refresh);
  Frames(5);
  EXPECT_EQ(a.page, AppShell::c_reboot_page);
  EXPECT_TRUE(SaveStore().Keys().empty());
  for (const char* key : {"player_id", "saved_hold", "op_key", "stages"}) EXPECT_FALSE(FlushedValue(key)) << key;
  // The page must stay however long it is shown. With no buttons on it, the player has no way back
  // into a game whose store has been emptied.
  Frames(30);
  EXPECT_EQ(a.page, AppShell::c_reboot_page);
  EXPECT_TRUE(a.buttons_bm.empty());
  EXPECT_EQ(Shown(kText),
            "Game progress successfully migrated to another device.\nThe game progress in this device is erased.\nTo "
            "play this game from the very beginning again in this device.\nPlease close and restart this app.");
}

TEST_F(MigrationPages, QueuedMessagesLeaveTheRefreshPageAtOnceWithoutACheck) {
  for (const bool hold : {true, false}) {
    SCOPED_TRACE(hold);
    AppShell& a = BootOnline();
    Fresh();
    Hold(hold);
    a.AddAlert("Earlier news");
    Open(AppShell::c_saved_hold_page_refresh);
    // This OK closes the earlier message, not one from the page. The page has already decided to
    // leave, and the hold flag picks where to.
    Tap(kOk);
    EXPECT_EQ(a.page, hold ? AppShell::c_saved_hold_page : AppShell::c_gamemap);
    EXPECT_EQ(a.save_hold_state, 0);
    // Four frames are what the refresh page needs to send its check, so a page still running would
    // show up in the count.
    Frames(4);
    EXPECT_EQ(Ops("check"), 0);
    Shutdown();
  }
}

TEST_F(MigrationPages, HoldPageButtonsLeadToTheRefreshPage) {
  AppShell& a = BootOnline();
  // The plain refresh runs first, before the cancel button has set wanted_cancel_save.
  for (const int button : {kFirst, kSecond}) {
    SCOPED_TRACE(button);
    Fresh();
    Open(AppShell::c_saved_hold_page);
    Frame();
    // Asking rfind to look only at position 0 makes this a test of how the text begins.
    EXPECT_EQ(Shown(kText).rfind("Your game progress is saved in the server and\n", 0), 0u);
    // The limits are one pixel above the exact shares, 384 and 54, to leave room for rounding up.
    // The centre is at half the 1280 width and at 0.66 x 720 = 475.2.
    const Bitmap& refresh = *a.buttons_bmp.at(kFirst);
    EXPECT_LE(refresh.Width(), 385);  // 30 % x 1280
    EXPECT_LE(refresh.Height(), 55);  // 7.5 % x 720
    EXPECT_NEAR(a.buttons_x.at(kFirst), 640, 1e-9);
    EXPECT_NEAR(a.buttons_y.at(kFirst), 475.2, 1e-9);
    const Bitmap& cancel = *a.buttons_bmp.at(kSecond);
    EXPECT_LE(cancel.Width(), 346);
    EXPECT_LE(cancel.Height(), 73);
    // Button positions are centres, so adding half the size gives the right and lower edges. Both
    // lie 14.4 pixels inside the 1280 x 720 stage.
    EXPECT_NEAR(a.buttons_x.at(kSecond) + cancel.Width() / 2.0, 1280 - 14.4, 1e-9);
    EXPECT_NEAR(a.buttons_y.at(kSecond) + cancel.Height() / 2.0, 720 - 14.4, 1e-9);
    EXPECT_NEAR(a.ui_bm.at(kBlock)->alpha, 1, 1e-9);
    // The picture is taken in one pass only, after the frame that draws the page and before the
    // tap that leaves it.
    if (button == kFirst) {
      std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
      std::string error;
      EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(),
                                std::string(KORDAVINE_SHOT_DIR) + "/hold_page.png", &error))
          << error;
    }
    Tap(button);
    EXPECT_EQ(a.page, AppShell::c_saved_hold_page_refresh);
    // Both buttons open the same page; this flag is the only thing that tells its check to ask for
    // a cancel.
    EXPECT_EQ(HTTP::wanted_cancel_save, button == kSecond);
    EXPECT_FALSE(AnyWidgetFrom(kBlock));
  }
}

TEST_F(MigrationPages, ImportPageYesLoadsAndCancelSendsNothing) {
  AppShell& a = BootOnline();
  for (const int button : {kSecond, kFirst}) {
    SCOPED_TRACE(button);
    Fresh();
    Open(AppShell::c_toload_page);
    Frame();
    for (const int id : {kFirst, kSecond}) {
      const Bitmap& b = *a.buttons_bmp.at(id);
      EXPECT_LE(b.Width(), 512);
      EXPECT_LE(b.Height(), 56);  // 0.7 x 0.11 x 720 = 55.44
      EXPECT_NEAR(a.buttons_y.at(id), 504, 1e-9);
      // The centres sit 0.8 of the button's own width to either side of the middle. A button 300
      // wide is centred at 400 or 880, which leaves 180 pixels between two of that size.
      EXPECT_NEAR(a.buttons_x.at(id), 640 + (id == kFirst ? -0.8 : 0.8) * b.Width(), 1e-9);
    }
    if (button == kSecond) {
      std::filesystem::create_directories(KORDAVINE_SHOT_DIR);
      std::string error;
      EXPECT_TRUE(WriteStagePng(Runtime::Get().display->GetStage(),
                                std::string(KORDAVINE_SHOT_DIR) + "/import_page.png", &error))
          << error;
    }
    Tap(button);
    if (button == kSecond) {
      EXPECT_EQ(a.page, AppShell::c_options);
      ASSERT_EQ(a.alertmsg.size(), 1u);
      EXPECT_EQ(a.alertmsg[0], "Import of game progress is cancelled.");
    } else {
      EXPECT_EQ(a.page, AppShell::c_loadsave_page);
      EXPECT_TRUE(a.alertmsg.empty());
    }
    // Yes sends nothing at this point either, as the load page waits until its fourth frame.
    EXPECT_EQ(Ops(""), 0);
    EXPECT_FALSE(AnyWidgetFrom(kBlock));
  }
}

TEST_F(MigrationPages, LoadPageReportsTheLoadAndReturnsAfterOk) {
  // The successful row comes last because it changes act_reached and the invite code, while the
  // rows before it expect act_reached to be 0. The bad record differs from the good one only in
  // its sum, 25802 for 25801, and must change nothing.
  const struct {
    std::string name, reply, message;
    bool plain;
    int act;
  } cases[] = {
      {"bad record", Loaded(25802), "Error code #92", true, 0},
      {"refused", "<r><fail>Nothing held</fail></r>", "Nothing held", true, 0},
      {"fault", kFault, kNotConnect, false, 0},
      {"not loaded", State("later"), kNotConnect, false, 0},
      {"loaded", Loaded(25801), "Game progress migrated into this device successfully.", false, 2},
  };
  AppShell& a = BootOnline();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Answer(c.reply);
    Open(AppShell::c_loadsave_page);
    // Three frames pass without a request, the fourth sends the load and the fifth turns the reply
    // into a message.
    Frames(3);
    EXPECT_EQ(Ops("load"), 0);
    Frame();
    EXPECT_EQ(Ops("load"), 1);
    Frame();
    ASSERT_EQ(a.alertmsg.size(), 1u);
    EXPECT_EQ(a.alertmsg[0], c.message);
    EXPECT_EQ(a.alertmsg_plain[0], c.plain);
    EXPECT_EQ(Global::act_reached, c.act);
    Tap(kOk);
    EXPECT_EQ(a.page, AppShell::c_options);
    EXPECT_EQ(a.loadsave_state, 0);
    // Closing the message must not start a second load, not even after a fault.
    EXPECT_EQ(Ops("load"), 1);
    EXPECT_FALSE(HTTP::requests[HTTP::op_load].failed);
    EXPECT_FALSE(AnyWidgetFrom(kBlock));
  }
  // BootOnline had set 4321; the imported record brings its own code along.
  EXPECT_EQ(Global::invite_code, "98765");
}
