#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/WebLink.h"

namespace {

TEST(HeadlessServices, FiredCallbacksArriveOnceInOrder) {
  HeadlessServices s;
  s.Fire(AdKind::Interstitial, AdEvent::FailedToLoad, "where", "no fill");
  s.Fire(AdKind::RewardedVideo, AdEvent::Completed, "where", "", 5);
  s.FireVideoStatus("VideoAd", "AdFinished|true");
  auto events = s.TakeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, ServiceEventKind::AdCallback);
  EXPECT_EQ(events[0].ad_kind, AdKind::Interstitial);
  EXPECT_EQ(events[0].ad_event, AdEvent::FailedToLoad);
  EXPECT_EQ(events[0].location, "where");
  EXPECT_EQ(events[0].error, "no fill");
  EXPECT_EQ(events[1].ad_kind, AdKind::RewardedVideo);
  EXPECT_EQ(events[1].amount, 5);
  EXPECT_EQ(events[2].kind, ServiceEventKind::VideoAdStatus);
  EXPECT_EQ(events[2].level, "VideoAd");
  EXPECT_EQ(events[2].code, "AdFinished|true");
  // The first TakeEvents handed over the whole queue, so a second call finds nothing until
  // something else is fired.
  EXPECT_TRUE(s.TakeEvents().empty());
}

TEST(HeadlessServices, AvailabilityIsScriptedAndReadyNeedsSupport) {
  HeadlessServices s;
  // The ready flags alone are not enough: the getters also require the matching supported flag, so
  // a script cannot present a ready ad on a platform without ads.
  s.interstitial_ready = true;
  s.video_ready = true;
  EXPECT_FALSE(s.InterstitialReady());
  EXPECT_FALSE(s.VideoAdReady());
  s.interstitial_supported = true;
  s.video_supported = true;
  EXPECT_TRUE(s.InterstitialReady());
  EXPECT_TRUE(s.VideoAdReady());
  s.CacheInterstitial();
  s.ShowInterstitial();
  s.ConfigureVideoAd("app-1");
  s.ShowVideoAd();
  s.CollectGarbage();
  EXPECT_EQ(s.interstitial_cache_calls, 1);
  EXPECT_EQ(s.interstitial_show_calls, 1);
  EXPECT_EQ(s.video_app_ids, std::vector<std::string>{"app-1"});
  EXPECT_EQ(s.video_show_calls, 1);
  EXPECT_EQ(s.gc_calls, 1);
}

TEST(HeadlessServices, SharingAnswersAsScriptedAndRecordsEveryCall) {
  HeadlessServices s;
  s.share_targets = {ShareTarget::Facebook};
  s.generic_share = true;
  EXPECT_FALSE(s.CreateSharing());
  EXPECT_FALSE(s.ShareTargetAvailable(ShareTarget::Facebook));  // no service at all
  EXPECT_FALSE(s.ShareSheetAvailable());
  s.sharing_supported = true;
  EXPECT_TRUE(s.CreateSharing());
  EXPECT_TRUE(s.ShareTargetAvailable(ShareTarget::Facebook));
  EXPECT_FALSE(s.ShareTargetAvailable(ShareTarget::Twitter));
  EXPECT_TRUE(s.ShareSheetAvailable());
  s.OpenTargetCompose(ShareTarget::Facebook, "m1", nullptr, "https://example.org/a");
  s.OpenShareSheet("subj", "m2", false, nullptr);
  s.OpenSystemCompose(ShareTarget::Twitter, "m3", "", nullptr);
  EXPECT_EQ(s.sharing_creates, 2);
  using C = HeadlessServices::ShareCall;
  // Ten sharing calls were made. The two CreateSharing calls are counted in sharing_creates, which
  // leaves five availability queries at indices 0 to 4 and the three open calls at 5 to 7. Queries
  // are recorded even when the answer is false, so adding one above shifts the indices below.
  ASSERT_EQ(s.shares.size(), 8u);
  EXPECT_EQ(s.shares[5].call, C::ToTarget);
  EXPECT_EQ(s.shares[5].target, ShareTarget::Facebook);
  EXPECT_EQ(s.shares[5].link, "https://example.org/a");
  EXPECT_EQ(s.shares[6].call, C::Generic);
  EXPECT_EQ(s.shares[6].subject, "subj");
  EXPECT_EQ(s.shares[6].message, "m2");
  // The generic sheet lets the user pick the destination, so its record has no target, unlike the
  // other two open calls.
  EXPECT_FALSE(s.shares[6].target.has_value());
  EXPECT_EQ(s.shares[7].call, C::Compose);
  EXPECT_EQ(s.shares[7].target, ShareTarget::Twitter);
  EXPECT_TRUE(s.TakeEvents().empty());  // no result ever comes back
}

