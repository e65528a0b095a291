#pragma once
// A widget the finger can operate: buttons, sliders, scroll bars, text inputs, and the game's
// own controls that derive from it (the automation's tap and interactable read this class).
#include "engine/scene/Component.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class Selectable : public Component, public UiPointerHandler {
public:
  bool Interactable = true;

  // Interactable, active and enabled, and no CanvasGroup above it locked.
  bool IsInteractable() const;
  std::optional<bool> InteractableState() const override { return IsInteractable(); }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class UiSystem;
  // Before its children are laid out: widgets that drive parts of themselves (a slider's fill
  // and handle) set them here.
  virtual void BeforeLayout() {}
  // Whether BeforeLayout reads settings of its own (a value, a direction): such widgets are
  // asked at every layout, changed or not.
  virtual bool DrivesLayout() const { return false; }
};

} // namespace engine
