/*
 * Exercises the audio device that makes no sound but keeps voices, a clock and a record of starts.
 * Tests play silent clips of a chosen length, step the clock in frames of 1/60 s, and then read
 * back which voices still run, what a listener would hear and what the record holds. Time passes
 * only through Update, so results do not depend on the speed of the machine.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace {

// The samples are all zero; only their number matters, since it sets the clip's length. Half a
// second gives SampleRate / 2 samples.
std::shared_ptr<const engine::AudioClip> Clip(std::string name, double seconds) {
  return std::make_shared<const engine::AudioClip>(
      std::move(name), std::vector<int16_t>(static_cast<size_t>(seconds * engine::AudioClip::SampleRate)));
}

class SilentAudioTest : public ::testing::Test {
protected:
  // Steps the device's clock the way frames do.
  void Run(double seconds) {
    constexpr double frame = 1.0 / 60.0;
    // The small margin absorbs rounding in the summed t, which could otherwise add a frame.
    // Run(0.5) makes 30 updates.
    for (double t = 0.0; t + 1e-9 < seconds; t += frame) audio.Update(frame);
  }

  engine::SilentAudio audio;
  engine::AudioListener ears;
};

TEST_F(SilentAudioTest, RecordsEveryStartWithItsVolumePitchAndLoop) {
  audio.AddListener(ears);
  audio.Play(Clip("Click", 0.1), 0.4f, 1.5f, false);
  audio.Play(Clip("Hum", 1.0), 0.2f, 1.0f, true);
  const auto played = audio.Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].ClipName(), "Click");
  EXPECT_FLOAT_EQ(played[0].Volume, 0.4f);
  EXPECT_FLOAT_EQ(played[0].Heard, 0.4f);
  EXPECT_FLOAT_EQ(played[0].Pitch, 1.5f);
  EXPECT_FALSE(played[0].Loop);
  EXPECT_EQ(played[1].ClipName(), "Hum");
  EXPECT_TRUE(played[1].Loop);
  EXPECT_EQ(audio.PlayedCount("Hum"), 1u);
}

TEST_F(SilentAudioTest, AOneShotEndsAfterItsLengthOverItsPitchAndALoopNever) {
  struct Case {
    float pitch;
    double endsAfter;
  } cases[] = {{1.0f, 0.5}, {2.0f, 0.25}, {0.5f, 1.0}};
  for (const auto& c : cases) {
    // A clip of 0.5 s at pitch 2 lasts 0.5 / 2 = 0.25 s, or 15 frames. The first run stops after
    // 13 frames with the shot still playing, and the next two frames end it.
    const auto shot = audio.Play(Clip("Shot", 0.5), 1.0f, c.pitch, false);
    const auto loop = audio.Play(Clip("Loop", 0.5), 1.0f, c.pitch, true);
    Run(c.endsAfter - 2.0 / 60.0);
    EXPECT_TRUE(audio.IsPlaying(shot)) << c.pitch;
    Run(2.0 / 60.0);
    EXPECT_FALSE(audio.IsPlaying(shot)) << c.pitch;
    // Three seconds is several passes of the loop at each pitch: 6 at pitch 1, 12 at pitch 2 and 3
    // at pitch 0.5.
    Run(3.0);
    EXPECT_TRUE(audio.IsPlaying(loop)) << c.pitch;
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
  }
}

TEST_F(SilentAudioTest, NothingIsHeardWithoutAListenerThoughVoicesPlayOn) {
  const auto voice = audio.Play(Clip("Music", 5.0), 0.07f, 1.0f, true);
  // The record holds what was audible at the start, while HeardVolume answers for the present and
  // so follows listeners that come and go.
  EXPECT_FLOAT_EQ(audio.LastPlayed()->Heard, 0.0f);
  EXPECT_FLOAT_EQ(audio.HeardVolume(voice), 0.0f);

  audio.AddListener(ears);
  EXPECT_EQ(audio.ActiveListener(), &ears);
  EXPECT_FLOAT_EQ(audio.HeardVolume(voice), 0.07f);
  audio.RemoveListener(ears);
  EXPECT_FLOAT_EQ(audio.HeardVolume(voice), 0.0f);
  EXPECT_TRUE(audio.IsPlaying(voice));
}

TEST_F(SilentAudioTest, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
  std::vector<engine::VoiceHandle> voices;
  // Even indexes loop and odd ones are one-shots, which fills every voice with a mix of both.
  for (int i = 0; i < engine::AudioDevice::MaxVoices; ++i)
    voices.push_back(audio.Play(Clip("Shot", 1.0), 1.0f, 1.0f, i % 2 == 0));
  // Voice 0 is a loop, so the oldest one-shot is voice 1.
  const auto extra = audio.Play(Clip("Extra", 1.0), 1.0f, 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(extra));
  EXPECT_TRUE(audio.IsPlaying(voices[0]));
  EXPECT_FALSE(audio.IsPlaying(voices[1]));
  // The count stays at the limit because the extra clip took over a voice instead of adding one.
  EXPECT_EQ(audio.PlayingCount(), engine::AudioDevice::MaxVoices);
  // The old handle names a voice that is gone: it cannot stop the one now in its slot.
  audio.Stop(voices[1]);
  EXPECT_TRUE(audio.IsPlaying(extra));
}

TEST_F(SilentAudioTest, WhenEveryVoiceHoldsALoopNothingMorePlays) {
  for (int i = 0; i < engine::AudioDevice::MaxVoices; ++i) audio.Play(Clip("Loop", 1.0), 1.0f, 1.0f, true);
  // Capture begins after the loops have started, so the line found below comes from the refused
  // clip.
  engine::LogCapture log;
  const auto extra = audio.Play(Clip("Extra", 1.0), 1.0f, 1.0f, false);
  // A refused start returns an invalid handle, which IsPlaying accepts and answers with false.
  EXPECT_FALSE(extra.Valid());
  EXPECT_FALSE(audio.IsPlaying(extra));
  EXPECT_TRUE(log.Contains("'Extra' does not play"));
}

TEST_F(SilentAudioTest, TheRecordKeepsTheLatestStartsAndCountsThemAll) {
  const auto clip = Clip("Tick", 0.01);
  // With 44 starts more than fit, starts 0 to 43 drop out. Each volume is its start's index, so
  // the oldest one kept reads 44 and the newest total - 1.
  const size_t total = engine::SilentAudio::RecordCapacity + 44;
  for (size_t i = 0; i < total; ++i) {
    audio.Play(clip, static_cast<float>(i), 1.0f, false);
    // One second outlasts the 0.01 s clip, so voices are free again before the next start.
    audio.Update(1.0);
  }
  EXPECT_EQ(audio.PlayedCount(), total);
  const auto played = audio.Played();
  ASSERT_EQ(played.size(), engine::SilentAudio::RecordCapacity);
  EXPECT_FLOAT_EQ(played.front().Volume, 44.0f);
  EXPECT_FLOAT_EQ(played.back().Volume, static_cast<float>(total - 1));

  audio.ClearRecord();
  EXPECT_EQ(audio.PlayedCount(), 0u);
  EXPECT_TRUE(audio.Played().empty());
  EXPECT_EQ(audio.LastPlayed(), nullptr);
}

} // namespace
