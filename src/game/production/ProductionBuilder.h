#pragma once
// The base's production in the game scene, built from content/gardens.json: the gardens with
// their crops and the fruit trees.
#include "game/core/SceneAssembly.h"

namespace game {

// Reads BaseArea. Gardens stand under "BaseArea/Gardens", trees under "BaseArea/Trees".
void BuildProduction(SceneAssembly& assembly);

} // namespace game
