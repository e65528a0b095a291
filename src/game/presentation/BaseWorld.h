#pragma once
// The base as the player walks it: sunlight, ground, paths, the buildings of content/base.json with
// their solid footprints, and walls closing the ground's edge. Also the camera rig of the scene's
// CameraManager (built before this), carrying the base camera and the field camera.
#include "engine/scene/Scene.h"
#include "game/content/BaseDef.h"

namespace game {

// Height of the base camera above the followed point, and its distance behind it (toward +z).
inline constexpr float BaseCameraHeight = 17.0f;
inline constexpr float BaseCameraBack = 13.0f;

void BuildBaseWorld(engine::Scene& scene, engine::SceneObject& baseArea, const BaseDef& base);

} // namespace game
