/*
 * Drives one object's emission colour by changing its renderer's property block. Fades and pulses
 * are coroutines that share _isAnimating: a routine sets it and clears it at its end, and while it
 * is set a new fade or pulse is turned away. OnDisable has to clear the flag itself, because a
 * stopped routine does not reach its own last lines.
 */
#include "game/presentation/MPBController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"

#include <algorithm>

namespace game {

namespace {

const glm::vec4 NoGlow{0.0f, 0.0f, 0.0f, 1.0f};

// The clamp holds an overshoot at the target; 0.25 s of 0.5 s gives a share of 0.5. The duration
// must not be zero, which the loops ensure, as Before is false for it from the start.
glm::vec4 Blend(const glm::vec4& from, const glm::vec4& to, double t, double duration) {
  const float share = static_cast<float>(std::clamp(t / duration, 0.0, 1.0));
  return from + (to - from) * share;
}

// Frame times are sums of 1/60 s: a 0.5 s fade ends on its 30th frame, not its 31st.
bool Before(double t, double duration) { return t + engine::TimeEpsilon < duration; }

} // namespace

const int MPBController::Color1 = engine::MaterialPropertyBlock::PropertyToId("_EmissionColor");

void MPBController::Awake() {
  if (!Renderer())
    engine::LogWarning("glow on '{}': the object has no mesh renderer; its glow cannot change", Object().Name);
}

// The cached reference is mutable so that the const CurrentColor can fill it too. Gives null when
// the object has no mesh renderer.
engine::MeshRenderer* MPBController::Renderer() const {
  // Looked up late as well: a colour may be set before the object first wakes.
  if (!_renderer) _renderer = engine::RefOf(Object().GetComponent<engine::MeshRenderer>());
  return _renderer.Get();
}

void MPBController::SetColor(const glm::vec4& colour) {
  engine::MeshRenderer* renderer = Renderer();
  if (!renderer) return;
  // Round trip through the renderer so overrides set by others on this object survive.
  renderer->GetPropertyBlock(_materialPropertyBlock);
  _materialPropertyBlock.SetColor(Color1, colour);
  renderer->SetPropertyBlock(_materialPropertyBlock);
}

void MPBController::ResetColor() { SetColor(NoGlow); }

glm::vec4 MPBController::CurrentColor() const {
  const engine::MeshRenderer* renderer = Renderer();
  return renderer ? renderer->DrawnEmission() : NoGlow;
}

void MPBController::AnimateColor(const glm::vec4& target, float duration) {
  if (_isAnimating) return;
  auto& coroutines = Services().Coroutines();
  coroutines.Stop(_animateColorCoroutine);
  _animateColorCoroutine = coroutines.Start(AnimateColorRoutine(target, duration), engine::RefOf(this));
}

engine::Task MPBController::AnimateColorRoutine(glm::vec4 target, float duration) {
  _isAnimating = true;
  // Starting from the glow drawn now lets the fade begin without a jump.
  const glm::vec4 start = CurrentColor();
  for (double t = 0.0; Before(t, duration);) {
    SetColor(Blend(start, target, t, duration));
    t += Services().Time().DeltaTime;
    co_await engine::NextFrame{};
  }
  // The loop draws only shares below 1, so the exact target is set here. A zero duration comes
  // straight to this line.
  SetColor(target);
  _isAnimating = false;
}

void MPBController::StartColorPulse(const glm::vec4& colorA, const glm::vec4& colorB, float cycleDuration, int loops) {
  if (_isAnimating) return;
  auto& coroutines = Services().Coroutines();
  coroutines.Stop(_colorPulseCoroutine);
  if (!Object().ActiveInHierarchy()) return;
  _colorPulseCoroutine = coroutines.Start(ColorPulseRoutine(colorA, colorB, cycleDuration, loops), engine::RefOf(this));
}

engine::Task MPBController::ColorPulseRoutine(glm::vec4 colorA, glm::vec4 colorB, float cycleDuration, int loops) {
  _isAnimating = true;
  const double half = cycleDuration / 2.0;
  // Each loop is two transitions, there and back; written inline so a long pulse allocates
  // nothing after it starts.
  for (int leg = 0; leg < 2 * loops; ++leg) {
    // Even legs run from colorA to colorB and odd ones back: 3 loops with a 1 s cycle make 6 legs
    // of 0.5 s.
    const glm::vec4& from = leg % 2 == 0 ? colorA : colorB;
    const glm::vec4& to = leg % 2 == 0 ? colorB : colorA;
    for (double t = 0.0; Before(t, half);) {
      SetColor(Blend(from, to, t, half));
      t += Services().Time().DeltaTime;
      co_await engine::NextFrame{};
    }
    SetColor(to);
  }
  // With zero loops no leg runs, and this is the only colour set.
  SetColor(colorA);
  _isAnimating = false;
}

void MPBController::StopRoutines() {
  auto& coroutines = Services().Coroutines();
  coroutines.Stop(_animateColorCoroutine);
  coroutines.Stop(_colorPulseCoroutine);
  _animateColorCoroutine = 0;
  _colorPulseCoroutine = 0;
}

void MPBController::OnDisable() {
  // With nothing running the glow is left alone, so a colour set directly outlasts the object
  // being hidden.
  if (!_isAnimating) return;
  StopRoutines();
  _isAnimating = false;
  ResetColor();
}

} // namespace game
