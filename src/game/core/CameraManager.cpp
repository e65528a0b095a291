/*
 * Moves the camera rig after its target and switches between the farm, base and cabin views by
 * turning camera objects on and off. FixedUpdate does the following, and MoveToTarget suspends it
 * while a tween owns the rig. ChangeCam also picks the camera that CamShake acts on.
 */
#include "game/core/CameraManager.h"

#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Analytics.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

void CameraManager::FixedUpdate() {
  engine::SceneObject* rig = CameraParent.Get();
  engine::SceneObject* followed = target.Get();
  if (!canFollow || rig == nullptr || followed == nullptr) return;
  // The share is the part of the remaining distance covered per fixed step: 0.1 closes a tenth of
  // the gap each time. Above 1 the rig would overshoot, hence the clamp.
  const float share = std::clamp(smoothedSpeed, 0.0f, 1.0f);
  rig->SetPosition(glm::mix(rig->Position(), followed->Position(), share));
  if (rotateWithTarget) rig->LocalRotation = glm::slerp(rig->LocalRotation, followed->Rotation(), smoothedSpeed * 0.5f);
}

void CameraManager::ChangeCam(bool isFarm) {
  const engine::Ref<engine::Camera>& active = isFarm ? FarmCamera : BaseCamera;
  _Camera = active ? active->Object().SelfRef() : engine::Ref<engine::SceneObject>();
  Show(FarmCamera, isFarm);
  Show(BaseCamera, !isFarm);
  rotateWithTarget = isFarm;
}

void CameraManager::MoveToTarget(glm::vec3 position, float delay, std::function<void()> OnReach) {
  engine::SceneObject* rig = CameraParent.Get();
  // A call made during a move is dropped whole, and its OnReach never runs.
  if (isCamMoving || rig == nullptr) return;
  isCamMoving = true;
  // Otherwise FixedUpdate would pull the rig back to its target against the tween.
  canFollow = false;
  auto flight = Services().Tweens().Move(*rig, position, 1.0);
  if (OnReach) flight.OnComplete(std::move(OnReach));
  // The added 1.0 is the flight's own length, so delay is the rest at position before following
  // resumes: a delay of 2 sets the timer to 3.
  Services().Delays().After(
      delay + 1.0, engine::TimeBase::Game,
      [this] {
        canFollow = true;
        isCamMoving = false;
      },
      engine::RefOf(this));
}

void CameraManager::ShowFPSCam() {
  // Without a cabin to look from, the field camera stays: hiding it would leave no view at all.
  if (CabinCamera) {
    // Read once before either camera changes, because the first Show would alter the answer for
    // the second.
    const bool fieldShown = Shown(FarmCamera);
    Show(FarmCamera, !fieldShown);
    Show(CabinCamera, fieldShown);
  }
  if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::Button);
  if (auto* analytics = Seam<Analytics>(Services())) analytics->TrackCustomEvent("camera_switch");
}

void CameraManager::CamShake(float duration, float strength, int vibrato, int randomness) {
  engine::SceneObject* camera = _Camera.Get();
  if (camera == nullptr) return;
  auto& tweens = Services().Tweens();
  // Finishes tweens already on the camera first, so shakes do not pile up.
  tweens.Complete(*camera);
  tweens.ShakePosition(*camera, duration, strength, vibrato, static_cast<float>(randomness), true);
}

void CameraManager::ChanceToFarmCam() { FlipBoth(); }
void CameraManager::ChanceToBaseCam() { FlipBoth(); }

// Flips each camera from its own state, so one view remains only if exactly one was shown before.
void CameraManager::FlipBoth() {
  Show(FarmCamera, !Shown(FarmCamera));
  Show(BaseCamera, !Shown(BaseCamera));
}

void CameraManager::Show(const engine::Ref<engine::Camera>& camera, bool shown) {
  if (camera) camera->Object().SetActive(shown);
}

bool CameraManager::Shown(const engine::Ref<engine::Camera>& camera) { return camera && camera->Object().ActiveSelf(); }

} // namespace game
