#include "game/presentation/RenamePanel.h"

#include "engine/log/Log.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "game/core/EX_GameManager.h"
#include "game/core/HapticFeedback.h"
#include "game/presentation/PanelKit.h"

#include <string>
#include <utility>

namespace game {

void RenamePanel::Show(std::function<void()> onNamed) {
  _onNamed = std::move(onNamed);
  // A first naming cannot be put off: the game goes on only with a name.
  if (auto* close = CloseButton.Get()) close->SetActive(!_onNamed);
  auto* field = RenameInputField.Get();
  const std::string name = EX_GameManager::FarmNameState.Get(Services());
  if (field) {
    const bool unnamed = name == EX_GameManager::FarmNameState.Default;
    field->Placeholder = unnamed ? std::string(Placeholder) : std::string();
    field->SetTextWithoutNotify(unnamed ? std::string_view() : std::string_view(name));
  }
  SetRenameButton();
  Open();
  Services().Coroutines().Start(FocusNextFrame(), engine::RefOf(this));
}

engine::Task RenamePanel::FocusNextFrame() {
  co_await engine::NextFrame{};
  if (auto* field = RenameInputField.Get(); field && IsUp()) field->Focus();
}

void RenamePanel::SetRenameButton() {
  auto* button = RenameBtn.Get();
  if (!button) return;
  const auto* field = RenameInputField.Get();
  button->Interactable = field && !field->GetText().empty();
  // Faded while it cannot be pressed, so the finger is not invited.
  if (auto* face = button->Object().GetComponent<engine::Image>()) face->color.a = button->Interactable ? 1.0f : 0.45f;
}

void RenamePanel::RenameFarm() {
  HapticFeedback::RigidImpact(Services().Haptics());
  const auto* field = RenameInputField.Get();
  // The button takes no press while the field is empty; a call by code with no text keeps the name.
  if (!field || field->GetText().empty()) {
    engine::LogWarning("RenameFarm: the new name is empty; the farm keeps its name");
    return;
  }
  EX_GameManager::FarmNameState.Set(Services(), field->GetText());
  if (auto* gm = EX_GameManager::Instance(Services())) gm->SetFarmNameTexts();
  HideIfUp();
  // Taken before the call, so a call that opens the panel again keeps its own.
  if (auto onNamed = std::exchange(_onNamed, {})) onNamed();
}

void RenamePanel::Hide() { HideIfUp(); }

RenamePanel& BuildRenamePanel(engine::SceneObject& canvas) {
  using namespace widgets;
  auto& content = ModalPanel(canvas, "RenamePanel", {440.0f, 360.0f}, {0.0f, 140.0f});
  engine::SceneObject& object = *content.Parent();
  auto& panel = object.AddComponent<RenamePanel>();
  CardTitle(content, "NAME YOUR FARM", 36.0f, {380.0f, 56.0f}, 22.0f);

  auto& fieldObject = Child(content, "RenameInputField");
  Centered(fieldObject, {360.0f, 76.0f}, {0.0f, 20.0f});
  Fill(fieldObject, White, 20.0f);
  auto& field = fieldObject.AddComponent<engine::TextInput>();
  field.FontSize = 32.0f;
  field.Align = engine::TextAlign::Center;
  field.TextColor = Ink;
  // Long enough for a name, short enough for the signs.
  field.CharacterLimit = 16;
  field.onValueChanged.Subscribe([&panel](const std::string&) { panel.SetRenameButton(); }).Release();
  panel.RenameInputField = engine::RefOf(&field);

  auto& confirm = Child(content, "RenameBtn");
  Centered(confirm, {260.0f, 76.0f}, {0.0f, -100.0f});
  auto& button = CaptionButton(confirm, Green, "RENAME", 32.0f, 38.0f);
  button.onClick.Subscribe([&panel] { panel.RenameFarm(); }).Release();
  panel.RenameBtn = engine::RefOf(&button);

  auto& close = Child(content, "CloseButton");
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-10.0f, -10.0f});
  CaptionButton(close, Red, "", 30.0f, 32.0f).onClick.Subscribe([&panel] { panel.Hide(); }).Release();
  Icon(close, "Icon", "Close", {36.0f, 36.0f}, {0.0f, 0.0f});
  panel.CloseButton = close.SelfRef();

  object.SetActive(false);
  return panel;
}

} // namespace game
