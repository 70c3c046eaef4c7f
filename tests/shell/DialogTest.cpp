/*
 * Drives the shell's message boxes frame by frame and checks what the player sees and hears.
 * Alerts go into a queue, and a run call either puts up the front message or, after a button
 * press, closes it; the next message waits for a further call. The update prompt works by the same
 * press-then-run cycle. A box is a block of consecutive widget ids from 6999, so the tests look
 * for leftovers from that id upwards.
 */
#include <cmath>

#include "core/G.h"
#include "core/G_Assets.h"
#include "core/Runtime.h"
#include "data/Global.h"
#include "platform/display/Stage.h"
#include "shell/ShellFixture.h"

namespace {

const std::string kReborn = G_Assets::ClipPath(G::SfxClipMember(G::sfxReborn));
const std::string kChicken = G_Assets::ClipPath("sfx_chicken_head");
const std::string kClick = G_Assets::ClipPath("sfx_click");

}  // namespace

using ShellDialogs = ShellTest;

TEST_F(ShellDialogs, MessagesShowInTurnEachWithItsSound) {
  AppShell& a = Boot();
  a.AddAlert("First");
  a.AddAlert("!Second");
  // Showing and closing take separate calls: after the press, one AlertRun removes the box and its
  // queue entry, and the next one puts up "!Second". A test that expects the second box straight
  // after the press would find no widgets.
  a.AlertRun();
  a.AlertRun();  // a second frame of the same box plays nothing again
  EXPECT_EQ(Shown(7002), "First");
  EXPECT_EQ(Plays(kReborn), 1);
  Press(7001);
  a.AlertRun();
  EXPECT_EQ(Plays(kClick), 1);
  EXPECT_EQ(a.alertmsg, std::vector<std::string>{"!Second"});
  EXPECT_FALSE(AnyWidgetFrom(6999));
  a.AlertRun();
  EXPECT_EQ(Shown(7002), "Second");
  EXPECT_EQ(Plays(kChicken), 1);
  Press(7001);
  a.AlertRun();
  EXPECT_TRUE(a.alertmsg.empty());
  EXPECT_FALSE(AnyWidgetFrom(6999));
}

TEST_F(ShellDialogs, MarkupOfTheFirstCharacter) {
  const struct {
    const char* text;
    bool plain;
    const char* shown;
    int reborn, chicken;
  } cases[] = {
      {"_quiet", false, "quiet", 0, 0},   {"!loud", false, "loud", 0, 1},
      {"whole", false, "whole", 1, 0},    {"", false, "", 1, 0},
      {"_from the server", true, "_from the server", 1, 0},
      {"!from the server", true, "!from the server", 1, 0},
  };
  AppShell& a = Boot();
  for (const auto& c : cases) {
    // The cases share one shell and the play counts add up over them, so a case compares the rise
    // since its own start. "_quiet" must raise neither count, while "!loud" raises just the
    // chicken one. With plain set, the first character stays in the shown text and the usual sound
    // plays.
    const int reborn = Plays(kReborn), chicken = Plays(kChicken);
    a.AddAlert(c.text, c.plain);
    a.AlertRun();
    EXPECT_EQ(Shown(7002), c.shown) << c.text;
    EXPECT_EQ(Plays(kReborn) - reborn, c.reborn) << c.text;
    EXPECT_EQ(Plays(kChicken) - chicken, c.chicken) << c.text;
    Press(7001);
    a.AlertRun();
    EXPECT_TRUE(a.alertmsg.empty());
  }
}

