/*
 * Turns pointer presses into clicks and keeps the image's colour in step with the button's state.
 * A press may start a repeating coroutine; the release stops it and clicks once itself.
 */
#include "game/presentation/C_Button.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/ui/Image.h"
#include "game/core/HapticFeedback.h"
#include "game/services/EventManager.h"

namespace game {

void C_Button::Awake() { SetInteractable(Interactable); }

void C_Button::Paint(const glm::vec4& colour) {
  if (auto* image = Object().GetComponent<engine::Image>()) image->color = colour;
}

void C_Button::SetInteractable(bool _interactable) {
  Interactable = _interactable;
  Paint(Interactable ? NormalColor : DisabledColor);
}

// Any earlier repeat is stopped before a new one starts, so at most one runs per button.
void C_Button::OnPointerDown(const engine::PointerEvent&) {
  if (!Interactable) return;
  if (CanHold) {
    _holding = true;
    StopHold();
    _holdCoroutine = Services().Coroutines().Start(HoldSequence(), engine::RefOf(this));
  }
  Paint(PressedColor);
}

void C_Button::OnPointerUp(const engine::PointerEvent&) {
  // The finger is up whatever the button's state: a hold left running would repeat once the
  // button is interactable again.
  StopHold();
  _holding = false;
  if (!Interactable) return;
  Paint(NormalColor);
  OnClicked();
}

// Shared by release and repeat, so both vibrate and notify alike.
void C_Button::OnClicked() {
  if (PlayVibration) HapticFeedback::Play(Services().Haptics(), VibrationType);
  OnClick.Invoke();
}

void C_Button::StopHold() {
  if (_holdCoroutine != 0) Services().Coroutines().Stop(_holdCoroutine);
  _holdCoroutine = 0;
}

// Held for 0.65 s, the button clicks at about 0.4, 0.5 and 0.6 s and once more on release.
engine::Task C_Button::HoldSequence() {
  co_await engine::Seconds{0.4};
  auto inputOn = [this] {
    auto* events = EventManager::Instance(Services());
    return events && events->IsEventSystemEnabled();
  };
  while (_holding && Interactable && inputOn()) {
    OnClicked();
    Paint(PressedColor);
    co_await engine::Seconds{0.05};
    // The click may have disabled the button, so the colour is chosen afresh.
    Paint(Interactable ? NormalColor : DisabledColor);
    co_await engine::Seconds{0.05};
  }
}

} // namespace game
