// The game map page: the checks made before it draws, its layout, paging and
// its pop-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "MapFixture.h"
#include "core/G_Assets.h"
#include "data/SaveValue.h"
#include "menus/Cover.h"
#include "support/TempDir.h"

namespace {

using G = Global;

// Epoch time in milliseconds: the tests below add 900000 to it for fifteen minutes.
double NowMs() { return savevalue::NowEpoch(); }

}  // namespace

class GameMap : public MapTest {};

TEST_F(GameMap, FirstRunSkipOpensTheNextDuelAtTheMatchRate) {
  struct Case {
    int open;
    PageId page;
    int round;
    bool lucas_alone;
  };
  // Open 1: the first duel with lucas only; 3: the third, heroes kept; 4: the map itself.
  const Case cases[] = {{1, AppShell::c_gamesetup, 0, true},
                        {3, AppShell::c_gamesetup, 2, false},
                        {4, AppShell::c_gamemap, -1, false}};
  // A fresh boot for each case, since the forward depends on how many duels are open and on the
  // heroes left over. The round is one less than the open count: 3 open gives round 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    Boot();
    Frames(kIdleFrames);
    G::stages[0][C::mode_duel] = c.open;
    // A hero other than lucas, so the check further down can tell a replaced line-up from one that
    // was kept.
    app->gamesetup_hero = {std::string("drew")};
    // An empty fight tick: the duel page can be reached and its rate read without a match being
    // played.
    app->fightTick = [](AppShell&) {};
    app->SetPage(AppShell::c_gamemap);
    // One map frame, as the driver runs it.
    app->GameMapRun();
    EXPECT_EQ(app->page, c.page);
    if (c.page == AppShell::c_gamesetup) {
      EXPECT_EQ(G::playing_mode, C::mode_duel);
      EXPECT_EQ(G::playing_round, c.round);
      EXPECT_EQ(app->gamesetup_hero.size(), 1u);
      EXPECT_EQ(*app->gamesetup_hero[0], c.lucas_alone ? "lucas" : "drew");
      if (c.lucas_alone) {
        EXPECT_EQ(G::gamesetup_card, -1);
      }
      // The rate has to be right in the same run that changes the page, before any frame of the
      // setup.
      EXPECT_DOUBLE_EQ(Rate(), AppShell::defaultFrameRate);
      // On to the duel itself: still the match rate.
      for (int k = 0; k < 40 && app->page != AppShell::c_play; ++k) Frame();
      EXPECT_EQ(app->page, AppShell::c_play);
      EXPECT_DOUBLE_EQ(Rate(), AppShell::defaultFrameRate);
    } else {
      EXPECT_DOUBLE_EQ(Rate(), AppShell::uiFrameRate);
    }
    Shutdown();
  }
}

// The banner takes 72 of the 720 px, which leaves a stage of 648, yet the map pages are still 720
// high.
TEST_F(GameMap, LayoutAtTheBannerKeepingStageSize) {
  OnMap(1, {{C::mode_duel, 3}, {C::mode_mission, 1}});
  ASSERT_EQ(app->stageH, 648);
  EXPECT_EQ(app->gamemap_border_h, 72);
  EXPECT_NEAR(app->gamemap_r, 1.3333, 1e-3);
  EXPECT_NEAR(app->gamemap_w, 1230.77, 0.01);
  EXPECT_NEAR(app->gamemap_h, 720, 0.01);
  ASSERT_TRUE(app->box_bmp);
  EXPECT_EQ(app->box_bmp->Width(), 368);
  EXPECT_EQ(app->box_bmp->Height(), 493);
  // 902.28 + 368 = 1270.28, so the stage box ends just under 10 px short of the right edge of the
  // 1280 px stage.
  EXPECT_NEAR(app->box_bm->matrix.tx, 902.28, 0.01);
  // Icons 76.97 wide, rounded up; act 1's mission icon centred at 413.7 on its page.
  const auto& mission = app->gamemap.icon_place.at(C::mode_mission + 15);
  EXPECT_EQ(mission.w, 77);
  // 38.49 is half of 76.97. Subtracting the left edge of page 1 (the strip's left plus one page
  // width) turns the stage position into one on the page; the tolerance of 0.6 covers whole-pixel
  // placing.
  EXPECT_NEAR(mission.x + 38.49 - (app->gamemap.strip_left + app->gamemap_w), 413.7, 0.6);
  EXPECT_DOUBLE_EQ(Rate(), AppShell::uiFrameRate);
}

