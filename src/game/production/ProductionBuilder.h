#pragma once
// The base's production in the game scene, built from content/gardens.json: the gardens with
// their crops, the fruit trees, and the skip pop-up they share.
#include "game/scene/SceneAssembly.h"

namespace game {

// Reads BaseArea and Canvas. Gardens stand under "BaseArea/Gardens", trees under
// "BaseArea/Trees"; the pop-up is "Canvas/SkipPopup", made only if the canvas lacks one.
void BuildProduction(SceneAssembly& assembly);

} // namespace game
