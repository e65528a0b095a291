#pragma once
// The standard opening and closing of every panel: its first child (the content) pops in from
// 0.8 or out to 0.8 in 0.125 s of real time, so it works while the game is paused; action runs
// 0.125 s after the call. From the start of a closing until the next opening the panel's controls
// take no press (a CanvasGroup, added on the first call, locks them), so a second tap during the
// pop-out cannot repeat what the first did. Once warm, neither allocates when no action is given.
#include "engine/scene/SceneObject.h"

#include <functional>

namespace game {

class PanelMotion {
public:
  static constexpr float PopTime = 0.125f; // real seconds of a panel's pop-in or pop-out

  static void Open(engine::SceneObject& panel, std::function<void()> action = {});
  static void Hide(engine::SceneObject& panel, std::function<void()> action = {});
};

} // namespace game