// Speed and distance are told apart by the numbers: 1280 / 70 is about 18.3, so 30 px a frame is a
// flick although 6 frames cover only 180 px, while 8 px a frame is too slow and its 30 frames add
// up to 240, short of 512.
TEST_F(GameMap, FlicksAndDragsPageOrReturn) {
  struct Case {
    int from;
    double dx;
    int frames;
    int to;
  };
  // A flick (30 px a frame, beyond 1280 / 70) pages; a slow drag short of
  // 512 px returns; the closing page goes no further.
  const Case cases[] = {{1, -30, 6, 2}, {2, 30, 6, 1}, {1, -8, 30, 1}, {6, -30, 6, 7}, {7, -30, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    OnMap(6, {{C::mode_duel, 2}});
    app->gamemap_i = c.from;
    app->RemoveActText();
    Frames(40);
    Drag(400, 300, c.dx, c.frames);
    EXPECT_EQ(app->gamemap_i, c.to);
    Frames(60);
    // At rest the strip's left is minus the page number times the page width, but its right end
    // may not come inside the stage. With pages 1230.77 wide, page 7 would stand at -8615.4 and is
    // held at 1280 - 8 x 1230.77 = -8566.2; page 6 is not affected.
    const double edge = std::max(-c.to * app->gamemap_w, -7 * app->gamemap_w - (app->gamemap_w - app->stageW));
    EXPECT_NEAR(app->gamemap.strip_left, edge, 1);
    Shutdown();
  }
}

// The remaining distance shrinks each frame. From 1000 the step is 1280 / 15 = 85.3, where a fifth
// would be 200; from 400 a fifth is 80, now the smaller of the two, which leaves 320.
TEST_F(GameMap, GlideSlidesAFifteenthThenAFifth) {
  OnMap(1, {{C::mode_duel, 2}});
  app->gamemap_draged_x = 1000;
  Frame();
  EXPECT_NEAR(app->gamemap_draged_x, 1000 - 1280 / 15.0, 1e-6);
  app->gamemap_draged_x = 400;
  Frame();
  EXPECT_NEAR(app->gamemap_draged_x, 320, 1e-6);
}

TEST_F(GameMap, ANewActPagesOnceAfterTheMessageIsClosed) {
  OnMap(2, {{C::mode_duel, 1}});
  // Set back one page, so that there is an act to move on to when the flag is handled.
  app->gamemap_i = 1;
  app->act_unlocked = true;
  app->AddAlert("Act 3 is open!");
  Frames(5);
  EXPECT_EQ(app->gamemap_i, 1);
  // The flag has to outlast the message: it is the only record that the page turn is still due.
  EXPECT_TRUE(app->act_unlocked);
  Press(7001);
  Frame();
  // The pointer is let go, so the press that closed the message does not go on into the next
  // frames.
  Pointer(0, 0, false);
  Frames(5);
  EXPECT_EQ(app->gamemap_i, 2);
  EXPECT_FALSE(app->act_unlocked);
  // With the flag cleared, further frames must not page again.
  Frames(20);
  EXPECT_EQ(app->gamemap_i, 2);
}

TEST_F(GameMap, EarnedHeroesComeOneAfterAnotherNoneWhileAMessageWaits) {
  OnMap(1, {{C::mode_duel, 2}});
  G::earnedHero = {"drew", "shawn", "jenny"};
  app->AddAlert("_first this");
  Frames(3);
  // The first hero is taken from the queue even while the message stands; only its box, with
  // button 7003, is held back.
  EXPECT_EQ(app->gethero_hero_id, "drew");
  EXPECT_FALSE(app->alertmsg.empty());
  EXPECT_TRUE(app->buttons_bm.count(7001));
  EXPECT_FALSE(app->buttons_bm.count(7003));  // the hero box waits
  Press(7001);
  Frame();
  Pointer(0, 0, false);
  ASSERT_TRUE(app->alertmsg.empty());
  // One press closes a hero's box and brings up the next hero in the same frame. The three frames
  // before it give the box time to put up its button.
  for (const char* next : {"shawn", "jenny"}) {
    Frames(3);
    Press(7003);
    Frame();
    Pointer(0, 0, false);
    EXPECT_EQ(app->gethero_hero_id, next);
  }
  Frames(3);
  Press(7003);
  Frame();
  // After the last hero the id holds no value at all, which is what ends the chain.
  EXPECT_FALSE(app->gethero_hero_id);
  EXPECT_TRUE(G::earnedHero.empty());
}

TEST_F(GameMap, UpdatePromptWaitsForTheIntroductionAndFifteenMinutesAfterLater) {
  OnMap(1, {{C::mode_duel, 2}});
  // A newer version is on offer from here on, so only the introduction holds the prompt back.
  G::get_ver = G::this_ver + 1;
  G::intro_done = false;
  Frames(3);
  EXPECT_FALSE(app->new_ver_showing);
  // The introduction ends as the game setup's start ends it.
  G::intro_done = true;
  app->intro = 0;
  const double before = NowMs();
  Frame();
  ASSERT_TRUE(app->new_ver_showing);
  // The next time to ask is fixed when the prompt appears, not when it is put off: the clock cut
  // to whole seconds plus 900000 ms. A clock of 1234567 gives 1234000 + 900000 = 2134000. The 2000
  // allows for time passing between the reading and the frame.
  EXPECT_NEAR(app->next_ask_update_time, std::floor(before / 1000) * 1000 + 900000, 2000);
  Frames(2);
  Press(7002);  // later
  Frame();
  Pointer(0, 0, false);
  EXPECT_FALSE(app->new_ver_showing);
  Frames(5);
  EXPECT_FALSE(app->new_ver_showing);
  // Moving the deadline back by the full wait stands in for fifteen minutes passing.
  app->next_ask_update_time -= 900000;
  Frame();
  EXPECT_TRUE(app->new_ver_showing);
}

TEST_F(GameMap, AVisitAgainShowsTheLastVisitsPicturesWhileTheyStillFit) {
  OnMap(1, {{C::mode_duel, 3}, {C::mode_mission, 1}});
  ASSERT_EQ(app->map_bm.size(), 8u);
  // Plain addresses, as the test asks whether the very same bitmaps return, not whether equal ones
  // are drawn.
  std::vector<const Bitmap*> acts;
  for (const auto& page : app->map_bm) acts.push_back(page->bitmap.get());
  const auto looks = app->icon_bmps, captions = app->icon_text_bmps;
  const auto marker = app->ui_bmp.at(GameMapState::kMarkerId);
  // Leaves the map without changing the page, so the following frames build it again. The act
  // pictures are compared on each call, and so must survive the change of language as well.
  auto revisit = [&] {
    app->LeaveGameMap();
    ASSERT_TRUE(app->map_bm.empty());
    ASSERT_TRUE(app->icon_bmps.empty());
    Frames(4);
    ASSERT_EQ(app->map_bm.size(), 8u);
    for (size_t i = 0; i < acts.size(); ++i) EXPECT_EQ(app->map_bm[i]->bitmap.get(), acts[i]) << "act " << i;
  };
  revisit();
  EXPECT_EQ(app->icon_bmps, looks);
  EXPECT_EQ(app->icon_text_bmps, captions);
  EXPECT_EQ(app->ui_bmp.at(GameMapState::kMarkerId), marker);
  // In the other language the captions and the marker are drawn anew.
  app->SetLang("b5");
  revisit();
  ASSERT_EQ(app->icon_text_bmps.size(), captions.size());
  for (size_t k = 0; k < captions.size(); ++k) {
    // An empty entry has no caption picture, so there is nothing that could have been drawn anew.
    if (!captions[k]) continue;
    EXPECT_NE(app->icon_text_bmps[k], captions[k]) << "caption " << k;
  }
  EXPECT_NE(app->ui_bmp.at(GameMapState::kMarkerId), marker);
}

// Half a second into the cover the map's preload decodes its act pictures
// off the frame thread; the map's first frame takes them, as the pictures a
// decode in the frame makes. A missing picture file gives its one trace line
// there and leaves a dark page.
TEST_F(GameMap, ItsPreloadDecodesTheActPicturesWhileTheCoverStands) {
  TempDir pack;
  for (const auto& entry : std::filesystem::directory_iterator(KORDAVINE_PACK_DIR)) {
    if (entry.path().filename() != "media") std::filesystem::create_directory_symlink(entry.path(), pack.path() / entry.path().filename());
  }
  std::filesystem::create_directory(pack.path() / "media");
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KORDAVINE_PACK_DIR) / "media")) {
    if (entry.path().filename() != "_map3.png") std::filesystem::create_symlink(entry.path(), pack.path() / "media" / entry.path().filename());
  }
  ShellSetup setup;
  setup.package_dir = pack.path().string();
  Boot(setup);
  const std::string missing = "G_Assets: missing picture file media/_map3.png";
  auto built = [&] {
    auto bg = app->ui_bm.find(CoverState::kBackgroundId);
    // The entry can be there before its picture is, so both are asked for.
    return bg != app->ui_bm.end() && bg->second;
  };
  auto decoding = [&] {
    const auto& ahead = app->gamemap.act_pictures_ahead;
    return std::any_of(ahead.begin(), ahead.end(), [](const auto& t) { return t.Pending(); });
  };
  for (int k = 0; k < 30 && !built(); ++k) Frame();
  ASSERT_EQ(app->page, AppShell::c_cover);
  ASSERT_TRUE(built());
  // Half a second of the cover.
  for (int k = 0; k < 30 && app->page_frames < 14; ++k) Frame();
  // At 14 page frames nothing may be pending yet; the single frame after this starts the decoding.
  EXPECT_FALSE(decoding()) << "not in the window's first frames";
  Frame();
  EXPECT_TRUE(decoding());
  // The missing file is reported when the map collects the results, not while they are being
  // decoded.
  EXPECT_FALSE(Traced(missing)) << "not before the map takes the pictures";

  Progress(1, {{C::mode_duel, 3}, {C::mode_mission, 1}});
  app->SetPage(AppShell::c_gamemap);
  Frame();
  // One map frame has to collect every result, so none is still pending afterwards.
  EXPECT_FALSE(decoding());
  ASSERT_EQ(app->gamemap.act_pictures.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const auto& kept = app->gamemap.act_pictures[i];
    if (i == 3) {
      // The missing picture keeps its place as a null entry, so the other indexes still match
      // their acts.
      EXPECT_EQ(kept, nullptr);
      continue;
    }
    ASSERT_NE(kept, nullptr);
    const auto decoded = G_Assets::NewPicture(app->map_pics[i]);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(kept->Width(), decoded->Width());
    ASSERT_EQ(kept->Height(), decoded->Height());
    // Compared row by row, 4 bytes a pixel, because the strides may differ and bytes beyond the
    // width are not part of the picture.
    for (int y = 0; y < kept->Height(); ++y) {
      ASSERT_EQ(std::memcmp(kept->Data() + static_cast<size_t>(y) * kept->Stride(),
                            decoded->Data() + static_cast<size_t>(y) * decoded->Stride(), size_t{4} * kept->Width()),
                0)
          << "row " << y;
    }
    EXPECT_EQ(app->map_bm[i]->bitmap, kept);
  }
  // One line in all, although both the preload and the map deal with this picture.
  EXPECT_EQ(std::count(traces.begin(), traces.end(), missing), 1);
  EXPECT_EQ(app->map_bm[3]->bitmap->Width(), app->gamemap.act_pictures[0]->Width());
  Frames(3);
  EXPECT_EQ(app->page, AppShell::c_gamemap);
}