TEST(HeadlessServices, NotificationsAreKeptOnePerId) {
  HeadlessServices s;
  s.ScheduleNotification({8191, "t", "a", 1000});
  s.ScheduleNotification({8192, "t", "b", 2000});
  s.ScheduleNotification({8191, "t", "c", 3000});
  s.CancelNotification(4096);  // not scheduled: nothing happens
  auto pending = s.PendingNotifications();
  ASSERT_EQ(pending.size(), 2u);
  // Ids are gathered in a set so that the test does not depend on the order of the pending list.
  // The body "c" shows that the later notification with id 8191 replaced the first.
  std::set<int> ids;
  for (const auto& n : pending) {
    ids.insert(n.id);
    if (n.id == 8191) {
      EXPECT_EQ(n.body, "c");
    }
  }
  EXPECT_EQ(ids, (std::set<int>{8191, 8192}));
  s.CancelNotification(8191);
  ASSERT_EQ(s.PendingNotifications().size(), 1u);
  EXPECT_EQ(s.PendingNotifications()[0].id, 8192);
}

// The scheme is matched without regard to case, a host must follow the slashes, and spaces or line
// breaks are refused anywhere in the text. OpenLink has to agree with IsWebLink on every row.
TEST(WebLink, OnlyHttpAndHttpsLinksOpen) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"http://example.org", true},
      {"https://example.org/path?q=1&r=2#frag", true},
      {"HTTPS://EXAMPLE.ORG/", true},
      {"hTtP://example.org", true},
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"intent://scan/#Intent;end", false},
      {"example.org", false},
      {"/relative/path", false},
      {"-http://example.org", false},
      {" http://example.org", false},
      {"http://exa mple.org", false},
      {"http://example.org/\n--help", false},
      {"httpx://example.org", false},
  };
  HeadlessServices s;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsWebLink(c.url), c.ok);
    EXPECT_EQ(s.OpenLink(c.url), c.ok);
  }
  // The expected count comes from the table, so new rows need no change here. It also shows that
  // refused links are not recorded as opened.
  size_t want_opened = 0;
  for (const Case& c : cases) want_opened += c.ok ? 1 : 0;
  EXPECT_EQ(s.opened_links.size(), want_opened);
}

class SoundRecorder : public ::testing::Test {
 protected:
  // The clock must be declared before the sound: members are initialised in order of declaration,
  // and the sound is built on this clock and follows it as it advances.
  HeadlessClock clock;
  HeadlessSound sound{clock};
};

TEST_F(SoundRecorder, RecordsPlaysWithTheirParameters) {
  ClipId hit = sound.LoadClip("sfx/hit.wav");
  ClipId music = sound.LoadClip("01.mp3");
  // Valid clip ids start at 0, since -1 marks a failed load.
  ASSERT_GE(hit, 0);
  ASSERT_GE(music, 0);
  EXPECT_NE(hit, music);
  EXPECT_EQ(sound.ClipPath(music), "01.mp3");
  auto a = sound.Play(hit, 0, 1, 0.5, -0.25);
  auto b = sound.Play(music, 1500, 99, 1, 0);
  // Play returns an optional, so both results are checked before they are dereferenced below.
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  ASSERT_EQ(sound.Plays().size(), 2u);
  const auto& p = sound.Plays()[1];
  EXPECT_EQ(p.clip, music);
  EXPECT_EQ(p.channel, *b);
  EXPECT_EQ(p.start_ms, 1500);
  EXPECT_EQ(p.loops, 99);
  EXPECT_EQ(sound.Plays()[0].volume, 0.5);
  EXPECT_EQ(sound.Plays()[0].pan, -0.25);
  sound.SetVolume(*b, 0.3, 0.1);
  ASSERT_EQ(sound.VolumeChanges().size(), 1u);
  EXPECT_EQ(sound.VolumeChanges()[0].volume, 0.3);
  sound.Stop(*a);
  EXPECT_EQ(sound.Stops(), std::vector<ChannelId>{*a});
  // Stopping a channel takes it off the active list, but its entry in Plays() remains, because
  // that list is a log and not the current state.
  EXPECT_EQ(sound.ActiveChannels(), std::vector<ChannelId>{*b});
  sound.SetAmbient(true);
  sound.SetMuted(true);
  EXPECT_TRUE(sound.Ambient());
  EXPECT_TRUE(sound.Muted());
}

