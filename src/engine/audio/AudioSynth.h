#pragma once
// Small synthesis helpers for making clips in code: tones with envelopes, noise bursts, chords,
// mixing, seamless loops and a short music loop. Buffers hold mono floats in [-1, 1] at
// AudioClip::SampleRate; ClipFromSamples turns one into a clip. Everything is deterministic: the
// same definition always gives the same samples.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

using SampleBuffer = std::vector<float>;

enum class Waveform { Sine, Triangle, Square, Saw };

// Level over a note of a given length, in seconds: rises to 1 over Attack, falls to Sustain (0..1)
// over Decay, holds, and fades to silence over the last Release seconds, so a note never clicks.
struct Envelope {
  float Attack = 0.005f;
  float Decay = 0.08f;
  float Sustain = 0.6f;
  float Release = 0.05f;
};

struct ToneDef {
  float Frequency = 440.0f;  // Hz
  float EndFrequency = 0.0f; // Hz reached at the end, for a glide; 0 keeps Frequency
  float Seconds = 0.2f;
  float Amplitude = 0.5f; // peak, 0..1
  Waveform Wave = Waveform::Sine;
  Envelope Shape;
};

struct NoiseDef {
  float Seconds = 0.1f;
  float Amplitude = 0.5f; // peak, 0..1
  Envelope Shape;
  // One-pole smoothing, 0..1: 0 leaves white noise, near 1 keeps only a rumble.
  float Smoothing = 0.0f;
  // Keep what the smoothing takes away (a hiss) instead of what it keeps; needs some Smoothing.
  bool HighPass = false;
  uint32_t Seed = 1;
};

// A loop of chords: a soft pad, a bass note on every beat and an arpeggio in eighth notes.
struct MusicLoopDef {
  float Bpm = 112.0f;
  int BeatsPerChord = 4;
  // Each chord's notes in Hz, lowest first; the lowest an octave down is the bass.
  std::vector<std::vector<float>> Chords;
  float Amplitude = 0.6f; // peak of the whole loop
};

size_t SamplesFor(float seconds);
float EnvelopeLevel(const Envelope& shape, float t, float length);

SampleBuffer SynthTone(const ToneDef& tone);
SampleBuffer SynthNoise(const NoiseDef& noise);
// Several tones of one shape sounding together; `shape.Amplitude` is the chord's peak, shared out.
SampleBuffer SynthChord(std::span<const float> frequencies, const ToneDef& shape);
// Length: Chords.size() × BeatsPerChord beats. Every note ends inside the loop, so it repeats cleanly.
SampleBuffer SynthMusicLoop(const MusicLoopDef& music);

// Adds source × gain into target from atSeconds on, growing target as needed.
void MixInto(SampleBuffer& target, std::span<const float> source, float atSeconds, float gain = 1.0f);
// Multiplies by 1 − depth × (0.5 − 0.5 cos(2π rate t)): a throb of `rate` Hz.
void Modulate(SampleBuffer& samples, float rateHz, float depth);
// Scales so the loudest sample reaches `peak`; silence stays silence.
void Normalize(SampleBuffer& samples, float peak);
// Blends the last `seconds` into the start and drops them, so the end runs on into the start
// without a click. The buffer gets that much shorter.
void MakeSeamlessLoop(SampleBuffer& samples, float seconds);

// Clamps to [-1, 1] and converts to 16 bits.
std::shared_ptr<const AudioClip> ClipFromSamples(std::string name, std::span<const float> samples);

} // namespace engine
