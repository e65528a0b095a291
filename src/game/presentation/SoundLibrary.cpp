/*
 * Synthesizes the game's sound effects and music in code, so no audio files are loaded here. Small
 * functions build sample buffers from tones, chords and noise, and a table ties them to a sound
 * type and a volume. The first request for the effects runs the table and turns the buffers into
 * named clips; the music is made on its own first request. Later calls return the same objects.
 */
#include "game/presentation/SoundLibrary.h"

#include "engine/audio/AudioSynth.h"

#include <initializer_list>

namespace game {

namespace {

using engine::Envelope;
using engine::NoiseDef;
using engine::SampleBuffer;
using engine::ToneDef;
using engine::Waveform;

// Notes, in Hz.
constexpr float G3 = 196.00f, A3 = 220.00f, B3 = 246.94f, F3 = 174.61f;
constexpr float C4 = 261.63f, D4 = 293.66f, E4 = 329.63f, G4 = 392.00f;
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, C6 = 1046.50f;
constexpr float G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.00f, E6 = 1318.51f;

// Notes one after another, `step` seconds apart, each a tone of `shape`.
SampleBuffer Arpeggio(std::initializer_list<float> notes, float step, ToneDef shape) {
  // The shape arrives by value, so changing its frequency per note leaves the caller's copy alone.
  // Notes overlap when they last longer than the step: 0.12 s notes at a 0.06 s step sound
  // together for half their length.
  SampleBuffer out;
  float at = 0.0f;
  for (float note : notes) {
    shape.Frequency = note;
    engine::MixInto(out, engine::SynthTone(shape), at);
    at += step;
  }
  return out;
}

// A very short upward glide, from 1000 to 1400 Hz in 0.06 s.
SampleBuffer Button() {
  return engine::SynthTone({.Frequency = 1000.0f,
                            .EndFrequency = 1400.0f,
                            .Seconds = 0.06f,
                            .Amplitude = 0.8f,
                            .Shape = {0.002f, 0.03f, 0.3f, 0.02f}});
}

// Two quick rising notes, the second starting 0.06 s in, so the whole lasts about 0.18 s.
SampleBuffer Collect() {
  return Arpeggio(
      {E6, B6}, 0.06f,
      {.Seconds = 0.12f, .Amplitude = 0.6f, .Wave = Waveform::Triangle, .Shape = {0.002f, 0.05f, 0.4f, 0.05f}});
}

SampleBuffer Drop() {
  SampleBuffer out = engine::SynthTone({.Frequency = 180.0f,
                                        .EndFrequency = 70.0f,
                                        .Seconds = 0.14f,
                                        .Amplitude = 0.9f,
                                        .Shape = {0.002f, 0.06f, 0.4f, 0.05f}});
  // A short burst of noise mixed in at time 0 gives the falling tone a sharper start; it is gone
  // after 0.04 s of the 0.14.
  engine::MixInto(
      out,
      engine::SynthNoise(
          {.Seconds = 0.04f, .Amplitude = 0.3f, .Shape = {0.001f, 0.02f, 0.3f, 0.015f}, .Smoothing = 0.8f, .Seed = 3}),
      0.0f);
  return out;
}

SampleBuffer Upgrade() {
  // Notes start at 0, 0.07, 0.14 and 0.21 s. At most three sound at once, so the low amplitude
  // keeps their sum within 0.75.
  return Arpeggio(
      {C5, E5, G5, C6}, 0.07f,
      {.Seconds = 0.16f, .Amplitude = 0.25f, .Wave = Waveform::Square, .Shape = {0.003f, 0.06f, 0.4f, 0.05f}});
}

SampleBuffer Unlock() {
  const float chord[] = {C5, E5, G5, C6};
  SampleBuffer out = engine::SynthChord(
      chord, {.Seconds = 0.7f, .Amplitude = 0.8f, .Wave = Waveform::Triangle, .Shape = {0.005f, 0.3f, 0.3f, 0.3f}});
  // The high C starts with the chord and ends 0.2 s before it, as a quiet shimmer on top.
  engine::MixInto(
      out,
      engine::SynthTone({.Frequency = C7, .Seconds = 0.5f, .Amplitude = 0.2f, .Shape = {0.002f, 0.2f, 0.2f, 0.2f}}),
      0.0f);
  return out;
}

SampleBuffer LevelUp() {
  SampleBuffer out = Arpeggio(
      {G4, C5, E5, G5}, 0.08f,
      {.Seconds = 0.15f, .Amplitude = 0.5f, .Wave = Waveform::Triangle, .Shape = {0.003f, 0.05f, 0.6f, 0.04f}});
  const float chord[] = {C5, E5, G5, C6};
  // Four notes at 0.08 s steps make 0.32, so the chord lands where a fifth note would. The last
  // note, begun at 0.24, still sounds for 0.07 s beneath it.
  engine::MixInto(
      out,
      engine::SynthChord(
          chord,
          {.Seconds = 0.6f, .Amplitude = 0.8f, .Wave = Waveform::Triangle, .Shape = {0.005f, 0.2f, 0.5f, 0.25f}}),
      0.32f);
  return out;
}

SampleBuffer Walk() {
  // The seed is fixed, so the footstep is the same noise on every run.
  return engine::SynthNoise(
      {.Seconds = 0.06f, .Amplitude = 0.8f, .Shape = {0.003f, 0.03f, 0.3f, 0.02f}, .Smoothing = 0.85f, .Seed = 7});
}

// An engine's low throb, about a second, repeating without a seam.
SampleBuffer Harvester() {
  // Holds full level from the first sample to the last; a fade at either end would be heard as a
  // dip at each repeat.
  const Envelope held{0.0f, 0.0f, 1.0f, 0.0f};
  SampleBuffer out =
      engine::SynthTone({.Frequency = 55.0f, .Seconds = 1.0f, .Amplitude = 0.5f, .Wave = Waveform::Saw, .Shape = held});
  engine::MixInto(out, engine::SynthTone({.Frequency = 110.0f, .Seconds = 1.0f, .Amplitude = 0.3f, .Shape = held}),
                  0.0f);
  engine::MixInto(
      out, engine::SynthNoise({.Seconds = 1.0f, .Amplitude = 0.3f, .Shape = held, .Smoothing = 0.95f, .Seed = 11}),
      0.0f);
  // These steps go in order: the throb changes the level, the ends are then joined, and the peak
  // is set last. The three layers' amplitudes add up to 1.1, so the mix could pass full scale
  // without the final step.
  engine::Modulate(out, 8.0f, 0.3f);
  engine::MakeSeamlessLoop(out, 0.05f);
  engine::Normalize(out, 0.8f);
  return out;
}

SampleBuffer Sell() {
  SampleBuffer out = engine::SynthNoise({.Seconds = 0.05f,
                                         .Amplitude = 0.5f,
                                         .Shape = {0.001f, 0.02f, 0.3f, 0.02f},
                                         .Smoothing = 0.5f,
                                         .HighPass = true,
                                         .Seed = 5});
  // No frequency is given because Arpeggio sets it for each note.
  const ToneDef bell{
      .Seconds = 0.25f, .Amplitude = 0.5f, .Wave = Waveform::Triangle, .Shape = {0.002f, 0.1f, 0.3f, 0.1f}};
  // The bell enters at 0.03 s, while the 0.05 s noise is still sounding; its second note follows
  // at 0.10 s and the sound ends near 0.35 s.
  engine::MixInto(out, Arpeggio({G6, C7}, 0.07f, bell), 0.03f);
  return out;
}

SampleBuffer QuestComplete() {
  SampleBuffer out =
      Arpeggio({C5, E5, G5}, 0.1f,
               {.Seconds = 0.2f, .Amplitude = 0.5f, .Wave = Waveform::Triangle, .Shape = {0.003f, 0.08f, 0.5f, 0.05f}});
  const float chord[] = {C5, E5, G5, C6};
  // The three notes start at 0, 0.1 and 0.2 s, so the chord falls on the next step at 0.3. It
  // repeats their pitches and adds the C above.
  engine::MixInto(
      out,
      engine::SynthChord(
          chord, {.Seconds = 0.8f, .Amplitude = 0.8f, .Wave = Waveform::Triangle, .Shape = {0.005f, 0.3f, 0.4f, 0.3f}}),
      0.3f);
  // Starts together with the chord but lasts 0.3 s against 0.8, so it colours just the chord's
  // opening.
  engine::MixInto(
      out,
      engine::SynthTone({.Frequency = C7, .Seconds = 0.3f, .Amplitude = 0.15f, .Shape = {0.002f, 0.1f, 0.3f, 0.1f}}),
      0.3f);
  return out;
}

// A machine's hum with four ticks a second, about a second, repeating without a seam.
SampleBuffer Machine() {
  // Level throughout, for the same reason as the harvester's: the clip has to loop.
  const Envelope held{0.0f, 0.0f, 1.0f, 0.0f};
  SampleBuffer out = engine::SynthTone(
      {.Frequency = 120.0f, .Seconds = 1.0f, .Amplitude = 0.15f, .Wave = Waveform::Square, .Shape = held});
  engine::MixInto(out, engine::SynthTone({.Frequency = 240.0f, .Seconds = 1.0f, .Amplitude = 0.15f, .Shape = held}),
                  0.0f);
  // Ticks fall at 0, 0.25, 0.5 and 0.75 s, so the gap across the loop's end matches the others
  // closely. Seeds 13 to 16 make the four differ slightly.
  for (int tick = 0; tick < 4; ++tick)
    engine::MixInto(out,
                    engine::SynthNoise({.Seconds = 0.015f,
                                        .Amplitude = 0.5f,
                                        .Shape = {0.001f, 0.005f, 0.4f, 0.005f},
                                        .Smoothing = 0.5f,
                                        .HighPass = true,
                                        .Seed = 13u + static_cast<uint32_t>(tick)}),
                    0.25f * static_cast<float>(tick));
  // Four swells a second keep pace with the four ticks. Normalizing comes last because both this
  // and the loop join can change the peak.
  engine::Modulate(out, 4.0f, 0.2f);
  engine::MakeSeamlessLoop(out, 0.03f);
  engine::Normalize(out, 0.7f);
  return out;
}

SampleBuffer Tree() {
  // One soft swell of noise; at 14 a second the modulation below fits about six flutters into its
  // 0.45 s.
  SampleBuffer out = engine::SynthNoise(
      {.Seconds = 0.45f, .Amplitude = 0.6f, .Shape = {0.08f, 0.15f, 0.5f, 0.2f}, .Smoothing = 0.6f, .Seed = 17});
  engine::Modulate(out, 14.0f, 0.5f); // leaves fluttering
  return out;
}

SampleBuffer Sickle() {
  SampleBuffer out = engine::SynthNoise({.Seconds = 0.18f,
                                         .Amplitude = 0.7f,
                                         .Shape = {0.01f, 0.05f, 0.5f, 0.1f},
                                         .Smoothing = 0.7f,
                                         .HighPass = true,
                                         .Seed = 19});
  // A faint tone falling from 2600 to 1800 Hz runs under the hiss and stops 0.03 s before it.
  engine::MixInto(out,
                  engine::SynthTone({.Frequency = 2600.0f,
                                     .EndFrequency = 1800.0f,
                                     .Seconds = 0.15f,
                                     .Amplitude = 0.15f,
                                     .Shape = {0.005f, 0.05f, 0.4f, 0.05f}}),
                  0.0f);
  return out;
}

// Holds a function pointer instead of samples, so the table can be a compile-time constant and
// synthesis waits until the list is first asked for.
struct SoundRecipe {
  SoundEnum Type;
  SampleBuffer (*Make)();
  float Volume;
};

// In SoundEnum order.
constexpr SoundRecipe Recipes[] = {
    {SoundEnum::Button, Button, 0.6f},   {SoundEnum::Collect, Collect, 0.7f},
    {SoundEnum::Drop, Drop, 0.7f},       {SoundEnum::Upgrade, Upgrade, 0.8f},
    {SoundEnum::Unlock, Unlock, 0.8f},   {SoundEnum::LevelUp, LevelUp, 0.9f},
    {SoundEnum::Walk, Walk, 0.3f},       {SoundEnum::Harvester, Harvester, 0.5f},
    {SoundEnum::Sell, Sell, 0.8f},       {SoundEnum::QuestComplete, QuestComplete, 0.9f},
    {SoundEnum::Machine, Machine, 0.4f}, {SoundEnum::Tree, Tree, 0.6f},
    {SoundEnum::Sickle, Sickle, 0.5f},
};
// Compares the number of entries and nothing else: a sound listed twice or out of order would
// still compile. A new sound needs its enum value, the count, a recipe and a name below.
static_assert(std::size(Recipes) == SoundEnumCount, "one recipe per sound");

} // namespace

std::string_view SoundEnumName(SoundEnum sound) {
  // There is no default case, so compilers that check enum switches can warn when a new sound has
  // no name.
  switch (sound) {
  case SoundEnum::Button:
    return "Button";
  case SoundEnum::Collect:
    return "Collect";
  case SoundEnum::Drop:
    return "Drop";
  case SoundEnum::Upgrade:
    return "Upgrade";
  case SoundEnum::Unlock:
    return "Unlock";
  case SoundEnum::LevelUp:
    return "LevelUp";
  case SoundEnum::Walk:
    return "Walk";
  case SoundEnum::Harvester:
    return "Harvester";
  case SoundEnum::Sell:
    return "Sell";
  case SoundEnum::QuestComplete:
    return "QuestComplete";
  case SoundEnum::Machine:
    return "Machine";
  case SoundEnum::Tree:
    return "Tree";
  case SoundEnum::Sickle:
    return "Sickle";
  }
  // Reached for a value outside the named ones, such as a number cast to the enum.
  return "Unknown";
}

// The list is built once, on the first call, which therefore bears the cost of synthesizing all
// the effects. The reference stays valid until the program's static objects are destroyed.
const std::vector<SoundData>& SoundLibrary::Sounds() {
  static const std::vector<SoundData> sounds = [] {
    std::vector<SoundData> list;
    // Table order becomes list order, and the clip takes its name from the sound's type.
    for (const SoundRecipe& recipe : Recipes)
      list.push_back({recipe.Type, engine::ClipFromSamples(std::string(SoundEnumName(recipe.Type)), recipe.Make()),
                      recipe.Volume});
    return list;
  }();
  return sounds;
}

// Callers share one clip. At 120 beats a minute a beat lasts 0.5 s, so a chord of four beats holds
// for 2 s.
const std::shared_ptr<const engine::AudioClip>& SoundLibrary::Music() {
  static const std::shared_ptr<const engine::AudioClip> music = [] {
    // Four bars at 120 beats a minute: eight seconds of C, A minor, F and G.
    const engine::MusicLoopDef def{.Bpm = 120.0f,
                                   .BeatsPerChord = 4,
                                   .Chords = {{C4, E4, G4}, {A3, C4, E4}, {F3, A3, C4}, {G3, B3, D4}},
                                   .Amplitude = 0.6f};
    return engine::ClipFromSamples("Music", engine::SynthMusicLoop(def));
  }();
  return music;
}

} // namespace game
