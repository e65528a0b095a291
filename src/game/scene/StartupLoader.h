#pragma once
// The start-up scene's one job for now: hand over to the game scene once it has started.
#include "engine/scene/Component.h"

namespace game {

class StartupLoader : public engine::Component {
public:
  int NextScene = 1;
  void Start() override;
};

} // namespace game
