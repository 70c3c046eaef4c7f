#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/C.h"
#include "data/Global.h"
#include "menus/SetupPageFixture.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DrawnTexts.h"
#include "platform/display/TextField.h"

namespace {

int Red(uint32_t argb) { return (argb >> 16) & 0xFF; }

// Records the texts drawn while it lives; the recording stops however the test ends.
struct RecordingTexts {
  RecordingTexts() { RecordDrawnTexts(true); }
  ~RecordingTexts() { RecordDrawnTexts(false); }
};

}  // namespace

constexpr int kCross = 52, kStageBox = 110, kCardBox = 111, kHeroBox = 112, kHint = 196, kHeroHeading = 202;
constexpr int kFight = 300, kNext = 1000, kPrevious = 1001, kTitle = 1200, kLabel = 2000;
constexpr int kFrame = 2001, kCard = 3000, kPreview = 20000, kRules = 21000;

class GameSetup : public SetupPageTest {
 protected:
  void TapAt(double x, double y) {
    PressAt(x, y);
    Frame();
    Lift();
  }
  void TapFrame(int k) {
    const DisplayNode& f = *Image(kFrame + k);
    TapAt(X(f) + W(f) / 2, Y(f) + H(f) / 2);
  }
};

TEST_F(GameSetup, ShortFaceIsTheArtPlusAPixelWithItsStarsInTheStarRow) {
  // Card 4 has 4 stars, card 5 has 5: only card 5 lights star 4, whose
  // middle stands near (33 + 31 x 4 + 15) / 268 across and 88.5 / 305 down.
  auto four = app->CardShortFace(4), five = app->CardShortFace(5), none = app->CardShortFace(-1);
  ASSERT_TRUE(four && five && none);
  for (const auto& face : {four, five, none}) {
    EXPECT_NEAR(face->Width(), 269, 3);
    EXPECT_NEAR(face->Height(), 306, 3);
  }
  const int x = static_cast<int>(five->Width() * (33.0 + 31 * 4 + 15) / 268);
  const int y = static_cast<int>(five->Height() * 88.5 / 305);
  EXPECT_GT(Red(five->GetPixel32(x, y)), 200);
  EXPECT_LT(Red(four->GetPixel32(x, y)), 100);
  // Star 0 in both.
  const int x0 = static_cast<int>(five->Width() * (33.0 + 15) / 268);
  EXPECT_GT(Red(four->GetPixel32(x0, y)), 200);
  // The dim filter darkens the art: the star band keeps its stars bright.
  auto dim = app->CardShortFace(5, app->dimColorMatrix.get());
  EXPECT_LT(Red(dim->GetPixel32(10, 150)), Red(five->GetPixel32(10, 150)));
  EXPECT_GT(Red(dim->GetPixel32(x, y)), 200);
}

TEST_F(GameSetup, FirstRunForwardsAtOnceOrThroughTheHeroList) {
  // Below 2 duels the map has put lucas in: the match at once, nothing built.
  Global::stages[0][C::mode_duel] = 1;
  Open(0, C::mode_duel, 0, {"lucas"});
  Frame();
  EXPECT_EQ(app->page, AppShell::c_to_play);
  EXPECT_FALSE(AnyWidgetFrom(50));
  EXPECT_EQ(Global::gamesetup_card, -1);
  EXPECT_EQ(Global::gamesetup_hero, std::vector<std::string>{"lucas"});
  // With 2 open and no hero: the hero list on slot 0, then straight to the match.
  Global::stages[0][C::mode_duel] = 2;
  Open(0, C::mode_duel, 1);
  app->gamesetup_choosing = 3;
  Frame();
  EXPECT_EQ(app->page, AppShell::c_herolist);
  EXPECT_EQ(app->gamesetup_choosing, 0);
  app->gamesetup_hero = {std::string("jenny")};
  app->gamesetup_hero_assigned_to = {{"jenny", 0}};
  app->SetPage(AppShell::c_gamesetup);
  Frame();
  EXPECT_EQ(app->page, AppShell::c_to_play);
  EXPECT_EQ(Global::playing_round, 1);
  EXPECT_EQ(Global::gamesetup_hero, std::vector<std::string>{"jenny"});
}

