#pragma once
// The machines of content/machines.json in the base: each with a model per level, its sign, its
// deposit zone, its belts, and its output pile (built by the piles before it).
#include "game/core/SceneAssembly.h"

namespace game {

// Reads BaseArea and the piles already in the scene.
void BuildMachines(SceneAssembly& assembly);

} // namespace game
