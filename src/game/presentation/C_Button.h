#pragma once
// A button on an image that clicks on release and, when CanHold is set, repeats its click while
// held: after 0.4 s, then every 0.1 s (game time), while input stays on.
#include "engine/haptics/HapticPreset.h"
#include "engine/scene/Event.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/time/CoroutineRunner.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Image;
}

namespace game {

class C_Button : public engine::Component, public engine::UiPointerHandler {
public:
  bool Interactable = true;
  glm::vec4 NormalColor{1.0f};
  glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  engine::Event<> OnClick;
  bool isSpendButton = false;
  bool CanHold = false;
  bool PlayVibration = false;
  engine::HapticPreset VibrationType = engine::HapticPreset::RigidImpact;

  void Awake() override;
  void SetInteractable(bool _interactable);
  void OnPointerDown(const engine::PointerEvent&) override;
  void OnPointerUp(const engine::PointerEvent&) override;
  void OnClicked();
  bool IsHolding() const { return _holding; }
  std::optional<bool> InteractableState() const override { return Interactable; }

private:
  engine::Task HoldSequence();
  void StopHold();
  void Paint(const glm::vec4& colour);

  bool _holding = false;
  engine::CoroutineRunner::Id _holdCoroutine = 0;
};

} // namespace game
