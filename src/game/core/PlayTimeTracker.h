#pragma once
// Play time: seconds of game time played since the engine started, added to the stored total on
// pause and quit. Lives in the objects that survive scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "game/core/StoredProperty.h"

namespace game {

class PlayTimeTracker : public engine::Component {
public:
  // Seconds of play before this engine started.
  static constexpr StoredProperty<float> TotalPlaytimeState{"TotalPlaytime", 0.0f, {.Min = 0.0f}};

  // Seconds played and not yet added to the stored total; 0 when the engine starts.
  static float& SessionPlaytime(const engine::Services& services);
  static int TotalPlaytime(const engine::Services& services);
  static void SavePlaytime(const engine::Services& services);

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

private:
  struct Session {
    float Seconds = 0.0f;
  };
};

} // namespace game
