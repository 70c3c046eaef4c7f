#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/api/Trace.h"
#include "platform/sdl/SdlSound.h"

namespace {

// A silent 16-bit stereo WAV at 44100 Hz.
std::vector<uint8_t> SilentWav(int ms) {
  uint32_t frames = 44100u * static_cast<uint32_t>(ms) / 1000u;
  uint32_t data = frames * 4;
  std::vector<uint8_t> w(44 + data, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&w[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&w[at], &v, 2); };
  std::memcpy(&w[0], "RIFF", 4);
  put32(4, 36 + data);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 2);
  put32(24, 44100);
  put32(28, 44100 * 4);
  put16(32, 4);
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, data);
  return w;
}

class MixerSound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // Waits for the audio thread to report ends; the clips are tens of ms long.
  std::vector<ChannelId> WaitForEnds(size_t want) {
    std::vector<ChannelId> got;
    for (int i = 0; i < 500 && got.size() < want; ++i) {
      for (ChannelId id : sound.TakeEnded()) got.push_back(id);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return got;
  }
  SdlSound sound{""};
};

// SDL's audio thread reads hints without a lock: the audio category is set
// before the device is sought, and an open device is left its hints.
TEST_F(MixerSound, TheAudioCategoryIsSetBeforeTheDeviceOpensAndKeptOnceOpen) {
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIO_CATEGORY), "ambient");
  ASSERT_TRUE(sound.Open());
  sound.SetAmbient(false);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_AUDIO_CATEGORY), "ambient");
}

// SDL keeps its hints without a lock, and the window and its renderer add
// hints of SDL's own while the device is sought: the device opens (reading
// hints) only once the hints are settled, or once sound is wanted.
TEST_F(MixerSound, TheDeviceOpensOnlyOnceTheHintsAreSettled) {
  for (int i = 0; i < 40; ++i) SDL_SetHint(("KORDAVINE_TEST_HINT_" + std::to_string(i)).c_str(), "1");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  sound.HintsSettled();
  ASSERT_TRUE(sound.Open());
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MixerSound, ClipEndsAreDeliveredOnTheMainThreadOnce) {
  ASSERT_TRUE(sound.Open());
  ClipId clip = sound.LoadClipBytes(SilentWav(50));
  ASSERT_GE(clip, 0);
  EXPECT_NEAR(sound.ClipLengthMs(clip), 50, 0.1);
  auto a = sound.Play(clip, 0, 1, 1, 0);
  auto b = sound.Play(clip, 25, 2, 0.5, 0.5);  // 25 ms, then one full play: one end
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  auto ended = WaitForEnds(2);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_TRUE((ended[0] == *a && ended[1] == *b) || (ended[0] == *b && ended[1] == *a));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(sound.TakeEnded().empty());
}

TEST_F(MixerSound, StoppedChannelReportsNoEndAndStaleIdsAreHarmless) {
  ASSERT_TRUE(sound.Open());
  ClipId clip = sound.LoadClipBytes(SilentWav(40));
  auto a = sound.Play(clip, 0, 1, 1, 0);
  ASSERT_TRUE(a);
  sound.Stop(*a);
  auto b = sound.Play(clip, 0, 1, 1, 0);  // may take the same mixer channel
  ASSERT_TRUE(b);
  sound.Stop(*a);  // stale: must not cut b
  auto ended = WaitForEnds(1);
  EXPECT_EQ(ended, std::vector<ChannelId>{*b});
}

TEST_F(MixerSound, UnreadableClipsAreRefused) {
  ASSERT_TRUE(sound.Open());
  std::vector<uint8_t> wav = SilentWav(20);
  std::vector<uint8_t> truncated(wav.begin(), wav.begin() + 30);
  std::vector<uint8_t> garbage(200, 0x5A);
  EXPECT_EQ(sound.LoadClipBytes({}), -1);
  EXPECT_EQ(sound.LoadClipBytes(truncated), -1);
  EXPECT_EQ(sound.LoadClipBytes(garbage), -1);
  for (const char* path : {"../etc/passwd", "/etc/passwd", "a/../../b.wav", "missing.wav", ""}) {
    EXPECT_EQ(sound.LoadClip(path), -1) << path;
  }
  EXPECT_FALSE(sound.Play(-1, 0, 1, 1, 0));
  EXPECT_FALSE(sound.Play(99, 0, 1, 1, 0));
}

}  // namespace

// The device is sought on a thread of its own; when none opens, the fallback
// to the silent driver and its trace line come on the thread that uses the
// sound, never on the seeking one.
TEST(SdlSoundOpening, AMissingDeviceFallsBackSilentlyWithItsLineOnTheCallingThread) {
  const char* before = getenv("SDL_AUDIODRIVER");
  const std::string kept = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::pair<std::string, std::thread::id>> lines;
  trace::SetSink([&](const std::string& l) { lines.emplace_back(l, std::this_thread::get_id()); });
  {
    SdlSound sound{""};
    EXPECT_TRUE(sound.Open());
    EXPECT_GE(sound.LoadClipBytes(SilentWav(20)), 0);
  }
  trace::SetSink(nullptr);
  if (before) setenv("SDL_AUDIODRIVER", kept.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  bool fell_back = false;
  for (const auto& [line, thread] : lines) {
    fell_back |= line.find("no audio device") != std::string::npos;
    EXPECT_EQ(thread, std::this_thread::get_id()) << line;
  }
  EXPECT_TRUE(fell_back);
}
