/*
 * Drives the background music through a fake sound device: starting, looping, moving to more
 * intense ranks, pausing and retrying refused starts. PlayBGM sets the track and rank, PollSound
 * reacts once a frame to an ended playback or a pending start, and SeeIfChangeBGM reacts to a
 * newcomer. They share the static state in G, such as bgm_id, bgm_rank, bgm_looped and the
 * channel, which the tests read and sometimes set directly. Random picks are scripted through
 * random.values, so the order of the draws matters.
 */
#include <gtest/gtest.h>

#include "core/CoreFakes.h"
#include "core/G.h"
#include "data/Global.h"

class MusicTest : public CoreTest {
 protected:
  // The track the last start played.
  std::string Playing() const {
    const std::string path = sound.LastPlayedPath();
    // Cuts the four characters of the folder, so bgm/02.mp3 gives 02.mp3, the form in which
    // G::bgm_id holds a track.
    return path.rfind("bgm/", 0) == 0 ? path.substr(4) : path;
  }
  // The current playback reaches its end; the next frame sees it.
  void EndTrack() {
    ASSERT_TRUE(G::bgm_soundChannel.has_value());
    sound.EndChannel(*G::bgm_soundChannel);
    // Ending the channel alone changes nothing in G; the poll is what restarts or replaces the
    // track. match_waiting goes along because the number waiting decides how soon a track gives
    // way.
    G::PollSound(match_waiting);
  }
  // A match whose world keeps `waiting` characters and slots waiting.
  void MatchOf(int mode, size_t waiting) {
    Global::playing_mode = mode;
    match_waiting = waiting;
  }
  std::optional<size_t> match_waiting;  // none: no match world
  // How many times in a row the current track plays before another starts.
  int PlaysOfCurrentTrack() {
    const std::string track = Playing();
    const size_t before = sound.plays.size();
    int n = 1;
    // The bound ends the loop for a track that repeats without end; the result is then 21, the
    // first play plus 20 restarts.
    for (int k = 0; k < 20; ++k) {
      EndTrack();
      // before already includes the current play, so after the n-th end exactly n more starts are
      // expected. A restart must also begin at 0 and keep the same id.
      if (sound.plays.size() == before + static_cast<size_t>(n) && Playing() == track &&
          sound.plays.back().start_ms == 0 && G::bgm_id == track) {
        ++n;
      } else {
        break;
      }
    }
    return n;
  }
};

TEST_F(MusicTest, StartsARegisteredTrackAtMusicVolume) {
  G::PlayBGM("02.mp3");
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(Playing(), "02.mp3");
  EXPECT_DOUBLE_EQ(sound.plays[0].volume, 0.8);
  EXPECT_DOUBLE_EQ(sound.plays[0].start_ms, 0);
  EXPECT_EQ(G::bgm_id, "02.mp3");
  EXPECT_EQ(G::last_bgm[0], "02.mp3");
  EXPECT_EQ(G::bgm_looped, 0);
}

TEST_F(MusicTest, SameTrackGoesOnWithVolumeAndRankSetBack) {
  G::PlayBGM("02.mp3");
  G::bgm_soundTransform->volume = 0.2;  // lowered at the end of a stage
  // Asking for the current track does not restart it. It only puts the volume back to 0.8 on the
  // running channel and takes over the new rank.
  G::PlayBGM("02.mp3", 1);
  EXPECT_EQ(sound.plays.size(), 1u);
  EXPECT_TRUE(sound.stops.empty());
  ASSERT_FALSE(sound.volumes.empty());
  EXPECT_DOUBLE_EQ(sound.volumes.back().second, 0.8);
  EXPECT_EQ(G::bgm_rank, 1);
}

TEST_F(MusicTest, OffSilencesAndMusicOffOnlySetsTheRank) {
  G::PlayBGM("02.mp3");
  // Copied first, because stopping empties G::bgm_soundChannel.
  const ChannelId ch = *G::bgm_soundChannel;
  G::PlayBGM("off");
  ASSERT_EQ(sound.stops.size(), 1u);
  EXPECT_EQ(sound.stops[0], ch);
  EXPECT_FALSE(G::bgm_id.has_value());
  EXPECT_FALSE(G::bgm_soundChannel.has_value());

  G::music_on = false;
  G::PlayBGM("03.mp3", 2);
  EXPECT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(G::bgm_rank, 2);
  EXPECT_FALSE(G::bgm_id.has_value());
}

