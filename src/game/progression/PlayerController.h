#pragma once
// The farmer on foot: a physics body steered by the on-screen joystick relative to the main
// camera's view. Walking runs once per frame and sets the body's velocity; the measured speed
// (_currentVelocity, world units per second) is taken once per physics step from how far the
// body moved. The body itself never turns: its first child, the visual model, does.
//
// Its collider carries the tag "Player", by which every volume of the base knows the farmer.
// Volumes tagged "Garden" with a GardenZone slow it down while their crop is ripe and show the
// sickles.
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Joystick.h"
#include "game/core/Farmer.h"
#include "game/core/GardenZone.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class IncrementalElement;

class PlayerController : public Farmer {
public:
  // Joystick deflections shorter than this leave the walk as it was.
  static constexpr float DeadZone = 0.025f;
  // Seconds of walking between two footsteps.
  static constexpr float FootstepInterval = 0.4f;
  // Speed factor inside a garden whose crop is ripe.
  static constexpr float RipeGardenSpeed = 0.6f;

  // World units per second before the walking-speed upgrade.
  float Speed = 6.0f;
  engine::Ref<engine::Joystick> _joystick;
  // Shown only inside a garden.
  std::vector<engine::Ref<engine::SceneObject>> Sickles;

  // The last walking direction in world space, unit length.
  glm::vec3 moveDirection{0.0f, 0.0f, 1.0f};
  // The last push on the ground plane, (-x, 0, y) of the joystick, unit length.
  glm::vec3 commandDirection{0.0f, 0.0f, 1.0f};
  glm::vec3 _previousPosition{0.0f};
  engine::Ref<GardenZone> _currentGarden;
  float gardenSpeed = 1.0f;
  // Seconds since the last footstep.
  float soundTimer = 0.0f;

  // Degrees about world up from world forward (0, 0, 1) to the flattened camera forward,
  // negative turning toward -x; 0 for a camera looking straight down.
  static float CameraYaw(glm::vec3 cameraForward);
  // The multiplier of the walking-speed upgrade (1 without one).
  float WalkSpeedMultiplier() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  void StopHorizontal();
  void ShowSickles(bool shown);
  static GardenZone* GardenOf(engine::Collider& volume);

  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<IncrementalElement> _walkSpeed;
};

} // namespace game
