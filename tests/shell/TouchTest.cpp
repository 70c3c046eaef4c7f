/*
 * Feeds input and application events to a running shell and checks the pointer state, the pause
 * rule, the screen orientation and the reminders that follow. Events are queued on the platform;
 * Frame() takes them and runs a whole frame, while TakePlatformEvents() only takes them, so that
 * state which the end of a frame would clear can still be read. Fingers have entries by id in tx
 * and td, but they share one pointer (touchx, touchy, touchcount), and much of what is tested is
 * how the two differ. Tests that loop over cases shut the shell down after each one.
 */
#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Main.h"
#include "data/Global.h"
#include "data/SaveValue.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"

namespace {

constexpr PageId kBarePage = 200;

InputEvent Touch(InputEventKind kind, int id, double x, double y) { return InputEvent{kind, id, x, y}; }

}  // namespace

class ShellTouch : public ShellTest {
 protected:
  // The six frames run before the page is set, so the start-up frames are over when a test pushes
  // its first event.
  AppShell& Running() {
    Boot();
    Frames(6);
    app->SetPage(kBarePage);
    return *app;
  }
  void Push(const InputEvent& e) { platform->input().Push(e); }
  // What a page reading the pointer sees in the frame just run.
  bool NewPress() const { return app->touchcount != 0 && app->touchcount0 == 0; }
  // A release is the step from a non-zero count to zero, and a press the step the other way.
  // Neither holds while the pointer stays down or stays up, so each shows for one frame.
  bool Release() const { return app->touchcount == 0 && app->touchcount0 != 0; }