TEST_F(MusicTest, UnregisteredTrackPlaysTheFirstTrackUnderItsOwnId) {
  G::PlayBGM("99.mp3");
  EXPECT_EQ(Playing(), "01.mp3");
  // The id stays the one asked for although another file sounds, so bgm_id and the played path can
  // differ.
  EXPECT_EQ(G::bgm_id, "99.mp3");
}

TEST_F(MusicTest, MissingTrackFileIsSilentWithOneTraceLine) {
  sound.MarkMissing("bgm/05.mp3");
  G::PlayBGM("05.mp3");
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_EQ(traces.size(), 1u);
  // A missing file is not retried, unlike a refused channel: five more frames add no trace line.
  for (int k = 0; k < 5; ++k) G::PollSound();
  EXPECT_EQ(traces.size(), 1u);
  G::PlayBGM("06.mp3");
  EXPECT_EQ(Playing(), "06.mp3");
}

TEST_F(MusicTest, DuelEscalationWithManyWaiting) {
  MatchOf(C::mode_duel, 4);
  // Ending 02.mp3 takes the first 0.0 and gives 01.mp3. Ending that draws 0.0 again, which is
  // rejected as a recent pick, and then 0.5, which gives 04.mp3.
  random.values = {0.0, 0.0, 0.5};  // rank 1: 01.mp3, then 01 again (avoided), 04.mp3
  G::PlayBGM("02.mp3", 0);
  EXPECT_EQ(PlaysOfCurrentTrack(), 2);
  EXPECT_EQ(Playing(), "01.mp3");
  EXPECT_EQ(G::bgm_rank, 1);
  EXPECT_EQ(G::last_bgm[1], "01.mp3");
  EXPECT_EQ(PlaysOfCurrentTrack(), 2);
  EXPECT_EQ(Playing(), "04.mp3");
  EXPECT_EQ(G::bgm_rank, 1);
}

TEST_F(MusicTest, DuelEscalationWithFewWaiting) {
  MatchOf(C::mode_tournament, 3);
  random.values = {0.9};
  G::PlayBGM("02.mp3", 0);
  // With three waiting the rank-0 track gives way after one play, against two plays with four
  // waiting in the duel above.
  EXPECT_EQ(PlaysOfCurrentTrack(), 1);
  EXPECT_EQ(Playing(), "07.mp3");
}

TEST_F(MusicTest, RankTwoTrackRepeatsForEver) {
  MatchOf(C::mode_vs, 0);
  G::PlayBGM("11.mp3", 2);
  for (int k = 1; k <= 6; ++k) {
    EndTrack();
    EXPECT_EQ(Playing(), "11.mp3");
    // bgm_looped counts restarts and not plays, so after six ends it is 6 while the device has
    // seen 7 starts.
    EXPECT_EQ(G::bgm_looped, k);
  }
  EXPECT_EQ(sound.plays.size(), 7u);
}

TEST_F(MusicTest, BattleEscalation) {
  MatchOf(C::mode_battle, 0);
  random.values = {0.4, 0.0};  // rank 1: 04.mp3, then 01.mp3
  G::PlayBGM("03.mp3", 0);
  // In this mode a rank-0 track lasts four plays and a rank-1 track three, though nobody is
  // waiting.
  EXPECT_EQ(PlaysOfCurrentTrack(), 4);
  EXPECT_EQ(Playing(), "04.mp3");
  EXPECT_EQ(PlaysOfCurrentTrack(), 3);
  EXPECT_EQ(Playing(), "01.mp3");
}

TEST_F(MusicTest, StoryModesAndNoWorldRepeatTheTrack) {
  G::PlayBGM("03.mp3", 0);
  // match_waiting is still empty here, which stands for no match world. The story match below has
  // a world and repeats its track all the same.
  EXPECT_GE(PlaysOfCurrentTrack(), 20);
  MatchOf(C::mode_story, 0);
  G::PlayBGM("05.mp3", 0);
  EXPECT_GE(PlaysOfCurrentTrack(), 20);
}

