#pragma once
// Chooses the camera that follows the farmer in the base or the harvester in a field.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

namespace game {

class CameraManager : public engine::Singleton<CameraManager> {
public:
  engine::Ref<engine::SceneObject> target;
  bool IsFieldCamera = false;

  // true: the field camera; false: the base camera.
  void ChangeCam(bool field) { IsFieldCamera = field; }
};

} // namespace game
