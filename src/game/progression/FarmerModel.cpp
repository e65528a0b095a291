/*
 * Builds the farmer out of simple shapes and moves its limbs by formula. Each Update runs Animate,
 * which reads the speeds and triggers that other code leaves on the animator, advances the walk's
 * phase and width, blends in the current pose and writes the limbs' rotations. TakePose and
 * JumpToEndOfState set the pose's fields and leave the turning to Animate, which the jump calls at
 * once with a zero step. BuildFarmerModel makes the objects and fills the limb references that
 * Animate turns.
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
#include <iterator>
#include <tuple>
#include <utility>

namespace game {

namespace {

constexpr glm::vec4 Skin{0.96f, 0.8f, 0.66f, 1.0f};
constexpr glm::vec4 Overalls{0.2f, 0.42f, 0.8f, 1.0f};
constexpr glm::vec4 Shirt{0.85f, 0.25f, 0.2f, 1.0f};
constexpr glm::vec4 Straw{0.93f, 0.78f, 0.35f, 1.0f};
constexpr glm::vec4 Leather{0.42f, 0.26f, 0.14f, 1.0f};
constexpr glm::vec4 Steel{0.8f, 0.82f, 0.86f, 1.0f};
constexpr glm::vec4 Wood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr glm::vec4 Eyes{0.12f, 0.1f, 0.1f, 1.0f};
// Seconds one chop lasts. Animate divides by it, so it must stay above zero.
constexpr float ChopSeconds = 0.3f;
// How quickly the swing's width follows the speed, per second.
constexpr float AmplitudeRate = 8.0f;

using engine::MeshPart;

// `at` becomes the pivot the part turns about, and the mesh parts are laid out relative to it;
// that is why limbs hang below their own origin.
engine::SceneObject& Part(engine::Scene& scene, const char* name, engine::SceneObject& parent, glm::vec3 at,
                          std::vector<MeshPart> parts) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  object.LocalPosition = at;
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::make_shared<const engine::Mesh>(std::move(parts)));
  renderer.SharedMaterial = engine::Material::Make(glm::vec4(1.0f));
  return object;
}

// A negative angle carries a hanging limb towards +z, the side the face is on.
glm::quat Pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)); }

// An arm's turn that points it, hanging from the shoulder, along `direction` (the model's axes).
glm::quat Pointing(glm::vec3 direction) {
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  // `direction` may have any length but zero, which cannot be normalized.
  const glm::vec3 to = glm::normalize(direction);
  const glm::vec3 axis = glm::cross(down, to);
  // Straight down or straight up leaves no cross product to serve as an axis, and normalizing it
  // would give NaN: down needs no turn, up takes a half turn.
  if (glm::length(axis) < 1e-6f) return glm::dot(down, to) > 0.0f ? glm::quat(1, 0, 0, 0) : Pitch(180.0f);
  // The clamp keeps a dot product rounded just past 1 inside acos's domain. For direction (0, 0,
  // 1) the axis is -x and the angle 90 degrees, the same as Pitch(-90).
  return glm::angleAxis(std::acos(std::clamp(glm::dot(down, to), -1.0f, 1.0f)), glm::normalize(axis));
}

} // namespace

void FarmerModel::Start() { _animator = engine::RefOf(Object().GetComponent<engine::Animator>()); }

FarmerModel::PoseShape FarmerModel::ShapeOf(FarmerPose pose) {
  PoseShape shape;
  switch (pose) {
  // The default shape holds neither arm, so the walk's swing shows through untouched.
  case FarmerPose::Idle:
    break;
  case FarmerPose::LookBack:
    // Round far enough to face whoever follows, the right hand up in a wave.
    shape.Turn = 135.0f;
    // The model's right side is -x, so this points up and a little outward.
    shape.RightArm = Pointing({-0.35f, 0.93f, 0.1f});
    shape.RightHold = 1.0f;
    break;
  case FarmerPose::Think:
    // Hand to the chin, the other arm across the waist, the head tipped a little.
    shape.Lean = 6.0f;
    // Positive x takes the right hand inward across the body, as negative x does for the left arm
    // below.
    shape.RightArm = Pointing({0.5f, 0.2f, 0.55f});
    shape.LeftArm = Pointing({-0.45f, -0.5f, 0.55f});
    shape.RightHold = shape.LeftHold = 1.0f;
    break;
  }
  return shape;
}

FarmerModel::PoseShape FarmerModel::Blend(const PoseShape& from, const PoseShape& to, float t) {
  // Smoothstep: the blend starts and ends gently. A t of 0.25 gives 0.156, 0.5 gives 0.5; t is
  // expected within 0 to 1.
  const float s = t * t * (3.0f - 2.0f * t);
  return {from.Turn + (to.Turn - from.Turn) * s,
          from.Lean + (to.Lean - from.Lean) * s,
          glm::slerp(from.LeftArm, to.LeftArm, s),
          glm::slerp(from.RightArm, to.RightArm, s),
          from.LeftHold + (to.LeftHold - from.LeftHold) * s,
          from.RightHold + (to.RightHold - from.RightHold) * s};
}

// With LookBack cut short 0.2 seconds into its 0.4, coming from Idle, the weight is 0.5 and the
// turn 67.5 degrees; the next pose starts from there.
void FarmerModel::TakePose(FarmerPose pose) {
  // Blends on from wherever the last blend stands, so a pose cut short does not jump.
  _poseFrom = Blend(_poseFrom, ShapeOf(_pose), std::min(1.0f, PoseWeight()));
  // Must follow the blend above, which still needs the old pose and its time; set earlier, the new
  // pose would be mixed in at the old weight and the model would jump.
  _pose = pose;
  _poseTime = 0.0f;
  _posed = true;
}

bool FarmerModel::JumpToEndOfState(std::string_view state) {
  constexpr std::pair<std::string_view, FarmerPose> states[] = {
      {"idle", FarmerPose::Idle}, {"lookback", FarmerPose::LookBack}, {"think", FarmerPose::Think}};
  const auto* found =
      std::find_if(std::begin(states), std::end(states), [state](const auto& s) { return s.first == state; });
  // Leaves before anything is touched, triggers included, so an unknown state changes nothing.
  if (found == std::end(states)) return false;
  // A jump may come before the model's first frame.
  if (!_animator) _animator = engine::RefOf(Object().GetComponent<engine::Animator>());
  // A trigger left waiting would be taken by the next Animate and pull the model out of the state
  // just reached.
  if (engine::Animator* animator = _animator.Get())
    for (const char* trigger : {"LookBack", "Idle", "Think"}) animator->ResetTrigger(trigger);
  _pose = found->second;
  // Start and target are the same shape, so the blend gives the final pose whatever its weight.
  _poseFrom = ShapeOf(_pose);
  _poseTime = PoseBlendSeconds;
  _posed = true;
  Animate(0.0f);
  return true;
}

void FarmerModel::Update() { Animate(static_cast<float>(Services().Time().DeltaTime)); }

void FarmerModel::Animate(float dt) {
  engine::Animator* animator = _animator.Get();
  // Without an animator the model simply stands: no velocity, and a pace of 1, which keeps the
  // arms down.
  const float velocity = animator ? animator->GetFloat("Velocity") : 0.0f;
  const float pace = animator ? std::clamp(animator->GetFloat("Speed"), 0.0f, 1.0f) : 1.0f;
  if (animator && animator->ConsumeTrigger("Garden")) _chop = ChopSeconds;
  if (animator) {
    // Each waiting trigger is consumed, so when several are set in one frame the last in this
    // order wins: Think over Idle over LookBack.
    if (animator->ConsumeTrigger("LookBack")) TakePose(FarmerPose::LookBack);
    if (animator->ConsumeTrigger("Idle")) TakePose(FarmerPose::Idle);
    if (animator->ConsumeTrigger("Think")) TakePose(FarmerPose::Think);
  }
  _chop = std::max(0.0f, _chop - dt);
  _poseTime = std::min(PoseBlendSeconds, _poseTime + dt);

  // A ripe garden's shuffle keeps a short stride.
  const float target = std::clamp(velocity / FullSwingSpeed, 0.0f, 1.0f) * MaxSwingDegrees * (0.35f + 0.65f * pace);
  // Closes a share of the gap each frame, about 0.13 at 60 frames a second; the cap at 1 stops a
  // long frame from overshooting. At full speed the target is 38 degrees with a pace of 1 and 13.3
  // with a pace of 0.
  _amplitude += (target - _amplitude) * std::min(1.0f, dt * AmplitudeRate);
  // One stride length walked is one full turn of the phase, so the steps keep to the ground
  // covered: at 5 units a second, 5 / 1.8 or about 2.8 strides. fmod keeps the number small over a
  // long walk.
  _phase = std::fmod(_phase + dt * velocity / StrideLength * glm::two_pi<float>(), glm::two_pi<float>());
  // Back to standing straight once the swing has died down.
  if (velocity <= 0.0f && _amplitude < 0.5f) _phase = 0.0f;
  _legSwing = std::sin(_phase) * _amplitude;

  // Arms swing against the legs; out in front to cut while in a ripe garden, and up for a chop.
  const float reach =
      (1.0f - pace) * 55.0f + (_chop > 0.0f ? 70.0f * std::sin(_chop / ChopSeconds * glm::pi<float>()) : 0.0f);
  // At pace 0 the arms keep 40% of the legs' swing around a reach of 55 degrees. A chop adds a
  // sine that is zero at both ends and peaks at 70 halfway, 125 in total.
  const float armSwing = _legSwing * (1.0f - 0.6f * (1.0f - pace));
  const PoseShape pose = Blend(_poseFrom, ShapeOf(_pose), PoseWeight());
  if (auto* leg = LeftLeg.Get()) leg->LocalRotation = Pitch(_legSwing);
  if (auto* leg = RightLeg.Get()) leg->LocalRotation = Pitch(-_legSwing);
  // The hold decides between walk and pose: 0 is the swing alone, 1 the pose alone. Both swing and
  // reach enter with a minus here, while the right arm swings the other way but reaches the same
  // way.
  if (auto* arm = LeftArm.Get()) arm->LocalRotation = glm::slerp(Pitch(-armSwing - reach), pose.LeftArm, pose.LeftHold);
  if (auto* arm = RightArm.Get())
    arm->LocalRotation = glm::slerp(Pitch(armSwing - reach), pose.RightArm, pose.RightHold);
  // _posed is never cleared once set. Until then the model's rotation is left alone, because
  // PlayerController writes that same rotation on the walking farmer.
  if (_posed)
    Object().LocalRotation = glm::angleAxis(glm::radians(pose.Turn), glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::angleAxis(glm::radians(pose.Lean), glm::vec3(0.0f, 0.0f, 1.0f));
}

engine::SceneObject& BuildFarmerModel(engine::Scene& scene, engine::SceneObject& farmer,
                                      std::vector<engine::Ref<engine::SceneObject>>& sickles) {
  // PlayerController turns Child(0) as the model, so another child ahead of it would be turned
  // instead.
  assert(farmer.Children().empty() && "the model must be the farmer's first child");
  engine::SceneObject& model = Part(scene, "Model", farmer, glm::vec3(0.0f),
                                    {
                                        MeshPart::Box({0.62f, 0.72f, 0.38f}).At({0.0f, 1.2f, 0.0f}).Tinted(Overalls),
                                        MeshPart::Box({0.64f, 0.3f, 0.4f}).At({0.0f, 1.5f, 0.0f}).Tinted(Shirt),
                                        MeshPart::Sphere(0.27f).At({0.0f, 1.88f, 0.0f}).Tinted(Skin),
                                        MeshPart::Sphere(0.06f).At({0.0f, 1.86f, 0.27f}).Tinted(Skin),
                                        MeshPart::Sphere(0.035f).At({-0.09f, 1.94f, 0.24f}).Tinted(Eyes),
                                        MeshPart::Sphere(0.035f).At({0.09f, 1.94f, 0.24f}).Tinted(Eyes),
                                        MeshPart::Cylinder(0.46f, 0.05f).At({0.0f, 2.06f, 0.0f}).Tinted(Straw),
                                        MeshPart::Cylinder(0.24f, 0.24f).At({0.0f, 2.2f, 0.0f}).Tinted(Straw),
                                        MeshPart::Box({0.5f, 0.06f, 0.4f}).At({0.0f, 0.88f, 0.0f}).Tinted(Leather),
                                    });
  auto& animator = model.AddComponent<engine::Animator>();
  // The intro's figure has no PlayerController to set this; a pace of 0 would hold its arms out as
  // if in a ripe garden.
  animator.SetFloat("Speed", 1.0f);
  auto& walk = model.AddComponent<FarmerModel>();

  // The pivot sits at the hip, 0.86 up, and the boot ends 0.86 below it (0.79 + 0.07), so a
  // straight leg just reaches the ground. Changing one number means changing the others.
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
    sickle.SetActive(false);
    // Appended left hand first, then right; whatever the caller's list already held stays.
    sickles.push_back(sickle.SelfRef());
  }
  return model;
}

} // namespace game
