#pragma once
// The core's objects in the game scene, built from content: the play-time tracker, the two areas,
// the managers of time, cameras and levels, the object pool and the game manager.
#include "game/core/SceneAssembly.h"

namespace game {

// Once per process, in the objects that outlive scene loads.
void BuildPlayTimeTracker(SceneAssembly& assembly);
// Fills BaseArea and FarmArea.
void BuildAreas(SceneAssembly& assembly);
void BuildCoreManagers(SceneAssembly& assembly);
// Reads the areas, Canvas, Player, Harvester, Farms and the intro.
void BuildGameManager(SceneAssembly& assembly);

} // namespace game
