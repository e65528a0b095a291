/*
 * Hides the button's own object even when Panel is unset.
 */
#include "game/presentation/CloseButton.h"

namespace game {

void CloseButton::Close() {
  if (auto* panel = Panel.Get()) panel->SetActive(false);
  Object().SetActive(false);
}

} // namespace game
