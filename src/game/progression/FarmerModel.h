#pragma once
// The farmer's look and its walk: limbs that swing with the measured speed (the animator's
// "Velocity"), a stride that slows with its "Speed" (0 in a ripe garden, where the arms hold the
// sickles out to cut), a chop on each "Garden" trigger, and a still pose when idle. It sits on the
// visual model, the first child of the farmer, and turns nothing but the limbs.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace game {

class FarmerModel : public engine::Component {
public:
  // Measured speed (units per second) at which the limbs swing their widest.
  float FullSwingSpeed = 5.0f;
  float MaxSwingDegrees = 38.0f;
  // World units covered by one full stride (both legs).
  float StrideLength = 1.8f;
  engine::Ref<engine::SceneObject> LeftLeg, RightLeg, LeftArm, RightArm;

  // Degrees the left leg is turned forward now; the right leg and the arms mirror it.
  float LegSwing() const { return _legSwing; }

  void Start() override;
  void Update() override;

private:
  engine::Ref<engine::Animator> _animator;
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
