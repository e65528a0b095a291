#pragma once
// A sound held in memory: mono 16-bit PCM at 44.1 kHz. Clips are made by code (see AudioSynth.h)
// and are immutable once made, so one clip may be shared by any number of sources and voices.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  static constexpr int SampleRate = 44100;

  AudioClip(std::string name, std::vector<int16_t> samples);

  const std::string& Name() const { return _name; }
  std::span<const int16_t> Samples() const { return _samples; }
  size_t SampleCount() const { return _samples.size(); }
  // Seconds of sound at pitch 1.
  double Length() const { return static_cast<double>(_samples.size()) / SampleRate; }

private:
  std::string _name;
  std::vector<int16_t> _samples;
};

} // namespace engine
