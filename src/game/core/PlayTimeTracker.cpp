#include "game/core/PlayTimeTracker.h"

#include "engine/scene/EngineLocals.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/FrameTime.h"

#include <cmath>

namespace game {

float& PlayTimeTracker::SessionPlaytime(const engine::Services& services) {
  return services.Locals().Get<Session>().Seconds;
}

int PlayTimeTracker::TotalPlaytime(const engine::Services& services) {
  return static_cast<int>(std::floor(services.Store().GetFloat("TotalPlaytime", 0.0f) + SessionPlaytime(services)));
}

void PlayTimeTracker::SavePlaytime(const engine::Services& services) {
  engine::KeyValueStore& store = services.Store();
  store.SetFloat("TotalPlaytime", store.GetFloat("TotalPlaytime", 0.0f) + SessionPlaytime(services));
  SessionPlaytime(services) = 0.0f;
  store.Flush();
}

void PlayTimeTracker::Update() { SessionPlaytime(Services()) += static_cast<float>(Services().Time().DeltaTime); }

void PlayTimeTracker::OnApplicationPause(bool paused) {
  if (paused) SavePlaytime(Services());
}

void PlayTimeTracker::OnApplicationQuit() { SavePlaytime(Services()); }

} // namespace game
