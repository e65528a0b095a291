/*
 * Switches a wagon's body on or off, doing nothing without a Parent.
 */
#include "game/field/WagonModel.h"

namespace game {

void WagonModel::Show(bool shown) const {
  if (engine::SceneObject* body = Parent.Get()) body->SetActive(shown);
}

} // namespace game
