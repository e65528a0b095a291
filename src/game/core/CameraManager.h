#pragma once
// The game scene's world cameras and the rig that carries them. The rig (CameraParent) trails
// `target` each physics step, closing the share smoothedSpeed of the gap, and in a field turns
// with it too; the base camera and the field camera ride on the rig, and the harvester's cabin
// camera can stand in for the field camera. A fly-to takes the rig elsewhere for a while.
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

#include <glm/glm.hpp>

#include <functional>

namespace game {

class CameraManager : public engine::Singleton<CameraManager> {
public:
  // Following is suspended while the rig is flown elsewhere.
  bool canFollow = true;
  // The active world camera, which CamShake shakes.
  engine::Ref<engine::SceneObject> _Camera;
  engine::Ref<engine::SceneObject> CameraParent;
  engine::Ref<engine::SceneObject> target;
  // Share of the remaining gap closed per physics step, clamped to [0, 1].
  float smoothedSpeed = 0.3f;
  bool rotateWithTarget = false;
  engine::Ref<engine::Camera> BaseCamera;
  engine::Ref<engine::Camera> FarmCamera;
  // The harvester's cabin view; the harvester fills it.
  engine::Ref<engine::Camera> CabinCamera;
  bool isCamMoving = false;

  void FixedUpdate() override;

  // true: the field camera, turning with its target; false: the base camera.
  void ChangeCam(bool isFarm);
  // Flies the rig to `position` over 1 s (OnReach, if any, on arrival), holds it there for
  // `delay` seconds of game time, then lets it glide back to its target. Ignored while a fly-to
  // is under way.
  void MoveToTarget(glm::vec3 position, float delay, std::function<void()> OnReach = {});
  // Swaps the field camera and the cabin camera (none to swap with: the field camera stays).
  void ShowFPSCam();
  // Shakes the active camera's position for `duration` seconds, fading out; randomness in degrees.
  void CamShake(float duration, float strength, int vibrato, int randomness);
  // Each flips whether the base camera and the field camera are shown.
  void ChanceToFarmCam();
  void ChanceToBaseCam();

private:
  static void Show(const engine::Ref<engine::Camera>& camera, bool shown);
  static bool Shown(const engine::Ref<engine::Camera>& camera);
  void FlipBoth();
};

} // namespace game