TEST_F(GameSetup, LayoutsOfEmptyAndFilledSlots) {
  // Three slots, one filled: the banner page of 648 px.
  Open(1, C::mode_mission, 0, {"drew"}, 3);
  Frame();
  ASSERT_EQ(app->stageH, 648);
  struct Box {
    int id;
    double x, y, w, h;
  };
  for (const Box& b : {Box{kStageBox, 0, 0, 1280, 236}, Box{kCardBox, 994, 243, 286, 400}, Box{kHeroBox, 0, 243, 988, 400}}) {
    SCOPED_TRACE(b.id);
    const DisplayNode& n = *Image(b.id);
    EXPECT_DOUBLE_EQ(X(n), b.x);
    EXPECT_DOUBLE_EQ(Y(n), b.y);
    EXPECT_EQ(n.bitmap->Width(), b.w);
    EXPECT_EQ(n.bitmap->Height(), b.h);
  }
  const SetupSlots s = app->GameSetupSlotSizes();
  EXPECT_NEAR(s.h, 253.52, 1e-9);
  EXPECT_NEAR(s.w, 309.17, 0.005);
  EXPECT_NEAR(s.gap, 8.64, 0.005);
  EXPECT_FALSE(Button(kFight)->visible);
  // Every slot filled: no banner, the full height.
  Open(1, C::mode_mission, 0, {"drew", "jenny", "lucas"}, 3);
  Frame();
  ASSERT_EQ(app->stageH, 720);
  for (const Box& b : {Box{kStageBox, 0, 0, 1280, 218}, Box{kCardBox, 1014, 225, 266, 373}, Box{kHeroBox, 0, 225, 1007, 373}}) {
    SCOPED_TRACE(b.id);
    const DisplayNode& n = *Image(b.id);
    EXPECT_DOUBLE_EQ(Y(n), b.y);
    EXPECT_EQ(n.bitmap->Width(), b.w);
    EXPECT_EQ(n.bitmap->Height(), b.h);
  }
  EXPECT_NEAR(app->GameSetupSlotSizes().w, 305.83, 0.005);
  EXPECT_TRUE(Button(kFight)->visible);
  EXPECT_DOUBLE_EQ(app->buttons_x.at(kFight), 640);
  EXPECT_DOUBLE_EQ(app->buttons_y.at(kFight), 658.8);
}

TEST_F(GameSetup, BuildOrderOverSixFrames) {
  Global::cards_num[3] = 1;
  Open(1, C::mode_mission, 0);
  // What each frame adds, in order; FIGHT and the cross are there from the first.
  const std::vector<std::vector<int>> pictures = {{kStageBox, kCardBox, kHeroBox, kFight}, {kPreview}, {kFrame}, {}, {kCard}, {}};
  const std::vector<std::vector<int>> texts = {{}, {}, {kTitle, kHeroHeading, kLabel}, {kHint}, {}, {kRules}};
  for (size_t f = 0; f < pictures.size(); ++f) {
    SCOPED_TRACE(f + 1);
    Frame();
    if (f == 0) {
      EXPECT_TRUE(Button(kCross) && Button(kFight));
    }
    for (int id : pictures[f]) EXPECT_TRUE(Image(id)) << id;
    for (int id : texts[f]) EXPECT_TRUE(Text(id)) << id;
    if (f + 1 < pictures.size()) {
      for (int id : pictures[f + 1]) EXPECT_FALSE(Image(id)) << id;
      for (int id : texts[f + 1]) EXPECT_FALSE(Text(id)) << id;
    }
  }
  EXPECT_TRUE(Button(kNext) && Button(kPrevious));
  EXPECT_EQ(Shown(kHeroHeading), "Your Heroes");
  EXPECT_EQ(Shown(kHint), "Tap to change");
}

TEST_F(GameSetup, SlotLabelsByBackups) {
  struct Case {
    int slots, backups;
    std::vector<std::string> labels;
  } cases[] = {{3, 1, {"Player", "Teammate", "Backup"}}, {4, 3, {"Player", "Backup", "Backup", "Backup"}}, {1, -1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slots);
    Open(1, C::mode_mission, 0, {}, c.slots, c.backups);
    Built();
    for (size_t k = 0; k < c.labels.size(); ++k) EXPECT_EQ(Shown(kLabel + static_cast<int>(k)), c.labels[k]);
    if (c.labels.empty()) {
      EXPECT_FALSE(Text(kLabel));
      EXPECT_EQ(Shown(kHeroHeading), "Your Hero");
    }
  }
}

