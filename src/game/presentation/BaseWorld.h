#pragma once
// The base as the player sees it: camera, sunlight, ground and the buildings of content/base.json.
#include "engine/scene/Scene.h"
#include "game/content/BaseDef.h"

namespace game {

void BuildBaseWorld(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base);
// A simple farmer model on the player object.
void DressPlayer(engine::SceneObject& player);

} // namespace game
