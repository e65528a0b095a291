#pragma once
// The base of the panels that pop in and out: they open and close as every panel of the game does
// (PanelMotion: the content pops in 0.125 s of real time, no press while it closes).
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PanelMotion.h"

#include <functional>

namespace game {

class PopPanel : public engine::Component {
public:
  static constexpr float PopTime = PanelMotion::PopTime; // real seconds of a pop-in or pop-out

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
