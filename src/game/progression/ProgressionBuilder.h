#pragma once
// The progression's objects in the game scene: the quests and the farmer.
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "game/core/SceneAssembly.h"

namespace game {

class PlayerController;

// Radius of the farmer's body, world units.
inline constexpr float FarmerRadius = 0.4f;

// Reads Canvas.
void BuildQuests(SceneAssembly& assembly);
// Fills Player; reads BaseArea and Canvas (the base page's joystick). The camera rig follows it.
void BuildPlayer(SceneAssembly& assembly);

// The farmer alone: a body tagged "Player" at `position` under `parent`, with its model, walking
// by `joystick` at `speed` units per second. It starts frozen (_canMove false).
PlayerController& BuildFarmer(engine::Scene& scene, engine::SceneObject* parent, glm::vec3 position, float speed,
                              engine::Joystick* joystick);

} // namespace game
