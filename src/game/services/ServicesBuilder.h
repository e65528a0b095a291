#pragma once
// The outside services' objects in the game scene.
#include "game/core/SceneAssembly.h"

namespace game {

void BuildEvents(SceneAssembly& assembly);

} // namespace game
