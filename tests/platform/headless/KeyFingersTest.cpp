/*
 * Checks that keyboard keys become touches on the on-screen controls, and that scripts can name
 * those keys. KeyFingers is given the control positions through SetAnchors; Filter then edits a
 * batch of events in place, adding touch events for the keys in it. It remembers held keys and
 * fingers between batches, so the steps within a test build on one another. The time passed to
 * Filter drives the repeated moves of a held finger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessScript.h"
#include "platform/headless/KeyFingers.h"

namespace {

InputEvent Key(int code, bool down) {
  InputEvent e{down ? InputEventKind::KeyDown : InputEventKind::KeyUp};
  e.key_code = code;
  return e;
}

// The touch events only, as "begin 1000 130 600" lines.
std::vector<std::string> Touches(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) {
    const char* kind = e.kind == InputEventKind::TouchBegin ? "begin"
                       : e.kind == InputEventKind::TouchMove ? "move"
                       : e.kind == InputEventKind::TouchEnd  ? "end"
                                                             : nullptr;
    // Other kinds are skipped, so these tests make no claim about whether the key events stay in
    // the batch.
    if (!kind) continue;
    out.push_back(std::string(kind) + " " + std::to_string(e.touch_id) + " " + std::to_string(static_cast<int>(e.x)) +
                  " " + std::to_string(static_cast<int>(e.y)));
  }
  return out;
}

// Only the first super button is given a position, so that key '2' can stand for a button that is
// not shown. A held direction moves the finger 30 of the radius 50, that is 0.6 of it.
KeyFingerAnchors Pad() {
  KeyFingerAnchors a;
  a.stick = {true, 100, 600};
  a.stick_r = 50;  // one held direction moves 30
  a.attack = {true, 1000, 600};
  a.jump = {true, 1100, 650};
  a.guard = {true, 1100, 550};
  a.command = {true, 400, 650};
  a.super[0] = {true, 900, 550};
  a.pause = {true, 1240, 40};
  return a;
}

class KeyFingersTest : public ::testing::Test {
 protected:
  void SetUp() override { fingers.SetAnchors(Pad()); }
  // The batch is taken by value because Filter changes it. With the default time the clock stands
  // still, so no periodic move mixes into the expected lists.
  std::vector<std::string> Feed(std::vector<InputEvent> events, int64_t now = 0) {
    fingers.Filter(events, now);
    return Touches(events);
  }
  KeyFingers fingers;
};

// One finger, id 1000, serves all directions. Right gives x = 100 + 30 = 130, and up gives y = 600
// - 30 = 570.
TEST_F(KeyFingersTest, DirectionKeysHoldOneFingerOnTheStick) {
  EXPECT_EQ(Feed({Key(keycode::kRight, true)}), (std::vector<std::string>{"begin 1000 130 600"}));
  // W is up as the arrow is; both axes add up.
  EXPECT_EQ(Feed({Key('w', true)}), (std::vector<std::string>{"move 1000 130 570"}));
  // The up arrow goes down before W is released, so up stays held throughout and the finger does
  // not move.
  EXPECT_EQ(Feed({Key(keycode::kUp, true), Key('w', false)}), (std::vector<std::string>{}));
  // Left against right: the finger rests on the centre, still down.
  EXPECT_EQ(Feed({Key('a', true)}), (std::vector<std::string>{"move 1000 100 570"}));
  // Each release is worked out on its own: without up the finger returns to the centre, without
  // left it goes right again, and the last release lifts it where it is, with no move back to the
  // centre first.
  EXPECT_EQ(Feed({Key(keycode::kUp, false), Key('a', false), Key(keycode::kRight, false)}),
            (std::vector<std::string>{"move 1000 100 600", "move 1000 130 600", "end 1000 130 600"}));
}

// Ids belong to the controls and not to the order of pressing: pause gets 1009 although 1006 to
// 1008 are unused here. Letters work in either case, as 'K' shows.
TEST_F(KeyFingersTest, ButtonKeysTouchTheirButtonsAndEscapeTapsPause) {
  EXPECT_EQ(Feed({Key('j', true), Key('K', true), Key('l', true), Key('i', true), Key('1', true)}),
            (std::vector<std::string>{"begin 1001 1000 600", "begin 1002 1100 650", "begin 1003 1100 550",
                                      "begin 1004 400 650", "begin 1005 900 550"}));
  // A super-move button the pad does not show takes no finger.
  EXPECT_EQ(Feed({Key('2', true), Key('j', false)}), (std::vector<std::string>{"end 1001 1000 600"}));
  EXPECT_EQ(Feed({Key(keycode::kEscape, true), Key(keycode::kEscape, false)}),
            (std::vector<std::string>{"begin 1009 1240 40", "end 1009 1240 40"}));
}

// The interval is counted from the last touch event of the finger: nothing at 999 ms, a move at
// 1000, nothing at 1500, and a move at 2100, which is 1100 ms after the previous one. The position
// stays the same.
TEST_F(KeyFingersTest, AHeldFingerMovesInPlaceEverySecond) {
  Feed({Key('j', true)}, 0);
  EXPECT_TRUE(Feed({}, 999).empty());
  EXPECT_EQ(Feed({}, 1000), (std::vector<std::string>{"move 1001 1000 600"}));
  EXPECT_TRUE(Feed({}, 1500).empty());
  EXPECT_EQ(Feed({}, 2100), (std::vector<std::string>{"move 1001 1000 600"}));
}

TEST_F(KeyFingersTest, FingersFollowANewLayoutAndLiftWithoutOne) {
  Feed({Key('j', true), Key(keycode::kDown, true)});
  KeyFingerAnchors moved = Pad();
  moved.attack = {true, 800, 500};
  fingers.SetAnchors(moved);
  // An empty batch is enough to apply the new layout. The stick finger is also down, but its
  // anchor did not change, so it sends no move.
  EXPECT_EQ(Feed({}), (std::vector<std::string>{"move 1001 800 500"}));
  fingers.SetAnchors(KeyFingerAnchors{});
  // Without anchors the fingers lift at their last positions, the stick at y = 600 + 30 = 630, and
  // keys pressed afterwards touch nothing.
  EXPECT_EQ(Feed({}), (std::vector<std::string>{"end 1000 100 630", "end 1001 800 500"}));
  EXPECT_TRUE(Feed({Key('k', true), Key(keycode::kLeft, true)}).empty());
}

// A word may be a key name, a lower-case letter standing for its own code, or a decimal code, so
// "49" is the key '1' and not two digits.
TEST(HeadlessScriptKeys, KeysAreNamedOrNumbered) {
  struct Case {
    const char* word;
    int code;
  } cases[] = {{"right", keycode::kRight}, {"left", keycode::kLeft}, {"up", keycode::kUp}, {"down", keycode::kDown},
               {"escape", keycode::kEscape}, {"j", 'j'}, {"49", '1'}, {"32", keycode::kSpace}};
  for (const Case& c : cases) {
    HeadlessScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(std::string("frame 0 key_down ") + c.word + "\n", &error)) << c.word << ": " << error;
    ASSERT_EQ(script.ActionsAt(0).size(), 1u);
    EXPECT_EQ(script.ActionsAt(0)[0].event.key_code, c.code) << c.word;
  }
  HeadlessScript script;
  std::string error;
  // The whole word must match, so a name with extra letters fails, and so does a capital letter.
  EXPECT_FALSE(script.Parse("frame 0 key_down rightish\n", &error));
  EXPECT_FALSE(script.Parse("frame 0 key_down J\n", &error));
}

}  // namespace
