#include "engine/audio/AudioSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::SampleBuffer;
using engine::Waveform;

float Peak(const SampleBuffer& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// Counts the neighbouring pairs within [from, to) whose signs differ, with zero taken as positive.
// The end must not exceed the buffer's size. A steady tone gives two changes a cycle.
int SignChanges(const SampleBuffer& s, size_t from, size_t to) {
  int changes = 0;
  for (size_t i = from + 1; i < to; ++i) changes += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
  return changes;
}

// The largest difference between neighbouring samples, which tells how far a smooth wave moves in
// one step. A buffer with fewer than two samples gives 0.
float LargestStep(const SampleBuffer& s) {
  float step = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// No rise, no fall, full level and no release, so the tone has its whole amplitude from the first
// sample to the last.
const engine::Envelope Held{0.0f, 0.0f, 1.0f, 0.0f};

TEST(AudioSynth, EveryWaveformSoundsAtItsFrequencyAndPeak) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    const SampleBuffer tone =
        engine::SynthTone({.Frequency = 440.0f, .Seconds = 0.5f, .Amplitude = 0.5f, .Wave = wave, .Shape = Held});
    ASSERT_EQ(tone.size(), 22050u);
    // Each waveform crosses zero twice a cycle: 220 cycles in half a second.
    EXPECT_NEAR(SignChanges(tone, 0, tone.size()), 440, 2) << static_cast<int>(wave);
    EXPECT_NEAR(Peak(tone), 0.5f, 0.01f) << static_cast<int>(wave);
  }
}

TEST(AudioSynth, AGlideRisesFromItsStartToItsEndFrequency) {
  const SampleBuffer tone = engine::SynthTone(
      {.Frequency = 200.0f, .EndFrequency = 800.0f, .Seconds = 1.0f, .Amplitude = 0.5f, .Shape = Held});
  const size_t tenth = tone.size() / 10;
  // An even glide in pitch: about 214 Hz over the first tenth of a second and 747 Hz over the last.
  EXPECT_NEAR(SignChanges(tone, 0, tenth), 43, 3);
  // This end tells the two kinds of glide apart. One rising by equal hertz would average 770 Hz
  // here and change sign 154 times, outside 149 ± 4.
  EXPECT_NEAR(SignChanges(tone, tone.size() - tenth, tone.size()), 149, 4);
}

TEST(AudioSynth, TheEnvelopeRisesFallsHoldsAndEndsSilent) {
  // Rise for 0.1 s, fall for 0.2 s, hold at 0.5, release over 0.1 s. In a one-second note, 0.2 s
  // is halfway down from 1 to 0.5, giving 0.75, and 0.95 s is halfway through the release, giving
  // 0.25. Times before the start are silent.
  const engine::Envelope shape{0.1f, 0.2f, 0.5f, 0.1f};
  struct Case {
    float t;
    float level;
  } cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f},  {0.1f, 1.0f}, {0.2f, 0.75f}, {0.3f, 0.5f},
               {0.6f, 0.5f}, {0.95f, 0.25f}, {1.0f, 0.0f}, {-0.1f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(engine::EnvelopeLevel(shape, c.t, 1.0f), c.level, 1e-4f) << c.t;

  // So a note starts and stops without a click.
  const SampleBuffer tone = engine::SynthTone({.Frequency = 300.0f, .Seconds = 0.3f, .Amplitude = 1.0f, .Shape = {}});
  EXPECT_NEAR(tone.front(), 0.0f, 1e-3f);
  // A wider tolerance than at the front: the last sample falls just before the note's end, where
  // the release has not quite reached zero.
  EXPECT_NEAR(tone.back(), 0.0f, 0.01f);
}

TEST(AudioSynth, NoiseIsTheSameForTheSameSeedAndFillsItsAmplitude) {
  const engine::NoiseDef def{.Seconds = 0.2f, .Amplitude = 0.7f, .Shape = Held, .Smoothing = 0.8f, .Seed = 42};
  const SampleBuffer first = engine::SynthNoise(def);
  // Exact equality, since the same definition must give the same samples each time.
  EXPECT_EQ(first, engine::SynthNoise(def));
  engine::NoiseDef other = def;
  other.Seed = 43;
  EXPECT_NE(first, engine::SynthNoise(other));
  EXPECT_NEAR(Peak(first), 0.7f, 1e-4f);

  // Smoothing keeps the rumble; the high pass keeps the hiss, which changes sign far more often.
  engine::NoiseDef hiss = def;
  // Only this flag differs from the first buffer. The seed and smoothing are the same, so the
  // change in sign count comes from the filter.
  hiss.HighPass = true;
  const SampleBuffer high = engine::SynthNoise(hiss);
  EXPECT_GT(SignChanges(high, 0, high.size()), 2 * SignChanges(first, 0, first.size()));
}

