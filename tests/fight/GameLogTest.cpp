/*
 * Checks how long the log stands, fades and hides. A test adds a line, then calls GameLogDisplay
 * by hand as the HUD step; G::gameLogc counts the steps left, and the world clock and drama_count
 * decide whether it runs down.
 */
#include "core/C.h"
#include "core/G.h"
#include "data/Global.h"
#include "fight/FinishedMatch.h"
#include "shell/ShellFixture.h"
#include "world/GamePlay.h"
#include "world/World.h"

class GameLog : public FinishedMatch {
 protected:
  void SetUp() override {
    FinishedMatch::SetUp();
    G::ClearGameLog();
    G::gameLogc = 0;
  }
  DisplayNode& Text() { return *app->ui_texts.at(4321); }
  // HUD steps until the log is gone, the world clock running from `clock`; the steps it showed.
  int ShowsFrom(int clock, int* faded = nullptr) {
    World& w = *GamePlay::world;
    w.clock = clock;
    int shown = 0, fading = 0;
    while (G::gameLogc > 0 && shown < 2000) {
      app->GameLogDisplay();
      ++w.clock;
      ++shown;
      // A count below 30 keeps the fade-in out; 29 down to 1 makes 29 steps.
      if (G::gameLogc > 0 && Text().alpha < 1 && G::gameLogc < 30) ++fading;
    }
    if (faded) *faded = fading;
    return shown;
  }
};

TEST_F(GameLog, HeldUntilFifteenSecondsThenFadesOverItsLastTicks) {
  struct Case {
    int added_at, shown, faded;
  };
  // Fifteen seconds of 33 steps end at clock 495: from 100 the log is held 395 steps, then fades
  // over 30. From 2000 nothing holds it and its full count of 300 runs.
  for (const Case& c : {Case{100, 395 + 30, 29}, Case{2000, 300, 29}}) {
    G::AddGameLog("Livermore comes in.");
    int faded = 0;
    EXPECT_EQ(ShowsFrom(c.added_at, &faded), c.shown) << c.added_at;
    EXPECT_EQ(faded, c.faded) << c.added_at;
    EXPECT_FALSE(Text().visible);
    EXPECT_TRUE(G::gameLog.empty()) << "the next line starts a new log";
  }
}

TEST_F(GameLog, FadeInSceneFreezeAndARefreshDuringTheFadeOut) {
  World& w = *GamePlay::world;
  w.clock = 3000;
  G::AddGameLog("one");
  app->GameLogDisplay();
  EXPECT_DOUBLE_EQ(Text().alpha, 0.1);
  EXPECT_EQ(Text().text->text, G::gameLog);
  EXPECT_DOUBLE_EQ(app->ui_bm.at(99)->alpha, 0.1 / 4);

  // A scene hides the log and its count-down waits.
  app->drama_count = 3;
  const int left = G::gameLogc;
  for (int k = 0; k < 50; ++k) app->GameLogDisplay();
  EXPECT_EQ(G::gameLogc, left);
  EXPECT_FALSE(Text().visible);
  EXPECT_FALSE(app->ui_bm.at(99)->visible);
  app->drama_count = 0;

  while (G::gameLogc > 10) app->GameLogDisplay();
  EXPECT_LT(Text().alpha, 1);
  G::AddGameLog("two");
  app->GameLogDisplay();
  // The refresh restarts at 290, ten short of a new log's 300, which skips the ten-step fade-in.
  EXPECT_EQ(G::gameLogc, 289);
  EXPECT_DOUBLE_EQ(Text().alpha, 1);
  EXPECT_TRUE(Text().visible);
}
