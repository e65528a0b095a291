#include "game/core/PlayTimeTracker.h"

#include <cmath>

namespace game {

float& PlayTimeTracker::SessionPlaytime() {
  static float seconds = 0.0f;
  static uint64_t epoch = 0;
  if (epoch != engine::Engine::Epoch()) {
    epoch = engine::Engine::Epoch();
    seconds = 0.0f;
  }
  return seconds;
}

int PlayTimeTracker::TotalPlaytime() {
  return static_cast<int>(std::floor(Store().GetFloat("TotalPlaytime", 0.0f) + SessionPlaytime()));
}

void PlayTimeTracker::SavePlaytime() {
  Store().SetFloat("TotalPlaytime", Store().GetFloat("TotalPlaytime", 0.0f) + SessionPlaytime());
  SessionPlaytime() = 0.0f;
  Store().Flush();
}

void PlayTimeTracker::Update() { SessionPlaytime() += static_cast<float>(engine::Engine::Current().Time().DeltaTime); }

void PlayTimeTracker::OnApplicationPause(bool paused) {
  if (paused) SavePlaytime();
}

void PlayTimeTracker::OnApplicationQuit() { SavePlaytime(); }

} // namespace game
