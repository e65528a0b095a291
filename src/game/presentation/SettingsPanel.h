#pragma once
// The settings panel ("Canvas/SettingsPanel", its content "Content" with the switches
// "HapticSlider", "SoundSlider", "MusicSlider", "RenameButton" or "LeaveButton", and
// "CloseButton"), and the settings button that opens it ("Canvas/SettingsButton").
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "game/presentation/PopPanel.h"

namespace game {

class MenuManager;

class SettingsPanel : public PopPanel {
public:
  engine::Ref<engine::Slider> HapticSlider;
  engine::Ref<engine::Slider> SoundSlider;
  engine::Ref<engine::Slider> MusicSlider;
  engine::Ref<engine::SceneObject> Settings_RenameBtn;
  // Shown only in a field: leaves the run.
  engine::Ref<engine::SceneObject> Settings_LeaveBtn;

  // Rename in the base, leave in a field.
  void Show();
  void Hide();
  // The three switches from the stored values, and the haptics switched on exactly when the
  // vibration setting is 1.
  void Refresh();
  void ToggleVibration();
  void ToggleSound();
  void ToggleMusic();
};

// The rename button opens the rename panel through the menu.
SettingsPanel& BuildSettingsPanel(engine::SceneObject& canvas, MenuManager& menu);
engine::SceneObject& BuildSettingsButton(engine::SceneObject& canvas, MenuManager& menu);

} // namespace game
