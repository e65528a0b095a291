#pragma once
// The game's one random source, seeded by the host: headless runs use a fixed seed so the same
// inputs give the same game; a window run may seed from the time.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  explicit Random(uint64_t seed) : _generator(static_cast<std::mt19937::result_type>(seed)) {}

  // A whole number in [min, max]; min <= max.
  int Range(int min, int max);

private:
  std::mt19937 _generator;
};

} // namespace engine
