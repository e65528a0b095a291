/*
 * Builds sounds as float buffers in layers: an oscillator or noise source is shaped by an
 * envelope, notes are summed into a longer buffer by start time, and the result is scaled to a
 * wanted peak. Times become sample positions through one shared rounding function, so lengths and
 * offsets agree. Sums may pass full scale along the way; only the conversion to a clip clamps
 * them.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// Phase in [0, 1).
float Wave(Waveform wave, float phase) {
  switch (wave) {
  case Waveform::Sine:
    return std::sin(TwoPi * phase);
  case Waveform::Triangle:
    // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then back down.
    return 1.0f - 4.0f * std::abs(phase - 0.5f);
  case Waveform::Square:
    return phase < 0.5f ? 1.0f : -1.0f;
  case Waveform::Saw:
    return 2.0f * phase - 1.0f;
  }
  return 0.0f;
}

// xorshift32: the same seed gives the same noise on every machine.
float NextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Maps the 32-bit state onto -1..1; a state of 2147483648 gives 0.
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace

size_t SamplesFor(float seconds) {
  assert(seconds >= 0.0f && "a sound cannot last a negative time");
  // Rounds to the nearest sample, so a product just below a whole number does not lose one: 0.1 s
  // at 44100 Hz is 4410 samples.
  return static_cast<size_t>(std::lround(static_cast<double>(seconds) * AudioClip::SampleRate));
}

float EnvelopeLevel(const Envelope& shape, float t, float length) {
  if (t < 0.0f || t >= length) return 0.0f;
  float level = shape.Sustain;
  if (shape.Attack > 0.0f && t < shape.Attack) {
    level = t / shape.Attack;
  } else if (shape.Decay > 0.0f && t < shape.Attack + shape.Decay) {
    // Falls in a straight line from 1 to Sustain. With the default shape, t = 0.045 is halfway
    // through the decay and gives 0.8.
    level = 1.0f - (1.0f - shape.Sustain) * (t - shape.Attack) / shape.Decay;
  }
  const float left = length - t;
  // Release multiplies whatever level the note has reached, so a note too short for its attack or
  // decay still fades out. At level 0.6 with half of Release left, the result is 0.3.
  if (shape.Release > 0.0f && left < shape.Release) level *= left / shape.Release;
  return level;
}

SampleBuffer SynthTone(const ToneDef& tone) {
  assert(tone.Frequency > 0.0f && "a tone needs a frequency");
  const size_t count = SamplesFor(tone.Seconds);
  SampleBuffer out(count);
  const float endFrequency = tone.EndFrequency > 0.0f ? tone.EndFrequency : tone.Frequency;
  // Exponential glide, equal steps in pitch as the ear hears them: one ratio per sample.
  const double step =
      count > 1 ? std::pow(static_cast<double>(endFrequency) / tone.Frequency, 1.0 / static_cast<double>(count - 1))
                : 1.0;
  // Frequency and phase are carried from sample to sample in double, which keeps the rounding
  // error small over long tones.
  double frequency = tone.Frequency;
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / AudioClip::SampleRate;
    out[i] = tone.Amplitude * EnvelopeLevel(tone.Shape, t, tone.Seconds) * Wave(tone.Wave, static_cast<float>(phase));
    phase += frequency / AudioClip::SampleRate;
    // Wrapping keeps the phase in the range Wave expects. Because the phase is accumulated rather
    // than computed from t, a glide changes frequency without a jump in the waveform.
    phase -= std::floor(phase);
    // From 440 to 880 Hz over three samples the ratio is about 1.414, giving 440, 622 and 880.
    frequency *= step;
  }
  return out;
}

SampleBuffer SynthNoise(const NoiseDef& noise) {
  const size_t count = SamplesFor(noise.Seconds);
  SampleBuffer out(count);
  // A zero state would stay zero through every xorshift step, so seed 0 is replaced and sounds the
  // same as seed 1.
  uint32_t state = noise.Seed != 0 ? noise.Seed : 1u;
  // Kept below 1, since at 1 the smoothed value would never leave its starting 0.
  const float keep = std::clamp(noise.Smoothing, 0.0f, 0.999f);
  float smooth = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float white = NextNoise(state);
    // Moves part of the way towards the new noise value: a quarter of the distance when keep is
    // 0.75. At 0 it follows the noise exactly, which leaves nothing for HighPass.
    smooth += (1.0f - keep) * (white - smooth);
    out[i] = noise.HighPass ? white - smooth : smooth;
  }
  // Filtering changes the level: bring the raw noise back to full scale before shaping it.
  Normalize(out, 1.0f);
  for (size_t i = 0; i < count; ++i)
    out[i] *=
        noise.Amplitude * EnvelopeLevel(noise.Shape, static_cast<float>(i) / AudioClip::SampleRate, noise.Seconds);
  return out;
}

SampleBuffer SynthChord(std::span<const float> frequencies, const ToneDef& shape) {
  SampleBuffer out(SamplesFor(shape.Seconds), 0.0f);
  if (frequencies.empty()) return out;
  ToneDef note = shape;
  // Even when all peaks coincide the sum stays within the chord's amplitude: three notes at 0.6
  // get 0.2 each.
  note.Amplitude = shape.Amplitude / static_cast<float>(frequencies.size());
  for (float frequency : frequencies) {
    note.Frequency = frequency;
    // A shared end frequency would make every note glide to the same pitch, so glides are switched
    // off.
    note.EndFrequency = 0.0f;
    MixInto(out, SynthTone(note), 0.0f);
  }
  return out;
}

SampleBuffer SynthMusicLoop(const MusicLoopDef& music) {
  assert(music.Bpm > 0.0f && music.BeatsPerChord > 0 && "a music loop needs a tempo and a bar length");
  const float beat = 60.0f / music.Bpm;
  const float chordSeconds = beat * static_cast<float>(music.BeatsPerChord);
  SampleBuffer out(SamplesFor(chordSeconds * static_cast<float>(music.Chords.size())), 0.0f);
  if (music.Chords.empty()) return out;

  ToneDef pad{
      .Seconds = chordSeconds, .Amplitude = 0.35f, .Wave = Waveform::Triangle, .Shape = {0.08f, 0.4f, 0.7f, 0.2f}};
  ToneDef bass{
      .Seconds = beat * 0.9f, .Amplitude = 0.35f, .Wave = Waveform::Sine, .Shape = {0.005f, 0.2f, 0.5f, 0.05f}};
  ToneDef pluck{
      .Seconds = beat * 0.45f, .Amplitude = 0.18f, .Wave = Waveform::Triangle, .Shape = {0.003f, 0.12f, 0.2f, 0.04f}};

  for (size_t c = 0; c < music.Chords.size(); ++c) {
    const std::vector<float>& chord = music.Chords[c];
    // An empty chord leaves a silent bar; later chords keep their place because start comes from
    // the index.
    if (chord.empty()) continue;
    const float start = chordSeconds * static_cast<float>(c);
    MixInto(out, SynthChord(chord, pad), start);
    bass.Frequency = chord.front() * 0.5f;
    for (int b = 0; b < music.BeatsPerChord; ++b) MixInto(out, SynthTone(bass), start + beat * static_cast<float>(b));
    // Up the chord an octave higher and back down, one note per eighth.
    const int eighths = music.BeatsPerChord * 2;
    const int span = static_cast<int>(chord.size());
    for (int e = 0; e < eighths; ++e) {
      // The top and bottom notes are not repeated at the turns: four notes give a cycle of 6 and
      // the indices 0, 1, 2, 3, 2, 1. A single note uses a cycle of 1, which avoids a modulo by
      // zero.
      const int cycle = span > 1 ? 2 * (span - 1) : 1;
      const int step = e % cycle;
      const int index = step < span ? step : cycle - step;
      pluck.Frequency = chord[static_cast<size_t>(index)] * 2.0f;
      MixInto(out, SynthTone(pluck), start + beat * 0.5f * static_cast<float>(e));
    }
  }
  // Notes that would ring past the end are cut by MixInto's bounds; the loop stays its length.
  out.resize(SamplesFor(chordSeconds * static_cast<float>(music.Chords.size())));
  // Pad, bass and arpeggio overlap, so the peak is set on their finished sum.
  Normalize(out, music.Amplitude);
  return out;
}

void MixInto(SampleBuffer& target, std::span<const float> source, float atSeconds, float gain) {
  const size_t offset = SamplesFor(atSeconds);
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

void Modulate(SampleBuffer& samples, float rateHz, float depth) {
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / AudioClip::SampleRate;
    // The factor starts at 1 and dips to 1 - depth half a period later: at 2 Hz and depth 0.5 it
    // is 0.5 after 0.25 s.
    samples[i] *= 1.0f - depth * (0.5f - 0.5f * std::cos(TwoPi * rateHz * t));
  }
}

void Normalize(SampleBuffer& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

void MakeSeamlessLoop(SampleBuffer& samples, float seconds) {
  // At most half the buffer, so the faded start and the removed tail never overlap.
  const size_t fade = std::min(SamplesFor(seconds), samples.size() / 2);
  if (fade == 0) return;
  const size_t kept = samples.size() - fade;
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // The first sample becomes the one that followed the new last sample, which makes the wrap
    // continuous. With 10 samples and a fade of 4, the result ends on old sample 5 and starts on
    // old sample 6.
    samples[i] = samples[i] * w + samples[kept + i] * (1.0f - w);
  }
  samples.resize(kept);
}

std::shared_ptr<const AudioClip> ClipFromSamples(std::string name, std::span<const float> samples) {
  // Scaling by 32767 keeps both extremes within 16 bits: 1 becomes 32767 and -1 becomes -32767.
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

} // namespace engine
