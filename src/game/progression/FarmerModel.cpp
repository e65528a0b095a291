/*
 * Builds the farmer from simple shapes and swings its limbs every frame. BuildFarmerModel puts the
 * Animator and the FarmerModel component on the same object, which is how Start finds the
 * animator, and stores refs to the limbs in the component. From then on the animator's parameters
 * are the only input besides frame time: Update turns Velocity, Speed and the Garden trigger into
 * a smoothed swing and an arm reach, and writes them as local rotations.
 */
#include "game/progression/FarmerModel.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <tuple>

namespace game {

namespace {

constexpr glm::vec4 Skin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr glm::vec4 Overalls{0.2f, 0.42f, 0.8f, 1.0f};
constexpr glm::vec4 Shirt{0.85f, 0.25f, 0.2f, 1.0f};
constexpr glm::vec4 Straw{0.93f, 0.78f, 0.35f, 1.0f};
constexpr glm::vec4 Leather{0.42f, 0.26f, 0.14f, 1.0f};
constexpr glm::vec4 Steel{0.8f, 0.82f, 0.86f, 1.0f};
constexpr glm::vec4 Wood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr float ChopSeconds = 0.3f;
// How quickly the swing's width follows the speed, per second.
constexpr float AmplitudeRate = 8.0f;

using engine::MeshPart;

// Creates a child of parent with its own mesh. The position is the child's origin, which is also
// the point it rotates about; colours come from the tints of the parts, over a white material.
engine::SceneObject& Part(engine::Scene& scene, const char* name, engine::SceneObject& parent, glm::vec3 at,
                          std::vector<MeshPart> parts) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  object.LocalPosition = at;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(parts)));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
  return object;
}

// Negative degrees carry a limb that hangs down toward +z, the side the face is on, which is why
// Update subtracts the arms' reach.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

} // namespace

// If the ref is empty, Update falls back to velocity 0 and pace 1, and the limbs hang straight.
void FarmerModel::Start() { _animator = engine::RefOf(Object().GetComponent<engine::Animator>()); }

void FarmerModel::Update() {
  const float dt = static_cast<float>(Services().Time().DeltaTime);
  engine::Animator* animator = _animator.Get();
  const float velocity = animator ? animator->GetFloat("Velocity") : 0.0f;
  // Pace scales the stride between 0.35 and 1: at velocity 2.5, half of FullSwingSpeed, the target
  // is 19 degrees at pace 1 and 6.65 at pace 0.
  const float pace = animator ? std::clamp(animator->GetFloat("Speed"), 0.0f, 1.0f) : 1.0f;
  // Consuming the trigger gives one chop per trigger; a new one during a chop restarts it from the
  // full time.
  if (animator && animator->ConsumeTrigger("Garden")) _chop = ChopSeconds;
  _chop = std::max(0.0f, _chop - dt);

  // A ripe garden's shuffle keeps a short stride.
  const float target = std::clamp(velocity / FullSwingSpeed, 0.0f, 1.0f) * MaxSwingDegrees * (0.35f + 0.65f * pace);
  // Closes part of the gap each frame, about 13% at 60 frames a second. The cap at 1 keeps a frame
  // longer than 0.125 s from overshooting the target.
  _amplitude += (target - _amplitude) * std::min(1.0f, dt * AmplitudeRate);
  // One cycle per StrideLength travelled: at 1.8 units a second the legs take one second for a
  // full stride. The wrap keeps the phase small, so it does not lose precision on a long walk.
  _phase = std::fmod(_phase + dt * velocity / StrideLength * glm::two_pi<float>(), glm::two_pi<float>());
  // Back to standing straight once the swing has died down.
  if (velocity <= 0.0f && _amplitude < 0.5f) _phase = 0.0f;
  _legSwing = std::sin(_phase) * _amplitude;

  // Arms swing against the legs; out in front to cut while in a ripe garden, and up for a chop.
  const float reach =
      (1.0f - pace) * 55.0f + (_chop > 0.0f ? 70.0f * std::sin(_chop / ChopSeconds * glm::pi<float>()) : 0.0f);
  if (auto* leg = LeftLeg.Get()) leg->LocalRotation = Pitch(_legSwing);
  if (auto* leg = RightLeg.Get()) leg->LocalRotation = Pitch(-_legSwing);
  // At pace 0 the arms keep 0.4 of the swing and reach 55 degrees forward. Halfway through a chop
  // the sine is 1, which adds 70 and lifts them to 125; it is 0 at both ends, so the chop starts
  // and finishes without a jump.
  if (auto* arm = LeftArm.Get()) arm->LocalRotation = Pitch(-_legSwing * (1.0f - 0.6f * (1.0f - pace)) - reach);
  if (auto* arm = RightArm.Get()) arm->LocalRotation = Pitch(_legSwing * (1.0f - 0.6f * (1.0f - pace)) - reach);
}

