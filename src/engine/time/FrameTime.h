#pragma once
// The clocks of the main loop. Game time is scaled by TimeScale; real time is not.
#include <cstdint>

namespace engine {

// Frame times are sums of 1/60 s and waits are often single-precision seconds (0.2f is
// 0.2000000030): a wait of 0.5 s is due after exactly 30 frames, not 31.
inline constexpr double TimeEpsilon = 1e-6;

struct FrameTime {
  double DeltaTime = 0.0;          // seconds of game time this frame
  double UnscaledDeltaTime = 0.0;  // seconds of real time this frame
  double Time = 0.0;               // game seconds since start
  double UnscaledTime = 0.0;       // real seconds since start, unaffected by the time scale
  double TimeScale = 1.0;
  double FixedDeltaTime = 0.02;    // game seconds per physics step
  int TargetFrameRate = -1;        // frames per second the window runner paces to; -1 as fast as it can
  uint64_t FrameCount = 0;
  // Longest span of game time one frame may catch up with in physics steps.
  double MaximumDeltaTime = 1.0 / 3.0;
};

} // namespace engine
