/*
 * Handles one crop from standing to cut. The trigger callbacks track the player; while the garden
 * is ripe, Update pulses the crop and runs fillTimer until it passes CutSeconds, then calls Cut.
 * Cut stores and pays at once; 0.2 s later ShowCut sends the produce flying and has the garden
 * check whether the bed is done, and the collect sound and resource UI follow 2 s after that. The
 * cut uses the garden unchecked, relying on Update's null test.
 */
#include "game/production/GardenCrop.h"

#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameTime.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "game/core/HapticFeedback.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/economy/ResourceManager.h"
#include "game/production/GardenController.h"
#include "game/production/ProduceFlight.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr std::string_view GrowTimeParameter = "GrowTime";

// Up from 0 to length and back down, over and over.
float PingPong(float t, float length) {
  // With length 0.02 the cycle is 0.04: t = 0.01 gives 0.02 - 0.01 = 0.01 on the way up, and t =
  // 0.03 gives 0.01 again on the way down.
  const float cycle = std::fmod(t, length * 2.0f);
  return length - std::fabs(cycle - length);
}

} // namespace

float GardenCrop::GrowTime() const {
  // Looks the animator up itself, so it also works before SetGrowTime has stored one.
  auto* animator = Object().GetComponent<engine::Animator>();
  return animator ? animator->GetFloat(GrowTimeParameter) : 0.0f;
}

void GardenCrop::SetGrowTime(float growTime) {
  if (_animator == nullptr) _animator = Object().GetComponent<engine::Animator>();
  assert(_animator != nullptr && "a garden crop is built with its animator");
  growTime = std::clamp(growTime, 0.0f, 1.0f);
  _animator->SetFloat(GrowTimeParameter, growTime);
  // Below a tenth the plant is a sprout; a cut one shows only what stays of it.
  if (auto* plant = Plant.Get()) {
    plant->SetActive(growTime > 0.0f);
    // Growth 0.5 gives a scale of 0.1 + 0.45 = 0.55.
    plant->LocalScale = glm::vec3(0.1f + 0.9f * growTime);
  }
  if (auto* stubble = Stubble.Get()) stubble->SetActive(growTime <= 0.0f);
}

void GardenCrop::Start() {
  // The resting size that the pulse builds on and Cut restores. Only x is read, so the crop is
  // taken to be scaled evenly.
  _scale = Object().LocalScale.x;
  // Climbs to the nearest ancestor with a garden; if there is none the pointer stays null and
  // Update does nothing.
  for (engine::SceneObject* o = Object().Parent(); o != nullptr && _gardenController == nullptr; o = o->Parent())
    _gardenController = o->GetComponent<GardenController>();
  const int degrees = Services().Random().Range(-180, 179);
  // Multiplied from the left, the random turn is about the parent's vertical axis, even for a
  // tilted crop.
  Object().LocalRotation =
      glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0)) * Object().LocalRotation;
}

void GardenCrop::Update() {
  GardenController* garden = _gardenController;
  if (garden == nullptr || !garden->IsRipe() || IsCollected()) return;
  const engine::FrameTime& time = Services().Time();
  // Adds 0 to 0.02 to the resting size; at 0.035 a second one full pulse takes 0.04 / 0.035, about
  // 1.14 s.
  Object().LocalScale = glm::vec3(_scale + PingPong(static_cast<float>(time.Time) * 0.035f, 0.02f));
  if (_player.Get() == nullptr) return;
  // The cut comes on the update after the timer has passed CutSeconds. Leaving the trigger keeps
  // the time gathered, so a returning player goes on from there.
  if (fillTimer > CutSeconds)
    Cut();
  else
    fillTimer += static_cast<float>(time.DeltaTime);
}

void GardenCrop::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("Player")) _player = other.Object().SelfRef();
}

void GardenCrop::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Player")) _player = {};
}

// Needs a player in the trigger, which Update has checked in the same call.
void GardenCrop::Cut() {
  const engine::Services& services = Services();
  if (auto* animator = _player.Get()->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Garden");
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::Sickle);
  SetGrowTime(0.0f);
  // Update no longer pulses a collected crop, so the resting size has to be put back here.
  Object().LocalScale = glm::vec3(_scale);
  fillTimer = 0.0f;
  // Stored as cut and paid in one frame, so one store commit holds both.
  SetIsCollected(true);
  if (auto* wallet = ResourceManager::Instance(services))
    wallet->AddResource(_gardenController->Def.Resource, 1.0f, false);
  // The player is captured now because leaving the trigger within the 0.2 s would empty _player.
  services.Delays().After(
      0.2, engine::TimeBase::Real, [this, cutter = _player] { ShowCut(cutter); }, engine::RefOf(this));
}

void GardenCrop::ShowCut(engine::Ref<engine::SceneObject> cutter) {
  const engine::Services& services = Services();
  engine::Scene& scene = Object().OwnerScene();
  services.Tweens().ShakeRotation(Object(), 0.2, 15.0f, 10, 40.0f, false).SetUpdate(engine::TimeBase::Real);
  if (auto* particle = CollectParticle.Get()) particle->Play();
  // Upright whatever the crop's turn: the inverse of its world rotation.
  const glm::quat upright = glm::inverse(Object().Rotation());
  for (const glm::vec3& at : CropPositions) {
    engine::SceneObject& produce = scene.CreateObject("Produce", &Object());
    produce.LocalPosition = at;
    produce.LocalRotation = upright;
    auto& renderer = produce.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(ProduceModel);
    FlyProduceToPlayer(produce, cutter, nullptr);
  }
  // If several cuts are pending, the first call to find every crop cut starts the regrowth and
  // stands the crops up again, so the later ones return early.
  _gardenController->CheckComplete();
  services.Delays().After(
      2.0, engine::TimeBase::Real,
      [this] {
        const engine::Services& s = Services();
        HapticFeedback::RigidImpact(s.Haptics());
        if (auto* sound = Seam<SoundPlayer>(s)) sound->PlaySound(SoundEnum::Collect);
        if (auto* wallet = ResourceManager::Instance(s))
          if (const Resource* resource = _gardenController->GardenResource) wallet->SpawnResourceUI(*resource);
      },
      engine::RefOf(this));
}

} // namespace game