TEST_F(GameSetup, AFilledSlotReopenedAndClosedKeepsItsHero) {
  Open(1, C::mode_duel, 0, {"jenny"});
  Built();
  ASSERT_TRUE(Button(kFight)->visible);
  ASSERT_TRUE(Image(kFrame + 150));
  TapFrame(0);
  EXPECT_EQ(app->page, AppShell::c_herolist);
  EXPECT_EQ(app->gamesetup_choosing, 0);
  EXPECT_EQ(app->gamesetup_hero_was, "jenny");
  EXPECT_EQ(app->hero_chosen, "jenny");
  EXPECT_FALSE(app->gamesetup_hero[0]);
  EXPECT_FALSE(app->gamesetup_hero_assigned_to.count("jenny"));
  Settle();
  PressButton(50);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  Built();
  EXPECT_EQ(app->gamesetup_hero[0], "jenny");
  EXPECT_TRUE(Button(kFight)->visible);
  EXPECT_TRUE(Image(kFrame + 150));
}

TEST_F(GameSetup, ACardIsUsedUpOnlyByFightAndOnlyWhileHeld) {
  Global::cards_num[3] = 1;
  Global::SaveCardNum(SaveStore());
  // Chosen, then the cross: handed over as the setup is left, nothing used.
  Open(1, C::mode_mission, 0, {"drew", "jenny"}, 2);
  app->gamesetup_card = 3;
  Built();
  PressButton(kCross);
  EXPECT_EQ(app->page, AppShell::c_gamemap);
  EXPECT_EQ(Global::gamesetup_card, 3);
  EXPECT_EQ(app->gamesetup_card, -1);
  EXPECT_EQ(Global::cards_num[3], 1);
  // FIGHT with it held once: used, the store keeps 0.
  Open(1, C::mode_mission, 0, {"drew", "jenny"}, 2);
  app->gamesetup_card = 3;
  Built();
  PressButton(kFight);
  EXPECT_EQ(app->page, AppShell::c_to_play);
  EXPECT_EQ(Global::gamesetup_card, 3);
  Global::cards_num[3] = 7;
  Global::LoadCardNum(SaveStore());
  EXPECT_EQ(Global::cards_num[3], 0);
  EXPECT_EQ(Global::gamesetup_hero, (std::vector<std::string>{"drew", "jenny"}));
  EXPECT_NEAR(Global::playing_lv, Global::GetStageLevel(1, C::mode_mission, 0) / 1000.0, 1e-12);
  EXPECT_FALSE(app->gamesetup_page);
  // None left: the match runs without a card.
  Global::cards_num[5] = 1;
  Global::SaveCardNum(SaveStore());
  Open(1, C::mode_mission, 0, {"drew", "jenny"}, 2);
  app->gamesetup_card = 3;
  Built();
  PressButton(kFight);
  EXPECT_EQ(Global::gamesetup_card, -1);
}

TEST_F(GameSetup, TheIntroductionHidesTheCrossAndArrowsAndFightEndsIt) {
  Global::intro_done = false;
  Open(1, C::mode_mission, 0, {"drew", "jenny"}, 2);
  app->intro = 3;
  Built();
  EXPECT_FALSE(Button(kCross)->visible);
  EXPECT_EQ(Button(kNext)->alpha, 0);
  EXPECT_EQ(Button(kPrevious)->alpha, 0);
  PressButton(kFight);
  EXPECT_EQ(app->page, AppShell::c_to_play);
  EXPECT_EQ(app->intro, 0);
  EXPECT_TRUE(Global::intro_done);
  EXPECT_TRUE(FlushedValue("intro_done"));
}

TEST_F(GameSetup, AQueuedMessageIsShownAndTheControlsWaitForIt) {
  Open(1, C::mode_mission, 0, {"drew", "jenny"}, 2);
  app->AddAlert("_Some game data could not be loaded: x");
  Built();
  ASSERT_TRUE(Image(7000));
  PressButton(kFight);
  EXPECT_EQ(app->page, AppShell::c_gamesetup);
  Frame();
  PressButton(7001);
  EXPECT_TRUE(app->alertmsg.empty());
  Frame();
  PressButton(kFight);
  EXPECT_EQ(app->page, AppShell::c_to_play);
}