engine::SceneObject& BuildFarmerModel(engine::Scene& scene, engine::SceneObject& farmer,
                                      std::vector<engine::Ref<engine::SceneObject>>& sickles) {
  assert(farmer.Children().empty() && "the model must be the farmer's first child");
  engine::SceneObject& model = Part(scene, "Model", farmer, glm::vec3(0.0f),
                                    {
                                        MeshPart::Box({0.62f, 0.72f, 0.38f}).At({0.0f, 1.2f, 0.0f}).Tinted(Overalls),
                                        MeshPart::Box({0.64f, 0.3f, 0.4f}).At({0.0f, 1.5f, 0.0f}).Tinted(Shirt),
                                        MeshPart::Sphere(0.27f).At({0.0f, 1.88f, 0.0f}).Tinted(Skin),
                                        MeshPart::Sphere(0.06f).At({0.0f, 1.86f, 0.27f}).Tinted(Skin),
                                        MeshPart::Cylinder(0.46f, 0.05f).At({0.0f, 2.06f, 0.0f}).Tinted(Straw),
                                        MeshPart::Cylinder(0.24f, 0.24f).At({0.0f, 2.2f, 0.0f}).Tinted(Straw),
                                        MeshPart::Box({0.5f, 0.06f, 0.4f}).At({0.0f, 0.88f, 0.0f}).Tinted(Leather),
                                    });
  auto& animator = model.AddComponent<engine::Animator>();
  // Pace 1 gives the full stride and no reach, so the arms hang down until the parameter is
  // changed.
  animator.SetFloat("Speed", 1.0f);
  auto& walk = model.AddComponent<FarmerModel>();

  // The shapes hang below the part's origin, so turning the part swings the leg from the hip; the
  // arms are laid out the same way from the shoulder.
  const auto leg = [&](const char* name, float x) -> engine::SceneObject& {
    return Part(scene, name, model, {x, 0.86f, 0.0f},
                {MeshPart::Box({0.24f, 0.76f, 0.28f}).At({0.0f, -0.38f, 0.0f}).Tinted(Overalls),
                 MeshPart::Box({0.26f, 0.14f, 0.36f}).At({0.0f, -0.79f, 0.05f}).Tinted(Leather)});
  };
  const auto arm = [&](const char* name, float x) -> engine::SceneObject& {
    return Part(scene, name, model, {x, 1.6f, 0.0f},
                {MeshPart::Box({0.18f, 0.62f, 0.2f}).At({0.0f, -0.3f, 0.0f}).Tinted(Shirt),
                 MeshPart::Sphere(0.1f).At({0.0f, -0.66f, 0.0f}).Tinted(Skin)});
  };
  walk.LeftLeg = leg("LeftLeg", 0.16f).SelfRef();
  walk.RightLeg = leg("RightLeg", -0.16f).SelfRef();
  // The third entry points at the component's own field, so each pass fills the matching arm ref.
  // The left sickle is added to the list before the right one.
  for (auto [name, x, handRef] :
       {std::tuple{"LeftArm", 0.42f, &walk.LeftArm}, std::tuple{"RightArm", -0.42f, &walk.RightArm}}) {
    engine::SceneObject& limb = arm(name, x);
    *handRef = limb.SelfRef();
    // Held in the fist, blade forward and curving in.
    engine::SceneObject& sickle =
        Part(scene, "Sickle", limb, {0.0f, -0.68f, 0.04f},
             {MeshPart::Cylinder(0.035f, 0.3f).At({0.0f, 0.0f, 0.0f}).Tinted(Wood),
              MeshPart::Box({0.04f, 0.05f, 0.42f}).At({0.0f, -0.16f, 0.2f}).Tinted(Steel),
              MeshPart::Cone(0.05f, 0.18f).At({0.0f, -0.1f, 0.42f}).Turned(Pitch(-40.0f)).Tinted(Steel)});
    // Being a child of the arm, the sickle follows its swing and chop without any code of its own
    // once it is shown.
    sickle.SetActive(false);
    sickles.push_back(sickle.SelfRef());
  }
  return model;
}

} // namespace game
