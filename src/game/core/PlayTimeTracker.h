#pragma once
// Play time: seconds of game time played this process, added to the stored total on pause and
// quit. Lives once per process in the objects that survive scene loads.
#include "engine/scene/Component.h"
#include "game/core/StoredState.h"

namespace game {

class PlayTimeTracker : public engine::Component {
public:
  // Seconds played and not yet added to the stored total; 0 when the process starts.
  static float& SessionPlaytime();
  static int TotalPlaytime();
  static void SavePlaytime();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

} // namespace game
