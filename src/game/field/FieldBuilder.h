#pragma once
// The field's objects in the game scene, built from content: the harvester and the farms with
// their fields.
#include "game/core/SceneAssembly.h"

namespace game {

// The harvester with its bodies, cutter, cabin and wagon; fills Harvester; reads FarmArea
// and Canvas (its joystick).
void BuildHarvester(SceneAssembly& assembly);
// One farm per farms.json entry, standing at its panel in the base (the panel's volume and pop-up,
// see FarmPanel.h), each with one hidden field (a terrain of two detail layers) per farm level and
// its spawn point and its sign in the base; fills Farms and FarmSignNames; reads BaseArea.
void BuildFarms(SceneAssembly& assembly);

} // namespace game