TEST_F(ShellDialogs, BoxSizesFollowTheMessage) {
  AppShell& a = Boot();
  a.AddAlert("one\ntwo\nthree");
  a.AlertRun();
  const double h = AppShell::DisplayedHeight(*a.ui_texts[7002]);
  // Fitted to 0.75 x 0.18 of the stage: taller than two lines' box allows.
  EXPECT_LE(h, 720 * 0.18);
  EXPECT_GT(h, 720 * 0.12);
  EXPECT_LE(AppShell::DisplayedWidth(*a.ui_texts[7002]), 1280 * 0.75);
  // A short message leaves the box at its narrowest: ceil(72) + 640.
  EXPECT_EQ(a.ui_bm[7000]->bitmap->Width(), 712);
  const auto& box = *a.ui_bm[7000];
  // 356 is half of the 712 px box, so its left edge at 284 centres it on the 1280 px stage.
  EXPECT_DOUBLE_EQ(box.matrix.tx, 640 - 356);
  // The box stacks over the dimming layer, the text and button over the box.
  const auto& nodes = Runtime::Get().display->GetStage().Nodes();
  auto at = [&](const std::shared_ptr<DisplayNode>& n) { return std::find(nodes.begin(), nodes.end(), n) - nodes.begin(); };
  EXPECT_LT(at(a.ui_bm[6999]), at(a.ui_bm[7000]));
  EXPECT_LT(at(a.ui_bm[7000]), at(a.ui_texts[7002]));
  EXPECT_LT(at(a.ui_bm[7000]), at(a.buttons_bm[7001]));
}

TEST_F(ShellDialogs, OffsetMovesTheWholeBlock) {
  AppShell& a = Boot();
  // These two ids must outlive the shifted box: 36998 lies one below its first id (30000 + 6999 =
  // 36999), and 7001 is the button id of a box without an offset. Closing by the wrong range would
  // remove one of them.
  a.AddButtonWithBMP(36998, Bitmap::Create(4, 4), Bitmap::Create(4, 4));
  a.AddButtonWithBMP(7001, Bitmap::Create(4, 4), Bitmap::Create(4, 4));
  a.AddAlert("Over the hero list");
  a.AlertRun(30000);
  EXPECT_TRUE(a.ui_bm.count(36999));
  EXPECT_TRUE(a.ui_bm.count(37000));
  EXPECT_TRUE(a.buttons_bm.count(37001));
  EXPECT_TRUE(a.ui_texts.count(37002));
  Press(37001);
  a.AlertRun(30000);
  EXPECT_FALSE(AnyWidgetFrom(36999));
  EXPECT_TRUE(a.buttons_bm.count(36998));
  EXPECT_TRUE(a.buttons_bm.count(7001));
}

TEST_F(ShellDialogs, UpdatePromptOpensTheLinkForThePlayer) {
  const struct {
    const char* locale;
    const char* link;
  } cases[] = {{"zh-cn", "https://example.test/download"}, {"en-US", "https://example.test/store"}};
  for (const auto& c : cases) {
    ShellSetup s;
    s.languages = {c.locale};
    AppShell& a = Boot(s);
    // Both links are set in both cases, so the opened one shows that the choice came from the
    // locale: zh-cn takes the download page, en-US the store.
    a.rate_link = "https://example.test/store";
    a.download_page_link = "https://example.test/download";
    a.new_ver_showing = true;
    a.AskUpdateAppRun();
    EXPECT_EQ(Shown(7002), a.Txt("updatenow"));
    EXPECT_EQ(Plays(kReborn), 1);
    ASSERT_TRUE(a.ui_bm.count(7001));  // the glow over the update button
    EXPECT_EQ(a.ui_bm[7001]->blend, BlendMode::Add);
    EXPECT_GT(a.buttons_x[7001], 640);
    EXPECT_LT(a.buttons_x[7002], 640);
    Press(7001);
    a.AskUpdateAppRun();
    EXPECT_EQ(platform->services().opened_links, std::vector<std::string>{c.link}) << c.locale;
    EXPECT_FALSE(a.new_ver_showing);
    EXPECT_FALSE(AnyWidgetFrom(6999));
    // Ending the shell here gives the next locale a new one; the checks for one sound and a
    // one-element link list need counts that start afresh.
    Shutdown();
  }
}

TEST_F(ShellDialogs, LaterClosesThePromptWithoutALink) {
  AppShell& a = Boot();
  a.rate_link = "https://example.test/store";
  a.new_ver_showing = true;
  a.AskUpdateAppRun();
  // Here 7002 is the second button, left of the centre. It must close the prompt just as the
  // update button does, but leave the list of opened links empty.
  Press(7002);
  a.AskUpdateAppRun();
  EXPECT_TRUE(platform->services().opened_links.empty());
  EXPECT_FALSE(a.new_ver_showing);
  EXPECT_FALSE(AnyWidgetFrom(6999));
}
