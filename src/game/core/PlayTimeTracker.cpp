/*
 * Gathers each frame's seconds in a per-engine session counter and moves them into the stored
 * total on pause and quit. TotalPlaytime adds both parts, so its answer covers time not yet saved.
 */
#include "game/core/PlayTimeTracker.h"

#include "engine/scene/EngineLocals.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameTime.h"

#include <cmath>
#include <cstdint>

namespace game {

float& PlayTimeTracker::SessionPlaytime(const engine::Services& services) {
  return services.Locals().Get<Session>().Seconds;
}

int PlayTimeTracker::TotalPlaytime(const engine::Services& services) {
  // The bound below is 2 to the power 31, the first float too large for an int; anything smaller
  // casts without overflow.
  const float total = std::floor(TotalPlaytimeState.Get(services) + SessionPlaytime(services));
  // A total past the integer range (a stored float near its maximum) holds at the top.
  return total >= 2147483648.0f ? INT32_MAX : static_cast<int>(total);
}

void PlayTimeTracker::SavePlaytime(const engine::Services& services) {
  TotalPlaytimeState.Set(services, TotalPlaytimeState.Get(services) + SessionPlaytime(services));
  // Cleared once added, so a quit right after a pause does not count the same seconds twice.
  SessionPlaytime(services) = 0.0f;
  services.Store().Flush();
}

void PlayTimeTracker::Update() { SessionPlaytime(Services()) += static_cast<float>(Services().Time().DeltaTime); }

void PlayTimeTracker::OnApplicationPause(bool paused) {
  if (paused) SavePlaytime(Services());
}

void PlayTimeTracker::OnApplicationQuit() { SavePlaytime(Services()); }

} // namespace game
