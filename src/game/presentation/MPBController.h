#pragma once
// The glow (emission colour) of one drawn object, set through its own material overrides so the
// shared material and every other object using it stay as they are. Fades and pulses run one at
// a time, frame by frame in game time; black (0, 0, 0, 1) is no glow.
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/Task.h"

#include <glm/glm.hpp>

namespace game {

class MPBController : public engine::Component {
public:
  // Id of "_EmissionColor".
  static const int Color1;

  void Awake() override;
  // Switched off mid-fade or mid-pulse: everything stops and the glow goes black.
  void OnDisable() override;

  void SetColor(const glm::vec4& colour);
  void ResetColor();
  // Fades from the current glow to target over duration seconds. Ignored while a fade or pulse
  // runs.
  void AnimateColor(const glm::vec4& target, float duration);
  // loops times colorA to colorB and back, each way taking half of cycleDuration seconds, then
  // colorA. Ignored while a fade or pulse runs, or while the object is hidden.
  void StartColorPulse(const glm::vec4& colorA, const glm::vec4& colorB, float cycleDuration, int loops);

  bool IsAnimating() const { return _isAnimating; }
  // The glow drawn now: the override when this object holds one, else its material's.
  glm::vec4 CurrentColor() const;

private:
  engine::MeshRenderer* Renderer() const;
  engine::Task AnimateColorRoutine(glm::vec4 target, float duration);
  engine::Task ColorPulseRoutine(glm::vec4 colorA, glm::vec4 colorB, float cycleDuration, int loops);
  void StopRoutines();

  mutable engine::Ref<engine::MeshRenderer> _renderer;
  engine::MaterialPropertyBlock _materialPropertyBlock;
  bool _isAnimating = false;
  engine::CoroutineRunner::Id _animateColorCoroutine = 0;
  engine::CoroutineRunner::Id _colorPulseCoroutine = 0;
};

} // namespace game
