#pragma once
// A pop-up canvas on a volume: the volume object's first child is hidden at start, grows from a
// uniform 0.001 to its laid-out scale in 0.125 s (out-back) when the farmer (tag "Player")
// enters, and shrinks back and hides when it leaves. The scale tweens are keyed by the volume
// object, so an enter during the shrink cancels it and the pop-up stays shown.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace game {

class CanvasActivator : public engine::Component {
public:
  static constexpr float PopDuration = 0.125f;
  static constexpr float HiddenScale = 0.001f;

  // The pop-up's local scale as laid out, taken at start.
  glm::vec3 _scale{1.0f};

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

private:
  engine::SceneObject* Popup() const;
};

} // namespace game
