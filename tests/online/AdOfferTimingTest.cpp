#include "shell/ShellFixture.h"

class AdOfferTiming : public ShellTest {
 protected:
  void At(double ms) { platform->clock().SetMilliseconds(ms); }
};

TEST_F(AdOfferTiming, CoverOfferAndClosesMoveTheNextOffer) {
  AppShell& a = Boot();
  EXPECT_EQ(a.nextAskAdTime, 0);
  At(5000);
  a.StartNextAskAdTime();
  EXPECT_EQ(a.nextAskAdTime, 65000);
  At(70000);
  a.AddNextAskAdTime();
  EXPECT_EQ(a.nextAskAdTime, 670000);
  At(190000);  // closed two minutes after it opened
  a.AddNextAskAdTime30();
  EXPECT_EQ(a.nextAskAdTime, 670000);
  At(660000);  // closed 9 min 50 s after it opened
  a.AddNextAskAdTime30();
  EXPECT_EQ(a.nextAskAdTime, 690000);
  At(700000);
  a.StartNextAskAdTime();  // replaces, even with an earlier time
  EXPECT_EQ(a.nextAskAdTime, 760000);
}

TEST_F(AdOfferTiming, OnlyAClockStrictlyPastTheTimeAllowsAnOffer) {
  AppShell& a = Boot();
  const double starts[] = {5000, 4294967296.0 + 5000};  // and past the 32-bit wrap, 49.7 days in
  for (double start : starts) {
    SCOPED_TRACE(start);
    At(start);
    a.StartNextAskAdTime();
    EXPECT_EQ(a.nextAskAdTime, static_cast<int64_t>(start) + 60000);
    At(start + 1000);
    EXPECT_FALSE(a.AskAdTimePassed());
    At(start + 60000);
    EXPECT_FALSE(a.AskAdTimePassed());
    At(start + 60001);
    EXPECT_TRUE(a.AskAdTimePassed());
  }
}
