#pragma once
// The farmer's look and its walk: limbs that swing with the measured speed (the animator's
// "Velocity"), a stride that slows with its "Speed" (0 in a ripe garden, where the arms hold the
// sickles out to cut), a chop on each "Garden" trigger, and a still pose when idle. It sits on the
// visual model, the first child of the farmer, and turns the limbs.
//
// The intro's figure also takes poses, each by a trigger of the animator and blended in over
// PoseBlendSeconds: "LookBack" turns round to wave over the shoulder, "Think" brings a hand to the
// chin, "Idle" stands plain again. A posed model turns itself too; the walking farmer, which never
// takes a pose, keeps the turn its controller gives the model.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace game {

enum class FarmerPose { Idle, LookBack, Think };

class FarmerModel : public engine::Component {
public:
  static constexpr float PoseBlendSeconds = 0.4f;
  // Measured speed (units per second) at which the limbs swing their widest.
  float FullSwingSpeed = 5.0f;
  float MaxSwingDegrees = 38.0f;
  // World units covered by one full stride (both legs).
  float StrideLength = 1.8f;
  engine::Ref<engine::SceneObject> LeftLeg, RightLeg, LeftArm, RightArm;

  // Degrees the left leg is turned forward now; the right leg and the arms mirror it.
  float LegSwing() const { return _legSwing; }
  FarmerPose Pose() const { return _pose; }
  // 0 as a pose starts blending in, 1 once it holds.
  float PoseWeight() const { return _poseTime / PoseBlendSeconds; }

  // The end of a pose's state ("idle", "lookback", "think") at once, limbs and turn applied in the
  // same call, as if it had played out; pose triggers not yet taken are dropped. False, and no
  // change, for a state the model does not have.
  bool JumpToEndOfState(std::string_view state);

  void Start() override;
  void Update() override;

private:
  // A pose as the model holds it: its own turn about +y and lean (degrees), and each arm's turn
  // with how far it overrides the walk's swing (0 to 1).
  struct PoseShape {
    float Turn = 0.0f;
    float Lean = 0.0f;
    glm::quat LeftArm{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat RightArm{1.0f, 0.0f, 0.0f, 0.0f};
    float LeftHold = 0.0f;
    float RightHold = 0.0f;
  };
  static PoseShape ShapeOf(FarmerPose pose);
  static PoseShape Blend(const PoseShape& from, const PoseShape& to, float t);
  void TakePose(FarmerPose pose);
  // One step of the limbs by dt seconds (0: the pose now, applied as it stands).
  void Animate(float dt);

  engine::Ref<engine::Animator> _animator;
  FarmerPose _pose = FarmerPose::Idle;
  // Seconds into the current pose's blend, up to PoseBlendSeconds.
  float _poseTime = PoseBlendSeconds;
  PoseShape _poseFrom;
  bool _posed = false;
  float _phase = 0.0f;
  float _amplitude = 0.0f;
  float _legSwing = 0.0f;
  // Seconds left of the chop started by a "Garden" trigger.
  float _chop = 0.0f;
};

// Builds the visual model as the first child of `farmer` and returns it; the two sickles, built
// hidden in its hands, are added to `sickles`.
engine::SceneObject& BuildFarmerModel(engine::Scene& scene, engine::SceneObject& farmer,
                                      std::vector<engine::Ref<engine::SceneObject>>& sickles);

} // namespace game
