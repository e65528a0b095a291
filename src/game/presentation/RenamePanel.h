#pragma once
// The rename panel: the farm's name onto every farm-name sign ("Canvas/RenamePanel", its content
// "Content" with "RenameInputField", "RenameBtn" and "CloseButton").
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "game/presentation/PopPanel.h"

#include <string_view>

namespace game {

class RenamePanel : public PopPanel {
public:
  // The placeholder of the field while the farm keeps its default name.
  static constexpr std::string_view Placeholder = "Farm Name...";

  engine::Ref<engine::TextInput> RenameInputField;
  engine::Ref<engine::Button> RenameBtn;

  // The field opens on the farm's name, or empty with the placeholder while it has none.
  void Show();
  // The rename button takes a press exactly while the field holds some text.
  void SetRenameButton();
  // Stores the field's text as the farm's name, onto every farm-name sign at once.
  void RenameFarm();
  void Hide();
};

RenamePanel& BuildRenamePanel(engine::SceneObject& canvas);

} // namespace game
