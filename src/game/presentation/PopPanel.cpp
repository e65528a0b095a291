/*
 * Passes opening and closing on to PanelMotion with the caller's action, and adds a member form
 * that closes the component's own object only while it is active.
 */
#include "game/presentation/PopPanel.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/core/PanelMotion.h"

namespace game {

void PopPanel::Open(engine::SceneObject& panel, std::function<void()> action) { PanelMotion::Open(panel, std::move(action)); }

void PopPanel::Hide(engine::SceneObject& panel, std::function<void()> action) { PanelMotion::Hide(panel, std::move(action)); }

void PopPanel::HideIfUp(std::function<void()> action) {
  if (IsUp()) Hide(Object(), std::move(action));
}

// Without a game manager or its player controller this changes nothing.
void PopPanel::LetPlayerWalk(bool canMove) const {
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->_PlayerController) gm->_PlayerController->_canMove = canMove;
}

} // namespace game