TEST_F(GameMap, AnIdleMapDrawsNoPicture) {
  OnMap(1, {{C::mode_duel, 3}, {C::mode_mission, 1}}, 60);
  // The counter is read after 60 settling frames, so the drawing done while the map is built does
  // not count.
  const uint64_t writes = Bitmap::Writes();
  Frames(30);
  EXPECT_EQ(Bitmap::Writes(), writes);
  // A tap on an icon draws the stage box's content again.
  const auto [x, y] = IconCentre(1, C::mode_mission);
  Tap(x, y);
  Frames(2);
  // This also shows that the counter does move, without which the equality above would prove
  // nothing.
  EXPECT_GT(Bitmap::Writes(), writes);
}

TEST_F(GameMap, HeldProgressLeavesTheMapAtTheMatchRate) {
  OnMap(1, {{C::mode_duel, 2}});
  // Starting from the menu rate makes the check below one of a real change.
  ASSERT_DOUBLE_EQ(Rate(), AppShell::uiFrameRate);
  G::saved_hold = true;
  // Run directly, so the page change, the rate and the removal of the widgets all have to happen
  // within this one call.
  app->GameMapRun();
  EXPECT_EQ(app->page, AppShell::c_saved_hold_page_refresh);
  EXPECT_DOUBLE_EQ(Rate(), AppShell::defaultFrameRate);
  EXPECT_TRUE(app->map_bm.empty());
  EXPECT_TRUE(app->icon_bms.empty());
  EXPECT_FALSE(AnyWidgetFrom(0));
}