TEST_F(GameSetup, TheCardHintAndTheSlotLabelsStayInsideTheirBoxFrames) {
  // At 1280 x 720, on the narrowest stage (4:3) and on a wide phone, with
  // empty and with filled slots, in both languages: clear of the gold side
  // frames and the bottom one; the slot labels all at one size, each centred
  // under its slot.
  for (const StageSize size : kLayoutSizes) {
    for (const char* lang : {"en", "b5"}) {
      for (const std::vector<std::string>& heroes : {std::vector<std::string>{"drew"}, {"drew", "jenny", "lucas"}}) {
        SCOPED_TRACE(size.Name() + " " + lang + " " + std::to_string(heroes.size()));
        Shutdown();
        Start(size.w, size.h);
        Own("drew");
        Own("jenny");
        app->SetLang(lang);
        Global::cards_num[3] = 1;
        Open(1, C::mode_mission, 0, heroes, 3);
        Built();
        const DisplayNode* box = Image(kCardBox);
        const DisplayNode* hint = Text(kHint);
        ASSERT_TRUE(box && hint);
        const double e = std::ceil(app->stageH * 0.025);
        EXPECT_GE(X(*hint), X(*box) + e);
        EXPECT_LE(X(*hint) + W(*hint), X(*box) + W(*box) - e);
        EXPECT_GE(Y(*hint), Y(*box) + 0.85 * H(*box) - 1e-9);
        EXPECT_LE(Y(*hint) + H(*hint), Y(*box) + H(*box) - e);
        EXPECT_GT(H(*hint), 0.4 * (0.15 * H(*box) - e)) << "still a readable line";
        const DisplayNode* hero_box = Image(kHeroBox);
        ASSERT_TRUE(hero_box);
        const SetupSlots slots = app->GameSetupSlotSizes();
        for (int k = 0; k < slots.m; ++k) {
          const DisplayNode *label = Text(kLabel + k), *frame = Image(kFrame + k);
          ASSERT_TRUE(label && frame && label->text) << k;
          EXPECT_EQ(label->text->size, Text(kLabel)->text->size) << k;
          EXPECT_NEAR(X(*label) + W(*label) / 2, X(*frame) + slots.w / 2, 0.5) << k;
          EXPECT_GE(X(*label), X(*frame) + 0.05 * slots.w - 0.5) << k;
          EXPECT_GE(Y(*label), Y(*hero_box) + 0.85 * H(*hero_box) - 1e-9) << k;
          EXPECT_LE(Y(*label) + H(*label), Y(*hero_box) + H(*hero_box) - e) << k;
        }
        EXPECT_GT(H(*Text(kLabel)), 0.4 * (0.15 * H(*hero_box) - e)) << "still a readable line";
      }
    }
  }
}

TEST_F(GameSetup, ThePreviewsLevelAndClearedMarkNeverMeet) {
  // A cleared stage at levels of one to three digits, with the slots empty
  // (the banner shown) and filled (no banner: the narrowest preview), at
  // the three stage sizes and in both languages: the two labels inside the
  // preview, a pixel apart at least, the level at the bottom left. Where the
  // line holds both with a gap (1280 x 720, empty slots, level 1), they
  // share it.
  const RecordingTexts recording;
  for (const StageSize size : kLayoutSizes) {
    for (const char* lang : {"en", "b5"}) {
      for (const bool full : {false, true}) {
        for (const int level : {1, 88, 100}) {
          SCOPED_TRACE(size.Name() + " " + lang + (full ? " full " : " empty ") + std::to_string(level));
          Shutdown();
          Start(size.w, size.h);
          Own("drew");
          Own("jenny");
          app->SetLang(lang);
          Global::stages[1][C::mode_mission] = 2;
          Global::stage_lv[1][C::mode_mission][0] = level * 1000;
          Open(1, C::mode_mission, 0, full ? std::vector<std::string>{"drew", "jenny", "lucas"} : std::vector<std::string>{},
               3);
          Built();
          const DisplayNode* preview = Image(kPreview);
          ASSERT_TRUE(preview && preview->bitmap);
          const std::vector<DrawnText>& texts = DrawnTexts(*preview->bitmap);
          ASSERT_EQ(texts.size(), 2u);
          const DrawnText &lv = texts[0], &mark = texts[1];
          EXPECT_NE(lv.text.find(std::to_string(level)), std::string::npos);
          const double pw = preview->bitmap->Width(), ph = preview->bitmap->Height();
          for (const DrawnText* t : {&lv, &mark}) {
            EXPECT_GE(t->x, 0);
            EXPECT_GE(t->y, 0);
            EXPECT_LE(t->x + t->width, pw);
            EXPECT_LE(t->y + t->height, ph);
          }
          const bool apart = lv.x + lv.width <= mark.x + 1 || lv.y + lv.height <= mark.y + 1 ||
                             mark.y + mark.height <= lv.y + 1;
          EXPECT_TRUE(apart) << lv.x << " " << lv.y << " " << lv.width << " " << lv.height << " / " << mark.x << " "
                             << mark.y << " " << mark.width << " " << mark.height;
          EXPECT_NEAR(lv.y + lv.height, 0.97 * ph, 1);
          if (size.w == 1280 && !full && level == 1) {
            EXPECT_NEAR(mark.y + mark.height, 0.97 * ph, 1);
          }
        }
      }
    }
  }
}