TEST(AudioSynth, AChordSharesItsPeakAmongItsNotes) {
  const float notes[] = {261.63f, 329.63f, 392.0f};
  const SampleBuffer chord = engine::SynthChord(notes, {.Seconds = 0.5f, .Amplitude = 0.9f, .Shape = Held});
  EXPECT_EQ(chord.size(), engine::SamplesFor(0.5f));
  // Three notes at the full 0.9 could add up to 2.7, so they have to share the amplitude. The
  // lower bound below keeps the chord from being made too quiet.
  EXPECT_LE(Peak(chord), 0.9f + 1e-4f);
  EXPECT_GT(Peak(chord), 0.6f);
}

TEST(AudioSynth, MixingGrowsTheTargetAndAddsAtTheOffset) {
  SampleBuffer target(10, 0.5f);
  const SampleBuffer add(10, 0.25f);
  // The offset is 5 samples and the gain 2. The target grows to 5 + 10 = 15 samples; sample 5
  // becomes 0.5 + 2 × 0.25 = 1, and sample 14, past the old end, holds only the added 0.5.
  engine::MixInto(target, add, 5.0f / engine::AudioClip::SampleRate, 2.0f);
  ASSERT_EQ(target.size(), 15u);
  EXPECT_FLOAT_EQ(target[4], 0.5f);
  EXPECT_FLOAT_EQ(target[5], 1.0f);
  EXPECT_FLOAT_EQ(target[14], 0.5f);
}

TEST(AudioSynth, ASeamlessLoopRunsOnFromItsEndIntoItsStart) {
  // 50.25 cycles: played as a loop as it stands, the end jumps to the start.
  SampleBuffer tone = engine::SynthTone({.Frequency = 50.25f, .Seconds = 1.0f, .Amplitude = 0.8f, .Shape = Held});
  const float smooth = LargestStep(tone);
  // Makes sure the untreated tone really has a jump at the seam; without one, the check after the
  // call would prove nothing.
  ASSERT_GT(std::abs(tone.back() - tone.front()), 10.0f * smooth);

  engine::MakeSeamlessLoop(tone, 0.05f);
  // The 0.05 s of overlap is taken out of the length, so one second becomes 0.95 s.
  EXPECT_EQ(tone.size(), engine::SamplesFor(0.95f));
  EXPECT_LE(std::abs(tone.back() - tone.front()), 2.0f * smooth);
}

TEST(AudioSynth, AMusicLoopLastsItsBarsAndRepeatsCleanly) {
  const engine::MusicLoopDef def{.Bpm = 120.0f,
                                 .BeatsPerChord = 4,
                                 .Chords = {{261.63f, 329.63f, 392.0f}, {220.0f, 261.63f, 329.63f}},
                                 .Amplitude = 0.6f};
  const SampleBuffer music = engine::SynthMusicLoop(def);
  // Two chords of four beats at 120 beats a minute: 8 × 0.5 s = 4 s.
  EXPECT_EQ(music.size(), engine::SamplesFor(4.0f));
  EXPECT_NEAR(Peak(music), 0.6f, 1e-4f);
  EXPECT_NEAR(music.front(), 0.0f, 1e-3f);
  EXPECT_NEAR(music.back(), 0.0f, 0.01f);
}

TEST(AudioSynth, AClipHoldsTheSamplesClampedToSixteenBits) {
  const float samples[] = {-2.0f, -1.0f, 0.0f, 0.5f, 1.0f, 2.0f};
  const auto clip = engine::ClipFromSamples("Test", samples);
  EXPECT_EQ(clip->Name(), "Test");
  // Samples are clamped to -1 to 1 and scaled by 32767, so -2 gives -32767 and not -32768. The 0.5
  // becomes 16383.5 and rounds to 16384.
  const int16_t expected[] = {-32767, -32767, 0, 16384, 32767, 32767};
  ASSERT_EQ(clip->SampleCount(), 6u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(clip->Samples()[i], expected[i]) << i;
  EXPECT_DOUBLE_EQ(clip->Length(), 6.0 / 44100.0);
}

} // namespace
