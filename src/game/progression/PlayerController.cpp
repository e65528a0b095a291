/*
 * Walks the farmer by the on-screen joystick and keeps its model, speed and sickles in step.
 * Update turns the push into a direction relative to the camera, faces the model that way and sets
 * the body's velocity. FixedUpdate measures the movement that really resulted and passes it to the
 * animator, from which FarmerModel swings the limbs. The garden triggers change gardenSpeed, which
 * Update multiplies in, and the animator's "Speed", which shortens the stride.
 */
#include "game/progression/PlayerController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "game/core/InputSwitch.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 WorldForward{0.0f, 0.0f, 1.0f};

} // namespace

// Signed angle in degrees from world +z to the camera's flattened view: looking along +x gives 90,
// along -x gives -90.
float PlayerController::CameraYaw(glm::vec3 cameraForward) {
  const glm::vec3 flat{cameraForward.x, 0.0f, cameraForward.z};
  const float lengths = std::sqrt(glm::dot(WorldForward, WorldForward) * glm::dot(flat, flat));
  // A camera looking straight down or up has no heading on the ground; this avoids dividing by
  // zero.
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(WorldForward, flat) / lengths, -1.0f, 1.0f);
  const float angle = std::acos(cosine) * 57.29578f;
  return glm::dot(Up, glm::cross(WorldForward, flat)) < 0.0f ? -angle : angle;
}

float PlayerController::WalkSpeedMultiplier() const {
  const IncrementalElement* element = _walkSpeed.Get();
  return element ? element->MultiplierValue() : 1.0f;
}

void PlayerController::Start() {
  _rigidbody = engine::RefOf(Object().GetComponent<engine::Rigidbody>());
  _collider = engine::RefOf(Object().GetComponent<engine::Collider>());
  _animator = engine::RefOf(Object().GetComponentInChildren<engine::Animator>());
  if (auto* page = Services().Scenes().FindObjectOfType<IncrementalPage>())
    _walkSpeed = engine::RefOf(page->GetElement(StatEnum::Incremental_WalkSpeed));
  // Without this the first FixedUpdate would measure a leap from the field's initial position.
  _previousPosition = Object().Position();
  if (auto* animator = _animator.Get()) animator->SetFloat("Speed", 1.0f);
}

void PlayerController::StopHorizontal() {
  // Velocities lie in the ground plane, so stopping the walk is zeroing all of it.
  if (auto* body = _rigidbody.Get()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerController::Update() {
  const InputSwitch* events = Seam<InputSwitch>(Services());
  if (!_canMove || (events && !events->IsEventSystemEnabled())) {
    StopHorizontal();
    return;
  }
  if (!Services().Input().GetPointer()) {
    soundTimer = 0.0f;
    StopHorizontal();
    return;
  }
  const engine::Joystick* joystick = _joystick.Get();
  const glm::vec2 d = joystick ? joystick->Direction() : glm::vec2(0.0f);
  const float length = glm::length(d);
  // Inside the dead zone the body keeps the velocity it had.
  if (length < DeadZone) return;

  const engine::Camera* camera = engine::Camera::Main(Services().RenderRegistry());
  const float yaw = camera ? CameraYaw(camera->Forward()) : 0.0f;
  // Our cameras look along their -z, so the yaw turns world -x, not +x, onto the screen's right:
  // the push's x is mirrored to walk where the finger points.
  commandDirection = length > 0.00001f ? glm::vec3(-d.x, 0.0f, d.y) / length : glm::vec3(0.0f);
  // The push is already normalized, so past the dead zone its strength does not change the speed.
  // With a camera looking along -z the yaw is 180: a push up (0, 1) becomes (0, 0, -1), away from
  // the camera, and a push right becomes +x.
  moveDirection = glm::angleAxis(yaw * 0.017453292f, Up) * commandDirection;

  engine::SceneObject* model = Object().Child(0);
  glm::vec3 forward = moveDirection;
  if (model != nullptr && glm::dot(moveDirection, moveDirection) > 0.0f) {
    const glm::quat look = glm::quatLookAtLH(glm::normalize(moveDirection), Up);
    const glm::quat parent = Object().Rotation();
    // `look` is a world rotation; taking out the parent's turn makes the model face that way
    // however the body itself stands.
    model->LocalRotation = glm::inverse(parent) * look;
    forward = model->Rotation() * WorldForward;
  }

  if (auto* body = _rigidbody.Get()) {
    const float speed = WalkSpeedMultiplier() * Speed * gardenSpeed;
    body->SetVelocity({forward.x * speed, body->Velocity().y, forward.z * speed});
  }

  soundTimer += static_cast<float>(Services().Time().DeltaTime);
  // The timer runs only while walking and restarts when the finger lifts, so a short tap makes no
  // footstep.
  if (soundTimer > FootstepInterval) {
    soundTimer = 0.0f;
    if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::Walk);
  }
}

void PlayerController::FixedUpdate() {
  const float step = static_cast<float>(Services().Time().FixedDeltaTime);
  const glm::vec3 position = Object().Position();
  // Measured from positions, not from the velocity asked for, so a farmer held up by a wall stops
  // swinging its legs. Moving 0.1 units in a 0.02 second step gives 5 units a second.
  const glm::vec3 velocity = step > 0.0f ? (position - _previousPosition) / step : glm::vec3(0.0f);
  _previousPosition = position;
  _currentVelocity = glm::length(velocity);
  if (auto* animator = _animator.Get()) animator->SetFloat("Velocity", _currentVelocity);
}

GardenZone* PlayerController::GardenOf(engine::Collider& volume) {
  // Starts at the collider's own object and climbs, so the nearest garden above it is found even
  // when the collider sits on a child.
  for (engine::SceneObject* o = &volume.Object(); o != nullptr; o = o->Parent())
    if (auto* garden = o->GetComponent<GardenZone>()) return garden;
  return nullptr;
}

void PlayerController::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("Garden")) return;
  GardenZone* garden = GardenOf(other);
  if (garden == nullptr) return;
  _currentGarden = engine::RefOf(garden);
  ShowSickles(true);
  // Read afresh on each call, so a garden that starts regrowing with the farmer still inside gives
  // the normal pace back without an exit.
  const bool regrowing = !garden->ResetDate().empty();
  gardenSpeed = regrowing ? 1.0f : RipeGardenSpeed;
  if (auto* animator = _animator.Get()) animator->SetFloat("Speed", regrowing ? 1.0f : 0.0f);
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Garden")) return;
  _currentGarden = {};
  gardenSpeed = 1.0f;
  if (auto* animator = _animator.Get()) animator->SetFloat("Speed", 1.0f);
  ShowSickles(false);
}

void PlayerController::ShowSickles(bool shown) {
  // The stay trigger calls this over and over; the check limits SetActive to real changes.
  for (const auto& sickle : Sickles)
    if (auto* o = sickle.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

} // namespace game
