#pragma once
// The one way every panel of the game opens and closes, and the base of the panels that pop.
//
// Opening pops the panel's first child (its content) in from 0.8, closing pops it out to 0.8,
// each in 0.125 s of real time, so it works while the game is paused; an action given runs
// 0.125 s after the call. From the start of a closing until the next opening the panel's
// controls take no press (a CanvasGroup, added on the first call, locks them), so a second tap
// during the pop-out cannot repeat what the first did. Once warm, neither allocates when no
// action is given.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <functional>

namespace game {

class PopPanel : public engine::Component {
public:
  static constexpr float PopTime = 0.125f; // real seconds of a pop-in or pop-out

  static void Open(engine::SceneObject& panel, std::function<void()> action = {});
  static void Hide(engine::SceneObject& panel, std::function<void()> action = {});

  // This panel, on the object it sits on.
  void Open(std::function<void()> action = {}) { Open(Object(), std::move(action)); }
  // Closes it if it is up; a panel already hidden is left as it is, and the action does not run.
  void HideIfUp(std::function<void()> action = {});
  bool IsUp() const { return Object().ActiveSelf(); }

protected:
  // The walking farmer stops while some pop-ups are up.
  void LetPlayerWalk(bool canMove) const;
};

} // namespace game
