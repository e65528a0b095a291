#pragma once
// The progression's objects in the game scene: the quests and the farmer.
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "game/core/SceneAssembly.h"

namespace game {

class PlayerController;

// Radius of the farmer's body, world units.
inline constexpr float FarmerRadius = 0.4f;

// The quest guide line: a few tenths of a unit wide and bright against the grass and the paths,
// so it reads from the base camera on a phone.
inline constexpr float QuestLineWidth = 0.45f;
inline constexpr glm::vec4 QuestLineColor{1.0f, 0.55f, 0.1f, 0.92f};

// Reads Canvas and BaseArea.
void BuildQuests(SceneAssembly& assembly);
// Fills Player; reads BaseArea and Canvas (the base page's joystick). The camera rig follows it.
void BuildPlayer(SceneAssembly& assembly);

// The farmer alone: a body tagged "Player" at `position` under `parent`, with its model, walking
// by `joystick` at `speed` units per second. It starts frozen (_canMove false).
PlayerController& BuildFarmer(engine::Scene& scene, engine::SceneObject* parent, glm::vec3 position, float speed,
                              engine::Joystick* joystick);

} // namespace game
