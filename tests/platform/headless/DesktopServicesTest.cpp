/*
 * Checks how the desktop services answer calls they cannot fulfil, which links they refuse, how
 * they store notifications, and whether SpawnDetached reports a failed start.
 */
#include <gtest/gtest.h>

#include "platform/sdl/DesktopServices.h"

namespace {

TEST(DesktopServices, RefusesLinksThatAreNotWebLinks) {
  DesktopServices s;
  // An argument such as "--help" could be read as an option by a program that receives it, so it
  // has to be turned down before any launch.
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "mailto:a@b.c"}) {
    EXPECT_FALSE(s.OpenLink(url)) << url;
  }
}

TEST(DesktopServices, AdsReportFailureInsteadOfSilenceAndThereIsNoSharing) {
  DesktopServices s;
  EXPECT_FALSE(s.InterstitialSupported());
  EXPECT_FALSE(s.VideoAdSupported());
  EXPECT_FALSE(s.CreateSharing());
  EXPECT_FALSE(s.ShareTargetAvailable(ShareTarget::Twitter));
  EXPECT_FALSE(s.ShareSheetAvailable());
  s.CacheInterstitial();
  s.ShowVideoAd();
  s.OpenShareSheet("s", "m", false, nullptr);
  auto events = s.TakeEvents();
  // Three requests give two events: each ad call reports its failure, so a caller waiting for an
  // outcome gets one, while the share sheet adds nothing.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, ServiceEventKind::AdCallback);
  EXPECT_EQ(events[0].ad_kind, AdKind::Interstitial);
  EXPECT_EQ(events[0].ad_event, AdEvent::FailedToLoad);
  EXPECT_EQ(events[1].kind, ServiceEventKind::VideoAdStatus);
  EXPECT_EQ(events[1].code, "AdFinished|false");
}

TEST(DesktopServices, NotificationsAreKeptInAListById) {
  DesktopServices s;
  s.ScheduleNotification({4096, "a", "b", 10});
  // The repeated id 4096 replaces the earlier entry, which leaves two pending notifications and
  // not three.
  s.ScheduleNotification({4096, "a", "c", 20});
  s.ScheduleNotification({8191, "a", "d", 30});
  ASSERT_EQ(s.PendingNotifications().size(), 2u);
  s.CancelNotification(4096);
  ASSERT_EQ(s.PendingNotifications().size(), 1u);
  EXPECT_EQ(s.PendingNotifications()[0].id, 8191);
}

TEST(SpawnDetached, ReportsWhetherTheProgramStarted) {
  // "true" is the standard Unix command that exits at once with success, so the test needs no
  // other program.
  EXPECT_TRUE(SpawnDetached("true", {}));
  EXPECT_FALSE(SpawnDetached("kordavine-no-such-program-x", {"http://example.org"}));
}

}  // namespace
