#pragma once
// The progression's objects in the game scene: the quests and the player.
#include "game/scene/SceneAssembly.h"

namespace game {

// Reads Canvas.
void BuildQuests(SceneAssembly& assembly);
// Fills Player; reads BaseArea.
void BuildPlayer(SceneAssembly& assembly);

} // namespace game