TEST_F(MusicTest, RestartKeepsALoweredVolume) {
  G::PlayBGM("03.mp3", 0);
  G::bgm_soundTransform->volume = 0.3;
  EndTrack();
  // A loop restart takes its volume from bgm_soundTransform, so a fade survives it. Only a new
  // PlayBGM call sets 0.8 again.
  EXPECT_DOUBLE_EQ(sound.plays.back().volume, 0.3);
}

TEST_F(MusicTest, EscalationThatPicksTheEndedTrackStartsItAgain) {
  MatchOf(C::mode_duel, 0);
  random.values = {0.0};
  G::PlayBGM("01.mp3", 0);  // a rank-1 track started at rank 0
  // The pick names the id that is already current, but its channel has ended, so it must be
  // started and not merely left running. bgm_looped at 0 tells this fresh start from a loop
  // restart, which would leave 1.
  EndTrack();
  EXPECT_EQ(sound.plays.size(), 2u);
  EXPECT_EQ(Playing(), "01.mp3");
  EXPECT_EQ(G::bgm_rank, 1);
  EXPECT_EQ(G::bgm_looped, 0);
  EXPECT_TRUE(G::bgm_soundChannel.has_value());
}

TEST_F(MusicTest, NewcomerRankRaisesTheMusic) {
  random.values = {0.0};
  G::PlayBGM("02.mp3", 0);
  // azrael has rank 2, yet the music climbs one step for each call: from 0 to 1, then to 2.
  G::SeeIfChangeBGM("azrael", "");
  EXPECT_EQ(G::bgm_rank, 1);
  EXPECT_EQ(Playing(), "01.mp3");
  G::SeeIfChangeBGM("azrael", "");
  EXPECT_EQ(G::bgm_rank, 2);
  EXPECT_EQ(Playing(), "11.mp3");
  // A weaker newcomer changes nothing while the track is fresh.
  const size_t plays = sound.plays.size();
  G::SeeIfChangeBGM("lucas", "");
  G::SeeIfChangeBGM("z_bandit01", "");
  EXPECT_EQ(sound.plays.size(), plays);
}

TEST_F(MusicTest, HeardEnoughTrackGivesWay) {
  sound.lengths[0] = 1000;
  random.values = {0.0};
  G::PlayBGM("02.mp3", 0);
  // The track must have looped and be past half of its 1000 ms. At 400 it stays; at 600 it gives
  // way and climbs to rank 1, although lucas has rank 0.
  G::bgm_looped = 1;
  sound.positions[*G::bgm_soundChannel] = 400;
  G::SeeIfChangeBGM("lucas", "");
  EXPECT_EQ(Playing(), "02.mp3");  // not yet past half
  sound.positions[*G::bgm_soundChannel] = 600;
  G::SeeIfChangeBGM("lucas", "");
  EXPECT_EQ(G::bgm_rank, 1);
  EXPECT_EQ(Playing(), "01.mp3");

  // From rank 1 a heard track goes to the newcomer's rank, even 0.
  G::bgm_looped = 2;
  random.values = {0.0, 0.1};  // 02.mp3 was the last rank-0 track, so 03.mp3
  G::SeeIfChangeBGM("lucas", "");
  EXPECT_EQ(G::bgm_rank, 0);
  EXPECT_EQ(Playing(), "03.mp3");
}

