/*
 * Swaps two objects to show the pressed and the normal look; either may be unset. On release the
 * normal look returns before Pressed runs, which writes a log line.
 */
#include "game/presentation/CustomButton.h"

#include "engine/log/Log.h"

namespace game {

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

} // namespace game
