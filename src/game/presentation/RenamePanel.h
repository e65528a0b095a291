#pragma once
// The rename panel: the farm's name onto every farm-name sign ("Canvas/RenamePanel", its content
// "Content" with "RenameInputField", "RenameBtn" and "CloseButton").
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "game/presentation/PopPanel.h"

#include <functional>
#include <string_view>

namespace game {

class RenamePanel : public PopPanel {
public:
  // The placeholder of the field while the farm keeps its default name.
  static constexpr std::string_view Placeholder = "Farm Name...";

  engine::Ref<engine::TextInput> RenameInputField;
  engine::Ref<engine::Button> RenameBtn;
  engine::Ref<engine::SceneObject> CloseButton;

  // The field opens on the farm's name, or empty with the placeholder while it has none, and takes
  // the focus (the keyboard) a frame later. Given onNamed, the panel is the farm's first naming:
  // it has no close button, and onNamed runs once a name is confirmed.
  void Show(std::function<void()> onNamed = {});
  // The rename button takes a press exactly while the field holds some text.
  void SetRenameButton();
  // Stores the field's text as the farm's name, onto every farm-name sign at once, closes the
  // panel and runs the first naming's onNamed.
  void RenameFarm();
  void Hide();

private:
  engine::Task FocusNextFrame();

  std::function<void()> _onNamed;
};

RenamePanel& BuildRenamePanel(engine::SceneObject& canvas);

} // namespace game
