#pragma once
// The tutorial's objects in the game scene, from content/tutorial.json: the manager with its steps,
// each step's pointers (widget pointers on "TutorialCanvas", object pointers under
// "TutorialPointers", named "<Step>Pointer<n>"), and the guide line "BaseArea/TutorialLine".
#include "game/core/SceneAssembly.h"

namespace game {

// Reads BaseArea and Player, and finds the base's objects the steps point at by name, so it runs
// after the builders of the piles, the buildings and the sell spot.
void BuildTutorial(SceneAssembly& assembly);

} // namespace game