TEST_F(GameMap, TrainingWaitEndQueuesTheMessageThenSlidesToTheLastAct) {
  OnMap(3, {{C::mode_duel, 2}, {C::mode_training, 1}});
  app->gamemap_i = 1;
  app->RemoveActText();
  // The wait must first be seen running: the page remembers it as locked, and only the change from
  // locked to over queues the message.
  G::training_date = savevalue::EpochToLocal(NowMs() + 100000);
  Frames(2);
  EXPECT_TRUE(app->training_was_locked);
  G::training_date = savevalue::EpochToLocal(NowMs() - 10000);
  Frame();
  ASSERT_EQ(app->alertmsg.size(), 1u);
  EXPECT_EQ(app->alertmsg[0], app->Txt("trainingunlocked"));
  EXPECT_EQ(app->gamemap_i, 1);  // not while the message shows
  Frames(2);
  Press(7001);
  Frame();
  Pointer(0, 0, false);
  Frame();
  // From page 1 to act 3, the last one open, with the training icon and its first stage chosen.
  EXPECT_EQ(app->gamemap_i, 3);
  EXPECT_EQ(app->icon_chosen, C::mode_training);
  EXPECT_EQ(app->icon_chosen_map, 3);
  EXPECT_EQ(app->icon_stage_chosen, 0);
  // The page number jumps at once; this offset holds the picture near its old place and the glide
  // then brings it down to zero.
  EXPECT_GT(app->gamemap_draged_x, 0);  // sliding from where it was
}
