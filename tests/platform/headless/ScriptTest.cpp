/*
 * Parses small scripts of "frame N action arguments" lines and checks what a HeadlessPlatform
 * makes of them. The order is Parse, then SetScript, then one RunFrame call for each frame,
 * counted from 0. The effects are read back through the platform's own interfaces: input events,
 * service events, the text field and the clock. The refusal tests stop at Parse or Load and look
 * at the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessScript.h"

namespace {

// An input event together with the frame during which it was taken.
struct Seen {
  int64_t frame;
  InputEvent event;
};

// Plays `text` for `frames` frames and drains the input inside the frame callback, where
// FrameCount still gives the number of the running frame. An action on frame 2 therefore shows up
// in the third call, and one on a frame the loop does not reach is not seen.
std::vector<Seen> RunScript(const std::string& text, int frames) {
  HeadlessScript script;
  std::string error;
  EXPECT_TRUE(script.Parse(text, &error)) << error;
  HeadlessPlatform p;
  p.SetScript(script);
  std::vector<Seen> seen;
  for (int i = 0; i < frames; ++i) {
    p.RunFrame([&](Platform& platform) {
      for (const InputEvent& e : platform.input->TakeEvents()) seen.push_back({p.FrameCount(), e});
    });
  }
  return seen;
}

TEST(HeadlessScript, TouchesReachTheInputInScriptOrderOnTheirFrames) {
  // The text also holds a comment, a blank line, a fraction and a line ending in CR LF, none of
  // which may disturb the events around them.
  auto seen = RunScript(
      "# a drag with a second finger\n"
      "frame 2 touch_begin 1 100 200\n"
      "frame 2 pointer_down 100 200\n"
      "\n"
      "frame 3 touch_move 1 110.5 205\n"
      "frame 3 touch_begin 2 300 40\n"
      "frame 5 touch_end 1 120 210\r\n"
      "frame 5 pointer_up 120 210\n",
      8);
  struct Want {
    int64_t frame;
    InputEventKind kind;
    int id;
    double x, y;
  };
  // Pointer lines carry no touch id, so their events are expected with id 0.
  const Want want[] = {
      {2, InputEventKind::TouchBegin, 1, 100, 200}, {2, InputEventKind::PointerDown, 0, 100, 200},
      {3, InputEventKind::TouchMove, 1, 110.5, 205}, {3, InputEventKind::TouchBegin, 2, 300, 40},
      {5, InputEventKind::TouchEnd, 1, 120, 210},    {5, InputEventKind::PointerUp, 0, 120, 210},
  };
  // This must stop the test on a mismatch, because the loop below indexes `want` by the size of
  // `seen`.
  ASSERT_EQ(seen.size(), std::size(want));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].frame, want[i].frame);
    EXPECT_EQ(seen[i].event.kind, want[i].kind);
    EXPECT_EQ(seen[i].event.touch_id, want[i].id);
    EXPECT_EQ(seen[i].event.x, want[i].x);
    EXPECT_EQ(seen[i].event.y, want[i].y);
  }
}

// A number too small for a double rounds toward 0 as any reader rounds it;
// only one too large to hold is refused.
TEST(HeadlessScript, TinyCoordinatesReadAsNumbers) {
  // 1e-320 is a subnormal double and still holds a value, while -2.5e-400 lies below the smallest
  // one and becomes a zero, which compares equal to 0 whatever its sign. The C library may report
  // a range error for such tiny numbers just as it does for 1e400, so that report alone cannot
  // decide a refusal.
  auto seen = RunScript("frame 1 touch_begin 1 1e-320 -2.5e-400\n", 3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].event.x, 1e-320);
  EXPECT_EQ(seen[0].event.y, 0);
}

TEST(HeadlessScript, LifecycleAndKeyEventsArrive) {
  auto seen = RunScript("frame 0 deactivate\nframe 1 activate\nframe 1 key_down 32\nframe 1 key_up 32\n", 3);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].event.kind, InputEventKind::Deactivate);
  EXPECT_EQ(seen[1].event.kind, InputEventKind::Activate);
  EXPECT_EQ(seen[2].event.kind, InputEventKind::KeyDown);
  EXPECT_EQ(seen[2].event.key_code, 32);
  EXPECT_EQ(seen[3].event.kind, InputEventKind::KeyUp);
}

TEST(HeadlessScript, StatusIsAskedForOnItsFramesOnly) {
  HeadlessScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("frame 2 status\nframe 2 touch_begin 1 5 5\nframe 4 status\n", &error)) << error;
  HeadlessPlatform p;
  p.SetScript(script);
  std::vector<int64_t> asked;
  // StatusAsked takes the frame number as its argument, so no frame has to run here. The touch on
  // frame 2 checks that another action on the same frame does not get in the way.
  for (int64_t i = 0; i < 6; ++i) {
    if (p.StatusAsked(i)) asked.push_back(i);
  }
  EXPECT_EQ(asked, (std::vector<int64_t>{2, 4}));
}

TEST(HeadlessScript, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error_start;
  };
  const Case cases[] = {
      {"touch_begin 1 2 3\n", "line 1:"},
      {"frame\n", "line 1:"},
      {"frame 1\n", "line 1:"},
      {"# ok\nframe x touch_begin 1 2 3\n", "line 2:"},
      {"frame -1 touch_begin 1 2 3\n", "line 1:"},
      {"frame 99999999999 touch_begin 1 2 3\n", "line 1:"},
      {"frame 1 touch_begin 1 2\n", "line 1:"},
      {"frame 1 touch_begin 1 2 3 4\n", "line 1:"},
      {"frame 1 touch_begin a 2 3\n", "line 1:"},
      {"frame 1 touch_begin 1 nan 3\n", "line 1:"},
      {"frame 1 touch_begin 1 inf 3\n", "line 1:"},
      {"frame 1 touch_begin 1 1e400 3\n", "line 1:"},
      {"frame 1 pointer_down 5\n", "line 1:"},
      {"frame 1 key_down 99999999999\n", "line 1:"},
      {"frame 1 explode\n", "line 1:"},
      {"frame 1 turn sideways\n", "line 1:"},
      {"frame 1 advance_ms -5\n", "line 1:"},
      {"frame 1 activate now\n", "line 1:"},
      {"frame 1 service\n", "line 1:"},
      {"frame 1 service nosuch\n", "line 1:"},
      {"frame 1 service interstitial_closed\n", "line 1:"},
      {"frame 1 service interstitial_closed Default extra\n", "line 1:"},
      {"frame 1 service interstitial_failed Default\n", "line 1:"},
      {"frame 1 service rewarded_completed Default many\n", "line 1:"},
      {"frame 1 service store_completed Default\n", "line 1:"},
      {"frame 1 service video_status VideoAd\n", "line 1:"},
      {"frame 1 service interstitial_ready yes\n", "line 1:"},
      {"frame 1 status now\n", "line 1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HeadlessScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, &error));
    // rfind with position 0 can match only at the start, so this asks whether the error begins
    // with the expected text.
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << error;
    // A refused script must hold no actions, so a caller that goes on regardless plays nothing.
    EXPECT_EQ(script.ActionCount(), 0u);
  }
}

TEST(HeadlessScript, ServiceActionsQueueTheirCallbacksOnTheirFrames) {
  HeadlessScript script;
  std::string error;
  // The failure reason is the rest of the line after the location, spaces included, so "no fill
  // today" arrives whole.
  ASSERT_TRUE(script.Parse("frame 1 service interstitial_ready 1\n"
                           "frame 1 service interstitial_failed Default no fill today\n"
                           "frame 1 service rewarded_completed Shop 25\n"
                           "frame 2 service video_will_display\n"
                           "frame 2 service video_status VideoAd AdFinished|true\n"
                           "frame 3 service interstitial_ready 0\n",
                           &error))
      << error;
  HeadlessPlatform p;
  p.SetScript(script);
  std::vector<std::vector<ServiceEvent>> seen;
  std::vector<bool> ready;
  for (int i = 0; i < 4; ++i) {
    // One entry is pushed for each frame, so the index into `seen` and `ready` is the frame
    // number.
    p.RunFrame([&](Platform& pl) {
      seen.push_back(pl.services->TakeEvents());
      ready.push_back(pl.services->InterstitialReady());
    });
  }
  // Readiness is a state and not an event: set on frame 1, it still holds on frame 2 and ends when
  // frame 3 sets it to 0.
  EXPECT_EQ(ready, (std::vector<bool>{false, true, true, false}));
  // Three lines name frame 1 but two events arrive, because interstitial_ready changes the state
  // without queueing a callback.
  ASSERT_EQ(seen[1].size(), 2u);
  EXPECT_EQ(seen[1][0].ad_kind, AdKind::Interstitial);
  EXPECT_EQ(seen[1][0].ad_event, AdEvent::FailedToLoad);
  EXPECT_EQ(seen[1][0].location, "Default");
  EXPECT_EQ(seen[1][0].error, "no fill today");
  EXPECT_EQ(seen[1][1].ad_kind, AdKind::RewardedVideo);
  EXPECT_EQ(seen[1][1].ad_event, AdEvent::Completed);
  EXPECT_EQ(seen[1][1].location, "Shop");
  EXPECT_EQ(seen[1][1].amount, 25);
  ASSERT_EQ(seen[2].size(), 2u);
  EXPECT_EQ(seen[2][0].ad_kind, AdKind::Video);
  EXPECT_EQ(seen[2][0].ad_event, AdEvent::AboutToDisplay);
  EXPECT_EQ(seen[2][1].kind, ServiceEventKind::VideoAdStatus);
  EXPECT_EQ(seen[2][1].level, "VideoAd");
  EXPECT_EQ(seen[2][1].code, "AdFinished|true");
  EXPECT_TRUE(seen[0].empty());
  EXPECT_TRUE(seen[3].empty());
}

TEST(HeadlessScript, OversizedScriptIsRefused) {
  HeadlessScript script;
  std::string error;
  // One byte over the limit, and all of it a single comment line, so nothing but the size can
  // cause the refusal.
  std::string huge(HeadlessScript::kMaxBytes + 1, '#');
  EXPECT_FALSE(script.Parse(huge, &error));
  EXPECT_FALSE(error.empty());
}

TEST(HeadlessScript, MissingFileIsAnError) {
  HeadlessScript script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/dir/script.txt", &error));
  EXPECT_NE(error.find("no such file"), std::string::npos);
}

TEST(HeadlessScript, TypingReachesTheShownTextFieldOnly) {
  HeadlessScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("frame 0 type lost\nframe 1 type Ann Lee\nframe 2 backspace\nframe 2 return\n", &error))
      << error;
  HeadlessPlatform p;
  p.SetScript(script);
  // A frame without a callback still plays its script actions.
  p.RunFrame(nullptr);  // field still hidden: "lost" goes nowhere
  // The field has to be shown and focused before frame 1 runs, or "Ann Lee" would be lost in the
  // same way.
  p.text_input().Show(10, 10, 200, 30, "", 20);
  p.text_input().Focus();
  p.RunFrame(nullptr);
  EXPECT_EQ(p.text_input().Text(), "Ann Lee");
  // Frame 2 holds both the backspace and the return: one character goes, and the return is kept
  // apart from the text.
  p.RunFrame(nullptr);
  EXPECT_EQ(p.text_input().Text(), "Ann Le");
  EXPECT_TRUE(p.text_input().TakeReturn());
  // TakeReturn clears what it reports, so one press is answered once.
  EXPECT_FALSE(p.text_input().TakeReturn());
}

TEST(HeadlessScript, AdvanceMsMovesTheClockBeforeTheFrame) {
  HeadlessScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("frame 1 advance_ms 5000\n", &error)) << error;
  HeadlessPlatform p;
  p.display().SetFrameRate(10);  // 100 ms a frame
  p.SetScript(script);
  std::vector<int64_t> seen;
  for (int i = 0; i < 3; ++i) p.RunFrame([&](Platform& pl) { seen.push_back(pl.clock->Milliseconds()); });
  // Frame 0 reads 0. Frame 1 has the usual 100 ms plus the 5000 ms jump, 5100 in all, and frame 2
  // adds only its own 100 ms.
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 5100, 5200}));
}

}  // namespace