TEST_F(SoundRecorder, RefusedPlaysAndMissingClipsGiveNoChannel) {
  sound.MarkMissing("gone.wav");
  EXPECT_EQ(sound.LoadClip("gone.wav"), -1);
  EXPECT_EQ(sound.LoadClip(""), -1);
  EXPECT_EQ(sound.LoadClipBytes({}), -1);
  EXPECT_FALSE(sound.Play(-1, 0, 1, 1, 0));
  // Clip 42 was never loaded, so an id that merely looks valid is refused as well.
  EXPECT_FALSE(sound.Play(42, 0, 1, 1, 0));
  ClipId c = sound.LoadClip("ok.wav");
  sound.RefusePlays(true);
  EXPECT_FALSE(sound.Play(c, 0, 1, 1, 0));
  // Refused plays leave no trace in the log, so Plays() holds just those that got a channel.
  EXPECT_TRUE(sound.Plays().empty());
  sound.RefusePlays(false);
  EXPECT_TRUE(sound.Play(c, 0, 1, 1, 0));
}

TEST_F(SoundRecorder, TestEndsAChannelOnce) {
  ClipId c = sound.LoadClip("a.wav");
  ChannelId ch = *sound.Play(c, 0, 1, 1, 0);
  sound.EndChannel(ch);
  // Ending the same channel twice must queue one end, or code that frees a channel on that signal
  // would do so twice.
  sound.EndChannel(ch);
  EXPECT_EQ(sound.TakeEnded(), std::vector<ChannelId>{ch});
  EXPECT_TRUE(sound.TakeEnded().empty());
  EXPECT_TRUE(sound.ActiveChannels().empty());
}

// Playing time is the rest of the first pass plus a full clip for each further loop. With a 400 ms
// clip, "late" ends at 400 - 300 = 100 ms, "once" at 400 ms and "twice" at 300 + 400 = 700 ms. The
// clock stops at 99, 100, 400 and 700 ms, so an end that comes one millisecond early would show.
TEST_F(SoundRecorder, ChannelsEndWhenTheirClipHasPlayedOut) {
  ClipId c = sound.LoadClip("a.wav");
  sound.SetClipLength(c, 400);
  ChannelId once = *sound.Play(c, 0, 1, 1, 0);
  ChannelId late = *sound.Play(c, 300, 1, 1, 0);  // 100 ms left
  ChannelId twice = *sound.Play(c, 100, 2, 1, 0);  // 300 + 400 ms
  clock.Advance(99);
  sound.Update();
  EXPECT_TRUE(sound.TakeEnded().empty());
  // The position includes the starting offset: 100 + 99 = 199.
  EXPECT_EQ(sound.PositionMs(twice), 199);
  clock.Advance(1);
  sound.Update();
  EXPECT_EQ(sound.TakeEnded(), std::vector<ChannelId>{late});
  clock.Advance(300);
  sound.Update();
  EXPECT_EQ(sound.TakeEnded(), std::vector<ChannelId>{once});
  EXPECT_EQ(sound.PositionMs(twice), 100);  // 100 + 400 ms played, on a 400 ms clip
  clock.Advance(300);
  sound.Update();
  EXPECT_EQ(sound.TakeEnded(), std::vector<ChannelId>{twice});
}

