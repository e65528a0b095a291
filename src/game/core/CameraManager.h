#pragma once
// Chooses the camera that follows the farmer in the base or the harvester in a field.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

namespace game {

class CameraManager : public engine::Singleton<CameraManager> {
public:
  engine::Ref<engine::SceneObject> target;
  // The field's camera, whose flattened forward the harvester steers by, and the harvester's cabin
  // camera rig.
  engine::Ref<engine::SceneObject> FarmCamera;
  engine::Ref<engine::SceneObject> CabinCamera;
  bool IsFieldCamera = false;

  // true: the field camera; false: the base camera.
  void ChangeCam(bool field) { IsFieldCamera = field; }
};

} // namespace game