TEST_F(GameSetup, TheSlotPortraitsLevelKeepsItsDarkRingOnEveryStage) {
  // Four slots filled, their portraits at their narrowest on a 4:3 tablet:
  // each portrait's level label (white, on the shirt and its light stripe)
  // stands in its dark ring, some dark pixels to each of its rows at least,
  // at the three stage sizes.
  const RecordingTexts recording;
  for (const StageSize size : kLayoutSizes) {
    SCOPED_TRACE(size.Name());
    Shutdown();
    Start(size.w, size.h);
    Own("drew");
    Own("jenny");
    Own("vivian");
    Open(1, C::mode_mission, 0, {"lucas", "drew", "jenny", "vivian"}, 4, 1);
    Built();
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      const DisplayNode* portrait = Image(kFrame + k + 150);
      ASSERT_TRUE(portrait && portrait->bitmap);
      const Bitmap& picture = *portrait->bitmap;
      const std::vector<DrawnText>& texts = DrawnTexts(picture);
      ASSERT_EQ(texts.size(), 1u);
      const DrawnText& level = texts[0];
      EXPECT_EQ(level.text.rfind("Level", 0), 0u);
      int dark = 0;
      for (int y = static_cast<int>(level.y); y < level.y + level.height; ++y) {
        for (int x = static_cast<int>(level.x); x < level.x + level.width; ++x) {
          const uint32_t p = picture.GetPixel32(x, y);
          const double luma = 0.3 * ((p >> 16) & 0xFF) + 0.59 * ((p >> 8) & 0xFF) + 0.11 * (p & 0xFF);
          dark += luma < 90 && (p >> 24) > 200;
        }
      }
      EXPECT_GE(dark, 2 * level.height);
    }
  }
}

TEST_F(GameSetup, TheStageBoxTextsKeepTheirSizeOnEveryStage) {
  // A 4:3 tablet and a wide phone against 1280 x 720: the title and the rules
  // are no smaller there in stage heights (a pixel for the rounding of a font
  // size), in both languages, for empty and filled slots, for stages with
  // arrows, a long title (Team Fight) and a story's; on a square stage, which
  // leaves them less room than that, they still fit the box. Always inside the
  // stage box, clear of the preview, the arrows between them.
  struct Size {
    int w, h;
  };
  struct Sizes {
    double stage_h, title, rules;
  };
  std::map<std::string, Sizes> at1280;
  for (const Size size : {Size{1280, 720}, Size{1024, 768}, Size{2340, 1080}, Size{900, 900}}) {
    for (const char* lang : {"en", "b5"}) {
      for (const int mode : {C::mode_mission, C::mode_vs, C::mode_story}) {
        for (const bool full : {false, true}) {
          const std::string key = std::string(lang) + " " + std::to_string(mode) + (full ? " full" : " empty");
          SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + key);
          Shutdown();
          Start(size.w, size.h);
          Own("drew");
          Own("jenny");
          app->SetLang(lang);
          Open(1, mode, 0);
          if (full) {
            std::vector<std::string> heroes = {"drew", "jenny", "lucas"};
            heroes.resize(static_cast<size_t>(Global::playing_hero_no));
            Open(1, mode, 0, heroes);
          }
          Built();
          const DisplayNode *box = Image(kStageBox), *preview = Image(kPreview);
          const DisplayNode *title = Text(kTitle), *rules = Text(kRules);
          ASSERT_TRUE(box && preview && title && rules && title->text && rules->text);
          const double sh = app->stageH, right = X(*box) + W(*box), bottom = Y(*box) + H(*box);
          for (const DisplayNode* t : {title, rules}) {
            EXPECT_GE(X(*t), X(*preview) + W(*preview));
            EXPECT_LE(X(*t) + W(*t), right - 0.03 * sh + 1e-9);
            EXPECT_LE(Y(*t) + H(*t), bottom - 0.02 * sh + 1e-9);
          }
          if (const DisplayNode* previous = Button(kPrevious)) {
            EXPECT_GE(X(*previous), X(*preview) + W(*preview));
            EXPECT_LE(X(*Button(kNext)) + W(*Button(kNext)), right);
          }
          const Sizes got{sh, title->text->size, rules->text->size};
          if (size.w == 1280) {
            at1280[key] = got;
            continue;
          }
          if (size.w == size.h) continue;
          const Sizes& ref = at1280.at(key);
          EXPECT_GE(got.title, ref.title * sh / ref.stage_h - 1);
          EXPECT_GE(got.rules, ref.rules * sh / ref.stage_h - 1);
        }
      }
    }
  }
}