// The limit of 4 counts characters, not bytes; each of these characters takes three bytes in
// UTF-8. Showing the field does not focus it, and keys count only while it has focus. With one
// place free, typing "ab" keeps the "a" and drops the rest.
TEST(HeadlessTextInput, CapsTextInCharactersAndIgnoresInputWhileHidden) {
  HeadlessTextInput t;
  t.Type("x");
  t.PressReturn();
  EXPECT_FALSE(t.TakeReturn());
  t.Show(0, 0, 100, 20, "繁體中文測試", 4);
  EXPECT_EQ(t.Text(), "繁體中文");
  t.Backspace();  // not focused yet
  EXPECT_EQ(t.Text(), "繁體中文");
  t.Focus();
  t.Type("ab");
  EXPECT_EQ(t.Text(), "繁體中文");
  t.Backspace();
  t.Type("ab");
  EXPECT_EQ(t.Text(), "繁體中a");
  t.LoseFocus();
  t.Type("b");
  EXPECT_EQ(t.Text(), "繁體中a");
  t.Hide();
  EXPECT_FALSE(t.Visible());
  EXPECT_FALSE(t.HasFocus());
}

// A turn is first announced as OrientationChanging, and the frame that receives it may cancel.
// Otherwise it is applied, and Resize follows only if the stage size changes. The three turns thus
// give three announcements and a single Resize, from the last one.
TEST(HeadlessDisplay, TurnIsAppliedUnlessCancelled) {
  HeadlessPlatform p;
  std::vector<InputEventKind> kinds;
  auto take = [&](Platform& pl) {
    for (auto& e : pl.input->TakeEvents()) kinds.push_back(e.kind);
  };
  p.display().TurnDevice(Orientation::Portrait);
  p.RunFrame([&](Platform& pl) {
    take(pl);
    pl.display->CancelOrientationChange();
  });
  p.RunFrame(take);
  EXPECT_EQ(p.display().CurrentOrientation(), Orientation::Landscape);
  EXPECT_EQ(p.display().GetStage().Width(), 1280);

  p.display().TurnDevice(Orientation::LandscapeFlipped);
  p.RunFrame(take);
  // The second frame after each turn leaves room for a Resize to arrive, so its absence for the
  // first two turns means something.
  p.RunFrame(take);
  EXPECT_EQ(p.display().CurrentOrientation(), Orientation::LandscapeFlipped);
  EXPECT_EQ(p.display().GetStage().Width(), 1280);  // landscape to landscape keeps the size

  p.display().TurnDevice(Orientation::Portrait);
  p.RunFrame(take);
  p.RunFrame(take);
  EXPECT_EQ(p.display().GetStage().Width(), 720);
  EXPECT_EQ(p.display().GetStage().Height(), 1280);
  EXPECT_EQ(kinds, (std::vector<InputEventKind>{InputEventKind::OrientationChanging,
                                                InputEventKind::OrientationChanging,
                                                InputEventKind::OrientationChanging, InputEventKind::Resize}));
}

TEST(SeededRandom, SameSeedSameSequenceAndInjectedValuesFirst) {
  SeededRandom a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    double x = a.Next();
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    EXPECT_EQ(x, b.Next());
    // The compound assignment does not short-circuit, so c is drawn from on every pass, even after
    // a difference was found.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
  a.Inject({0.25, 0.75});
  EXPECT_EQ(a.Next(), 0.25);
  EXPECT_EQ(a.Next(), 0.75);
  // Injected values do not advance the generator: a and b have both made 1000 draws of their own,
  // so the next ones must match.
  EXPECT_EQ(a.Next(), b.Next());  // the generator went on where it was
}

TEST(SeededRandom, StrongBytesFillTheBuffer) {
  SeededRandom r;
  std::vector<uint8_t> bytes(64, 0);
  r.StrongBytes(bytes.data(), 64);
  int nonzero = 0;
  for (uint8_t b : bytes) nonzero += b != 0;
  EXPECT_GT(nonzero, 0);  // all zero has odds of 2^-512
  // A null buffer and a negative length must both return without writing.
  r.StrongBytes(nullptr, 5);
  r.StrongBytes(bytes.data(), -1);
}

}  // namespace