TEST_F(MusicTest, CharacterMusicRank) {
  // The second argument can change the result: livermore drops from 1 to 0 with a but not with d.
  // eason and eason0 differ here, although the line-up avatars treat them as one hero.
  const struct {
    const char* id;
    const char* app;
    int rank;
  } cases[] = {
      {"azrael", "", 2},   {"eason", "", 1},     {"iczzy", "", 1},         {"heater", "", 1},
      {"raye", "", 1},     {"livermore", "", 1}, {"livermore", "a", 0},    {"livermore", "d", 1},
      {"yaga", "", 0},     {"leo", "", 0},       {"eason0", "", 0},        {"lucas", "", 0},
      {"z_archer01", "", 0}, {"horse", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(G::GetCharBGMRank(c.id, c.app), c.rank) << c.id << " " << c.app;
}

TEST_F(MusicTest, RandomPicksAvoidTheLastTwo) {
  random.values = {0.0, 0.4};
  EXPECT_EQ(G::GetRandomBGMid(1), "01.mp3");
  EXPECT_EQ(G::GetRandomBGMid(1), "04.mp3");
  // 01.mp3 and 04.mp3 are both remembered, so 0.0 and 0.4 are rejected and 0.9 gives 07.mp3. The
  // empty list afterwards proves that all three draws were used.
  random.values = {0.0, 0.4, 0.9};
  EXPECT_EQ(G::GetRandomBGMid(1), "07.mp3");
  EXPECT_EQ(random.values.size(), 0u);

  // Rank 2 has one track and still shifts the memory: 07.mp3 is still
  // avoided, 04.mp3 no longer.
  EXPECT_EQ(G::GetRandomBGMid(2), "11.mp3");
  random.values = {0.9, 0.4};
  EXPECT_EQ(G::GetRandomBGMid(1), "04.mp3");
  EXPECT_TRUE(G::last_bgm[1].empty());  // picks start nothing
  EXPECT_TRUE(sound.plays.empty());
}

TEST_F(MusicTest, StuckGeneratorDoesNotHangThePick) {
  // Every draw now gives 01.mp3, which the memory rejects. The redraws must be limited, and the
  // repeat is accepted in the end.
  random.fallback = 0.0;
  G::GetRandomBGMid(1);
  EXPECT_EQ(G::GetRandomBGMid(1), "01.mp3");
}

TEST_F(MusicTest, PauseAndResumeAroundTheBackground) {
  G::PlayBGM("08.mp3");
  sound.positions[*G::bgm_soundChannel] = 1234;
  const ChannelId ch = *G::bgm_soundChannel;
  G::AllSoundOff();
  EXPECT_TRUE(G::bgm_paused);
  EXPECT_DOUBLE_EQ(G::bgm_pausePosition, 1234);
  EXPECT_FALSE(G::bgm_soundChannel.has_value());
  EXPECT_EQ(sound.stops.back(), ch);
  // Its end event, if the platform still sends one, starts nothing.
  sound.EndChannel(ch);
  G::PollSound();
  EXPECT_EQ(sound.plays.size(), 1u);

  G::AllSoundRecover();
  ASSERT_EQ(sound.plays.size(), 2u);
  EXPECT_EQ(Playing(), "08.mp3");
  EXPECT_DOUBLE_EQ(sound.plays[1].start_ms, 1234);
  EXPECT_FALSE(G::bgm_paused);
  // bgm_paused is already cleared, so a second resume finds nothing to do and does not start the
  // track twice.
  G::AllSoundRecover();
  EXPECT_EQ(sound.plays.size(), 2u);
}

TEST_F(MusicTest, NewTrackWhilePausedIsNotStartedTwiceOnResume) {
  G::PlayBGM("08.mp3");
  G::AllSoundOff();
  G::PlayBGM("09.mp3");
  G::AllSoundRecover();
  // One play for each track. A third would mean the resume had started something again, and a
  // second active channel that two tracks sound together.
  EXPECT_EQ(sound.plays.size(), 2u);
  EXPECT_EQ(sound.active.size(), 1u);
}

TEST_F(MusicTest, OffWhilePausedIsNotUndoneByTheResume) {
  G::PlayBGM("08.mp3");
  G::AllSoundOff();
  // Turning the music off also drops the paused state, which leaves the resume without a track.
  G::PlayBGM("off");
  EXPECT_FALSE(G::bgm_id.has_value());
  EXPECT_FALSE(G::bgm_paused);
  G::AllSoundRecover();
  EXPECT_EQ(sound.plays.size(), 1u);
  EXPECT_TRUE(sound.active.empty());
  // The same track asked for again starts anew instead of being taken for a
  // current one.
  G::PlayBGM("08.mp3");
  ASSERT_EQ(sound.plays.size(), 2u);
  EXPECT_DOUBLE_EQ(sound.plays[1].start_ms, 0);
}

TEST_F(MusicTest, SameTrackWhilePausedStaysPausedForTheResume) {
  G::PlayBGM("08.mp3");
  sound.positions[*G::bgm_soundChannel] = 700;
  G::AllSoundOff();
  G::PlayBGM("08.mp3", 1);
  EXPECT_TRUE(G::bgm_paused);
  EXPECT_EQ(G::bgm_rank, 1);
  G::AllSoundRecover();
  ASSERT_EQ(sound.plays.size(), 2u);
  // The request made during the pause changed the rank only; the saved position of 700 is kept for
  // the resume.
  EXPECT_DOUBLE_EQ(sound.plays[1].start_ms, 700);
}

TEST_F(MusicTest, NegativeRankStartsTheTrackWithoutTouchingTheMemory) {
  G::PlayBGM("02.mp3", -1);
  EXPECT_EQ(Playing(), "02.mp3");
  // Ranks 0 and 1 index this two-entry list, so a rank of -1 has no entry and must not write one.
  EXPECT_EQ(G::last_bgm, (std::vector<std::string>{"", ""}));
}

TEST_F(MusicTest, RefusedStartIsRetriedOnLaterFrames) {
  // Three refusals cover the PlayBGM call and the first two polls, so the third poll succeeds.
  // Only the first refusal is traced.
  sound.refuse_next = 3;
  G::PlayBGM("09.mp3");
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_EQ(traces.size(), 1u);
  EXPECT_EQ(G::bgm_id, "09.mp3");
  G::PollSound();
  G::PollSound();
  EXPECT_TRUE(sound.plays.empty());
  G::PollSound();
  ASSERT_EQ(sound.plays.size(), 1u);
  EXPECT_EQ(Playing(), "09.mp3");
  EXPECT_EQ(G::last_bgm[0], "09.mp3");
  EXPECT_EQ(traces.size(), 1u);
}

TEST_F(MusicTest, RefusedStartGivesUpAndCanBeAskedAgain) {
  sound.refuse_all = true;
  G::PlayBGM("09.mp3");
  // Polls past the retry limit, with five to spare, to show that giving up is traced once and not
  // on each later frame.
  for (int k = 0; k < G::bgm_retryMax + 5; ++k) G::PollSound();
  EXPECT_FALSE(G::bgm_id.has_value());
  EXPECT_EQ(traces.size(), 2u);  // refused, then given up
  sound.refuse_all = false;
  // Giving up cleared bgm_id, so this request counts as a new start and not as the track already
  // playing.
  G::PlayBGM("09.mp3");
  EXPECT_EQ(Playing(), "09.mp3");
}

TEST_F(MusicTest, StopOrPauseCancelsAPendingStart) {
  sound.refuse_next = 1;
  G::PlayBGM("09.mp3");
  G::StopBGM();
  for (int k = 0; k < 5; ++k) G::PollSound();
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_FALSE(G::bgm_id.has_value());

  sound.refuse_next = 1;
  G::PlayBGM("10.mp3");
  // A pause only holds the pending start back: polls do nothing until the resume, which then
  // starts the track. StopBGM above drops it for good.
  G::AllSoundOff();
  for (int k = 0; k < 5; ++k) G::PollSound();
  EXPECT_TRUE(sound.plays.empty());
  G::AllSoundRecover();
  EXPECT_EQ(Playing(), "10.mp3");
}

TEST_F(MusicTest, RefusedRestartAndResumeAreRetried) {
  G::PlayBGM("12.mp3");
  sound.refuse_next = 1;
  EndTrack();
  EXPECT_EQ(sound.plays.size(), 1u);
  G::PollSound();
  EXPECT_EQ(sound.plays.size(), 2u);
  // The refused restart still counts as one loop once it gets through.
  EXPECT_EQ(G::bgm_looped, 1);

  sound.positions[*G::bgm_soundChannel] = 500;
  G::AllSoundOff();
  sound.refuse_next = 1;
  G::AllSoundRecover();
  EXPECT_EQ(sound.plays.size(), 2u);
  G::PollSound();
  ASSERT_EQ(sound.plays.size(), 3u);
  // The retry has to remember where the resume was to begin, or the track would start from 0.
  EXPECT_DOUBLE_EQ(sound.plays[2].start_ms, 500);
}
