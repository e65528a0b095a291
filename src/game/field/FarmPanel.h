#pragma once
// A farm's panel in the base: the farm's object becomes its volume (a trigger circle around the
// panel's foot, where the farmer makes it pop up) and gets, as its first child, the pop-up:
// a world-space canvas "FarmUI" turned to the camera, with the farm's name, level, icon, fill bar,
// regrowth countdown, reset button, PLAY button, and the requirement panel "ReqCarUI" with its
// "GarageButton" to the garage.
#include "engine/scene/SceneObject.h"

namespace game {

class FarmManager;

// The volume's radius, world units.
inline constexpr float FarmPanelVolumeRadius = 2.5f;

// Call on the farm's object, placed at the panel's foot, before it has children.
void BuildFarmPanel(engine::SceneObject& farmObject, FarmManager& farm);

} // namespace game