  // Sorted, so that the tests don't depend on the order in which the service lists its
  // notifications.
  std::vector<int> ReminderIds() const {
    std::vector<int> ids;
    for (const auto& n : platform->services().PendingNotifications()) ids.push_back(n.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(ShellTouch, TapBetweenTwoFramesIsAPressThenARelease) {
  AppShell& a = Running();
  // Begin and end both arrive before the frame. The press must still be visible in that frame and
  // the release must wait for the next, or a quick tap would be lost.
  Push(Touch(InputEventKind::TouchBegin, 3, 100.7, 50.2));
  Push(Touch(InputEventKind::TouchEnd, 3, 101.9, 52.5));
  Frame();
  EXPECT_TRUE(NewPress());
  // The ended point keeps its entry with state -1, and its position is that of the end event with
  // the fraction cut off: 101.9 gives 101 and 52.5 gives 52.
  EXPECT_EQ(a.td.at(3), -1);
  EXPECT_EQ(a.tx.at(3), 101);
  EXPECT_EQ(a.touchx, 101);
  EXPECT_EQ(a.touchy, 52);
  Frame();
  EXPECT_TRUE(Release());
  Frame();
  EXPECT_FALSE(NewPress());
  EXPECT_FALSE(Release());
}

TEST_F(ShellTouch, TapListHoldsEveryBeginUntilTheFrameEnds) {
  AppShell& a = Running();
  Push(Touch(InputEventKind::TouchBegin, 1, 10, 20));
  Push(Touch(InputEventKind::TouchBegin, 2, 30, 40));
  // Takes the events without running a frame, because the end of a frame sets tap_no back to 0.
  a.TakePlatformEvents();
  EXPECT_EQ(a.tap_no, 2);
  EXPECT_EQ(a.tap_x[1], 30);
  EXPECT_EQ(a.tap_y[1], 40);
  Frame();
  EXPECT_EQ(a.tap_no, 0);
}

TEST_F(ShellTouch, SecondFingerReleaseLetsGoAndFirstFingerMovePressesAgain) {
  AppShell& a = Running();
  // A pointer move has to come first, since touch moves are ignored until one has been seen.
  Push(InputEvent{InputEventKind::PointerMove, 0, 5, 5});
  Push(Touch(InputEventKind::TouchBegin, 1, 100, 100));
  Frame();
  Push(Touch(InputEventKind::TouchBegin, 2, 500, 300));
  Frame();
  // Finger 1 is still down, yet the end of finger 2 drops the shared pointer. The next move of
  // finger 1 then raises the count from zero again, which a page reads as a new press.
  Push(Touch(InputEventKind::TouchEnd, 2, 500, 300));
  Frame();
  EXPECT_TRUE(Release()) << "the shared pointer is let go at once";
  Push(Touch(InputEventKind::TouchMove, 1, 120, 110));
  Frame();
  EXPECT_TRUE(NewPress());
  EXPECT_EQ(a.touchx, 120);
  EXPECT_EQ(a.touchy, 110);
  EXPECT_EQ(a.td.at(1), 0) << "a move keeps the point's state";
}

TEST_F(ShellTouch, TouchMovesBeforeAnyPointerMoveAreIgnored) {
  AppShell& a = Running();
  Push(Touch(InputEventKind::TouchMove, 7, 100, 100));
  Frame();
  EXPECT_FALSE(a.tx.count(7));
  EXPECT_EQ(a.touchcount, 0);
  Push(InputEvent{InputEventKind::PointerMove, 0, 5, 5});
  Push(Touch(InputEventKind::TouchMove, 7, 100, 100));
  Frame();
  EXPECT_TRUE(a.tx.count(7)) << "a move for an unknown id makes its entry";
  // A move writes a position but no state, so tx can hold an id that td lacks. Code that walks tx
  // can't assume a matching entry in td.
  EXPECT_FALSE(a.td.count(7));
  EXPECT_EQ(a.touchcount, 1);
}

TEST_F(ShellTouch, PointerEventsSetTheFlagsAndNoTouchPoint) {
  AppShell& a = Running();
  // An empty fight step lets a frame of the c_play page run without a match.
  a.fightTick = [](AppShell&) {};
  a.SetPage(AppShell::c_play);
  Push(InputEvent{InputEventKind::PointerDown, 0, 10, 10});
  a.TakePlatformEvents();
  EXPECT_TRUE(a.touched);
  EXPECT_TRUE(a.tx.empty());
  EXPECT_EQ(a.tap_no, 0);
  Push(InputEvent{InputEventKind::PointerUp, 0, 10, 10});
  a.TakePlatformEvents();
  EXPECT_TRUE(a.released);
  Frame();
  EXPECT_FALSE(a.touched) << "the fight frame clears both";
  EXPECT_FALSE(a.released);
}

TEST_F(ShellTouch, ClearTouchKeepsTheHeldPointer) {
  AppShell& a = Running();
  Push(Touch(InputEventKind::TouchBegin, 1, 100, 100));
  Frame();
  // The finger entries and the tap list go, but touchcount stays at 1. Setting it to zero would
  // look like a release, and the next move of the held finger like a new press.
  a.ClearTouch();
  EXPECT_TRUE(a.tx.empty());
  EXPECT_TRUE(a.td.empty());
  EXPECT_EQ(a.tap_no, 0);
  EXPECT_EQ(a.touchcount, 1);
}

TEST_F(ShellTouch, OrientationStaysInTheDeviceLandscapes) {
  struct Case {
    int full_w, full_h;
    Orientation target;
    bool kept;
  };
  // The headless device starts rotated; a wide full screen then means a
  // device that is portrait by nature.
  const Case cases[] = {
      {1280, 720, Orientation::Portrait, false},          {1280, 720, Orientation::PortraitUpsideDown, false},
      {1280, 720, Orientation::LandscapeFlipped, true},   {720, 1280, Orientation::LandscapeFlipped, false},
      {720, 1280, Orientation::PortraitUpsideDown, true},
  };
  for (const Case& c : cases) {
    Make();
    // The screen size has to be in place before the first OnFrame, which is where verticalScreen
    // is expected to be set from it.
    platform->Bundle().device.full_screen_width = c.full_w;
    platform->Bundle().device.full_screen_height = c.full_h;
    app->OnFrame();
    EXPECT_EQ(Main::verticalScreen, c.full_w > c.full_h);
    platform->display().TurnDevice(c.target);
    Frames(2);
    // A refused orientation is turned back within two frames; an accepted one is still the target
    // after them. At 1280x720 Portrait is refused and LandscapeFlipped stays.
    EXPECT_EQ(platform->display().CurrentOrientation() == c.target, c.kept)
        << c.full_w << "x" << c.full_h << " to " << static_cast<int>(c.target);
    Shutdown();
  }
}

// A desktop window that lost the keyboard but stays shown pauses the fight by
// the same rule, and keeps its frame rate and its sound.
TEST_F(ShellTouch, BackgroundAndALostFocusPauseARunningFightOnly) {
  struct Case {
    const char* name;
    PageId page;
    bool world, drama, end_wait, surrendered;
    int loading_state;
    bool paused;
  };
  // On c_play the pause is expected unless a story scene, an end wait or a surrender prevents it.
  // A missing world does not prevent it, and a loading_state of 3 outweighs the end wait left by
  // the last match.
  const Case cases[] = {
      {"no world yet", AppShell::c_play, false, false, false, false, 0, true},
      {"running", AppShell::c_play, true, false, false, false, 0, true},
      {"story scene", AppShell::c_play, true, true, false, false, 0, false},
      {"end wait", AppShell::c_play, true, false, true, false, 0, false},
      {"surrendered", AppShell::c_play, true, false, false, true, 0, false},
      {"other page", AppShell::c_gamemap, false, false, false, false, 0, false},
      {"loading after a match that ended", AppShell::c_play, true, false, true, false, 3, true},
  };
  for (const bool background : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (background ? ", background" : ", focus lost"));
      AppShell& a = Running();
      a.page = c.page;
      a.loading_state = c.loading_state;
      a.surrendered = c.surrendered;
      // Starts at a non-zero value so that both results can be told apart: a pause resets it to 0,
      // anything else leaves the 4.
      a.gamepaused_and_quit = 4;
      if (c.world) {
        GamePlay::world = std::make_shared<World>();
        GamePlay::world->playingDrama = c.drama;
        GamePlay::world->winWaitC = c.end_wait ? 10 : 0;
      }
      // Read before the event, because going to the background lowers the rate to 0.1 while a lost
      // focus must leave it as it was.
      const double rate = platform->display().FrameRate();
      Push(InputEvent{background ? InputEventKind::Deactivate : InputEventKind::FocusLost});
      a.TakePlatformEvents();
      EXPECT_EQ(a.gamepaused, c.paused);
      EXPECT_EQ(a.gamepaused_and_quit, c.paused ? 0 : 4);
      EXPECT_EQ(a.game_deactivated, background);
      EXPECT_EQ(a.sfx_paused, background && G::sfx_on);
      EXPECT_DOUBLE_EQ(platform->display().FrameRate(), background ? 0.1 : rate);
      Push(InputEvent{InputEventKind::Activate});
      a.TakePlatformEvents();
      EXPECT_EQ(a.gamepaused, c.paused) << "the pause outlasts the return";
      Shutdown();
    }
  }
}

TEST_F(ShellTouch, BackgroundStopsPageWorkButNotDownloads) {
  AppShell& a = Running();
  Push(InputEvent{InputEventKind::Deactivate});
  Frame();
  // Set by hand as a marker. The touch below is still taken in the background and raises it to 3,
  // whereas a frame that ran to its end would have set it to 0.
  a.tap_no = 2;
  Push(Touch(InputEventKind::TouchBegin, 1, 10, 10));
  Frame();
  EXPECT_EQ(a.tap_no, 3) << "no frame ran to its end";
  EXPECT_EQ(a.touchcount1, 0) << "nor stepped the pointer";
  // Taken before the return, which is expected to ask for at least one garbage collection.
  const int gc = platform->services().gc_calls;
  Push(InputEvent{InputEventKind::Activate});
  Frame();
  EXPECT_GT(platform->services().gc_calls, gc);
  EXPECT_DOUBLE_EQ(platform->display().FrameRate(), AppShell::defaultFrameRate);
  EXPECT_EQ(a.tap_no, 0);
}

TEST_F(ShellTouch, SwitchesLeaveSixRemindersFromTheLastOne) {
  AppShell& a = Running();
  EXPECT_TRUE(ReminderIds().empty()) << "start-up schedules none";
  // Three switches in a row must replace the six reminders instead of piling up eighteen.
  for (int k = 0; k < 3; ++k) {
    a.Deactivate(InputEvent{InputEventKind::Deactivate});
    platform->clock().Advance(60000);
    a.Activate(InputEvent{InputEventKind::Activate});
    platform->clock().Advance(60000);
  }
  EXPECT_EQ(ReminderIds(), (std::vector<int>{8191, 8192, 8193, 8194, 8195, 8196}));
  // The clock moved 60000 ms after the last Activate, so this is the moment of that return and not
  // of the Deactivate a minute earlier. The reminder times are counted from it.
  const double last_switch = platform->clock().EpochMilliseconds() - 60000;
  double nearest = 1e300;
  for (const auto& n : platform->services().PendingNotifications()) {
    nearest = std::min(nearest, n.fire_epoch_ms);
    EXPECT_EQ(n.title, "Kordavine");
    EXPECT_EQ(n.body, "Come back my friend.  You fighters are waiting for you!");
    if (n.id == 8196) {
      // 16 * 864000 s is 160 days after the return; the nearest reminder, at 259200 s, comes after
      // 3 days.
      EXPECT_DOUBLE_EQ(n.fire_epoch_ms, last_switch + 16 * 864000 * 1000.0);
    }
  }
  EXPECT_DOUBLE_EQ(nearest, last_switch + 259200 * 1000.0);
}

TEST_F(ShellTouch, TrainingReminderIsCancelledOnceDue) {
  // The first round puts the training date 5 seconds in the past, the second an hour ahead. Only
  // the past date removes reminder 4096 when the shell is deactivated.
  for (double ahead_s : {-5.0, 3600.0}) {
    AppShell& a = Running();
    platform->services().ScheduleNotification(ScheduledNotification{4096, "t", "b", 0});
    // training_date is kept in local time, so the clock's epoch value has to be converted first.
    Global::training_date = savevalue::EpochToLocal(platform->clock().EpochMilliseconds() + ahead_s * 1000);
    a.Deactivate(InputEvent{InputEventKind::Deactivate});
    const auto ids = ReminderIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4096), ahead_s > 0 ? 1 : 0) << ahead_s;
    Shutdown();
  }
}

TEST_F(ShellTouch, NoReminderWithoutTheNotificationService) {
  AppShell& a = Running();
  // Cleared after the start-up, and both halves of a switch are run, since either one could
  // schedule reminders.
  a.notificationsReady = false;
  a.Deactivate(InputEvent{InputEventKind::Deactivate});
  a.Activate(InputEvent{InputEventKind::Activate});
  EXPECT_TRUE(ReminderIds().empty());
}
