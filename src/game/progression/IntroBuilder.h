#pragma once
// The intro's objects in the game scene, from content/cinematic.json: the hidden intro object
// "CinematicFirst" with its timeline, its own farmer figure and camera, and its skip button
// "Canvas/CinematicFirstSkipBtn". The game manager shows them on a first start.
#include "game/core/SceneAssembly.h"

namespace game {

// Fills CinematicFirst and CinematicFirstSkipBtn; reads Canvas and the quest panel (the widgets the
// intro hides while it plays), Player and the base camera.
void BuildIntro(SceneAssembly& assembly);

} // namespace game
