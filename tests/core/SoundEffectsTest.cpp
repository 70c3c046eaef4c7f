/*
 * Checks the two ways short sounds are played. The sfx table is built once by LoadSfx and its
 * entries turn through several voices, so playbacks overlap; sounds in _sfx go through PlaySfx,
 * which keeps one channel per sound and restarts it. Both obey sfx_on and stay silent when a clip,
 * a channel or the whole device is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "core/CoreFakes.h"
#include "core/G.h"
#include "data/Global.h"

class SoundEffectsTest : public CoreTest {};

TEST_F(SoundEffectsTest, LoadSfxBuildsTheTableOnce) {
  G::LoadSfx();
  ASSERT_TRUE(G::sfxInitialized);
  ASSERT_EQ(G::sfx.size(), 106u);
  ASSERT_EQ(sound.loaded.size(), 106u);
  EXPECT_EQ(sound.loaded[0], "media/mp3_000.mp3");
  EXPECT_EQ(sound.loaded[105], "media/mp3_105.mp3");
  // These five clips have a single voice; the others have three.
  const int single[] = {44, 84, 99, 100, 105};
  for (int n = 0; n < 106; ++n) {
    const bool one = std::find(std::begin(single), std::end(single), n) != std::end(single);
    EXPECT_EQ(G::sfx[n].total, one ? 1 : 3) << n;
    EXPECT_EQ(G::sfx[n].cur, 0);
    EXPECT_EQ(sound.PathOf(G::sfx[n].s[0]), sound.loaded[n]);
  }
  G::LoadSfx();
  // A second call must leave the table alone: loading again would double this count.
  EXPECT_EQ(sound.loaded.size(), 106u);
}

TEST_F(SoundEffectsTest, EffectVoicesTurnAndPlaybacksOverlap) {
  G::LoadSfx();
  Sfx& hit = G::sfx[G::sfxHit1];
  hit.Play(0.5, -1);
  hit.Play(1, 0.25);
  hit.Play();
  hit.Play();
  ASSERT_EQ(sound.plays.size(), 4u);
  EXPECT_TRUE(sound.stops.empty());  // a second playback never cuts the first
  EXPECT_EQ(sound.active.size(), 4u);
  EXPECT_DOUBLE_EQ(sound.plays[0].volume, 0.5);
  EXPECT_DOUBLE_EQ(sound.plays[0].pan, -1);
  EXPECT_DOUBLE_EQ(sound.plays[1].pan, 0.25);
  EXPECT_DOUBLE_EQ(sound.plays[0].start_ms, 0);
  // The voice index wraps, 4 % 3 = 1. The fourth play therefore reused slot 0, and its volume of
  // 0.5 from the first play has become the default 1.
  EXPECT_EQ(hit.cur, 1);  // 4 plays over 3 voices
  EXPECT_DOUBLE_EQ(hit.t[0].volume, 1);
  EXPECT_DOUBLE_EQ(hit.t[1].pan, 0.25);
}

TEST_F(SoundEffectsTest, SwitchedOffSoundStartsNothing) {
  G::LoadSfx();
  G::_sfx[G::_sfx_click] = sound.LoadClip("ui/sfx_click.mp3");
  G::sfx_on = false;
  G::sfx[3].Play();
  G::PlaySfx(G::_sfx_click);
  EXPECT_TRUE(sound.plays.empty());
  G::sfx_on = true;
  G::sfx[3].Play();
  G::PlaySfx(G::_sfx_click);
  EXPECT_EQ(sound.plays.size(), 2u);
}

TEST_F(SoundEffectsTest, InterfaceSoundRestartsInsteadOfPilingUp) {
  Global::soundVol = 0.5;
  G::_sfx[G::_sfx_bubble] = sound.LoadClip("ui/sfx_bubble.mp3");
  G::PlaySfx(G::_sfx_bubble, 0.6);
  ASSERT_EQ(sound.plays.size(), 1u);
  // The volume passed in is scaled by the global one: 0.6 * 0.5 = 0.3.
  EXPECT_DOUBLE_EQ(sound.plays[0].volume, 0.3);
  const ChannelId first = sound.plays[0].channel;
  EXPECT_EQ(G::sfxchannel.at(G::_sfx_bubble), first);
  G::PlaySfx(G::_sfx_bubble);
  ASSERT_EQ(sound.plays.size(), 2u);
  ASSERT_EQ(sound.stops.size(), 1u);
  EXPECT_EQ(sound.stops[0], first);
  EXPECT_EQ(G::sfxchannel.at(G::_sfx_bubble), sound.plays[1].channel);
}

TEST_F(SoundEffectsTest, MissingClipOrRefusedChannelIsSilentWithOneTraceLine) {
  // Has to be marked before LoadSfx, since the clips are loaded, and a missing one traced, while
  // the table is built.
  sound.MarkMissing("media/mp3_012.mp3");
  G::LoadSfx();
  EXPECT_EQ(traces.size(), 1u);
  traces.clear();
  G::sfx[12].Play();
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_TRUE(traces.empty());  // told once, when the table was built

  sound.refuse_next = 1;
  G::sfx[13].Play();
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_EQ(traces.size(), 1u);

  traces.clear();
  G::_sfx[G::_sfx_hire] = sound.LoadClip("ui/sfx_hire.mp3");
  sound.refuse_next = 1;
  G::PlaySfx(G::_sfx_hire, 0.75);
  // A refused start must leave no channel behind, or the next press would try to stop one that
  // never played.
  EXPECT_EQ(G::sfxchannel.count(G::_sfx_hire), 0u);
  EXPECT_EQ(traces.size(), 1u);
  // The next press plays normally.
  G::PlaySfx(G::_sfx_hire, 0.75);
  EXPECT_EQ(sound.plays.size(), 1u);
}

TEST_F(SoundEffectsTest, NoSoundDeviceIsSilentNotACrash) {
  platform.sound = nullptr;
  G::LoadSfx();
  // The table keeps its full size without a device, so code that indexes it by effect number stays
  // in range.
  ASSERT_EQ(G::sfx.size(), 106u);
  G::sfx[0].Play();
  G::PlaySfx(G::_sfx_click);
  G::PlayBGM("02.mp3");
  G::PollSound();
  EXPECT_FALSE(G::bgm_soundChannel.has_value());
}
