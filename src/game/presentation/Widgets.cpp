/*
 * Small components that act on objects given by reference and skip those that are unset. The image
 * scroll and the switch display are worked out anew each frame, the loading text runs as a
 * coroutine, and the buttons, the item window opener and the notification act when called.
 */
#include "game/presentation/Widgets.h"

#include "engine/log/Log.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Image.h"

namespace game {

void RawImageSlide::Start() { _startTime = Services().Time().Time; }

void RawImageSlide::Update() {
  auto* image = Object().GetComponent<engine::Image>();
  if (!image) return;
  // Taken from the total time rather than added up per frame, so rounding does not build up: 3 s
  // at 0.1 gives 0.3.
  const float since = static_cast<float>(Services().Time().Time - _startTime);
  image->UvRect = {since * offset.x, since * offset.y, image->UvRect.z, image->UvRect.w};
}

void LoadingTextAnim::Start() {
  if (!loadingText) loadingText = engine::RefOf(Object().GetComponent<engine::Text>());
  Services().Coroutines().Start(Animate(), engine::RefOf(this));
}

engine::Task LoadingTextAnim::Animate() {
  // Runs 0, 1, 2, 3, then 0 again; the text is rebuilt from baseText, so stops never pile up.
  for (int n = 0;; n = (n + 1) % 4) {
    if (auto* text = loadingText.Get()) text->text = baseText + std::string(static_cast<size_t>(n), '.');
    co_await engine::Seconds{animationInterval};
  }
}

void OnOff::Start() {
  if (auto* on = textON.Get()) on->SetActive(false);
}

void OnOff::Update() {
  // With no switch set, this reads as off.
  const bool isOn = switchSlide && switchSlide->textIsOn;
  if (auto* on = textON.Get()) on->SetActive(isOn);
  if (auto* off = textOFF.Get()) off->SetActive(!isOn);
}

void CloseButton::Close() {
  if (auto* panel = Panel.Get()) panel->SetActive(false);
  // The button hides itself too, so reopening the panel means activating both.
  Object().SetActive(false);
}

void CustomButton::OnPointerDown(const engine::PointerEvent&) {
  if (auto* pressed = PressedButton.Get()) pressed->SetActive(true);
  if (auto* normal = NormalButton.Get()) normal->SetActive(false);
}

void CustomButton::OnPointerUp(const engine::PointerEvent&) {
  if (auto* normal = NormalButton.Get()) normal->SetActive(true);
  if (auto* pressed = PressedButton.Get()) pressed->SetActive(false);
  Pressed();
}

void CustomButton::Pressed() { engine::LogInfo(" Called From Press Up"); }

void ItemDescriptionShow::PressButton() {
  auto* window = itemDescription.Get();
  // An open window keeps its item until windowIsActive is cleared.
  if (!window || window->windowIsActive) return;
  window->ShowDescription(Object().Name);
}

void Notification::OutPutNotification(const std::string& text) {
  if (auto* label = outPutText.Get()) label->text = text + "  Is Now Your Friend";
}

} // namespace game
