/*
 * Opens the linked description window under this object's name, unless the window is missing or
 * already active.
 */
#include "game/presentation/ItemDescriptionShow.h"

namespace game {

void ItemDescriptionShow::PressButton() {
  auto* window = itemDescription.Get();
  if (!window || window->windowIsActive) return;
  window->ShowDescription(Object().Name);
}

} // namespace game
