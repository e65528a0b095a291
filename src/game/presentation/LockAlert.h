#pragma once
// The alert a press on a locked page's button shows ("Canvas/AlertText", an image, its text
// "Text"): it fades in, holds and fades out, 1.325 s of real time in all, the input off
// meanwhile. A new alert over a running one takes its place and its hold on the input.
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace game {

class LockAlert : public engine::Component {
public:
  static constexpr float FadeTime = 0.075f; // real seconds
  static constexpr float HoldTime = 1.25f;  // real seconds before it fades out

  void Show(const std::string& text, glm::vec4 col);

private:
  void Finish();

  bool _running = false;
};

LockAlert& BuildLockAlert(engine::SceneObject& canvas);

} // namespace game
