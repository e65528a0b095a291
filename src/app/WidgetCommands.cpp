/*
 * Answers questions about widgets and taps them. Every handler but Widgets finds its target
 * through one helper, which throws under the command's own name when the path leads nowhere, so
 * the handlers need no null check.
 */
#include "app/WidgetCommands.h"

#include "app/CommandArguments.h"
#include "app/WidgetList.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

namespace app::commands {

namespace {

// The widget at the path the command's first word names.
engine::SceneObject& Widget(CommandCall& call) {
  engine::SceneObject* widget = call.Engine().Ui().FindWidget(call.Arg(0));
  if (widget == nullptr) throw CommandError(call.Name() + ": nothing at " + call.Arg(0));
  return *widget;
}

} // namespace

using nlohmann::json;

json Tap(CommandCall& call) {
  std::string error;
  if (!call.Engine().Ui().Tap(Widget(call), &error)) throw CommandError("tap: " + error);
  return Ok();
}

json Widgets(CommandCall& call) {
  // No argument means an empty prefix, which lists everything pressable.
  const std::string prefix = call.ArgCount() == 1 ? call.Arg(0) : std::string();
  return {{"ok", true}, {"value", PressableWidgets(call.Engine(), prefix)}};
}

json Text(CommandCall& call) {
  engine::SceneObject& widget = Widget(call);
  // The input is tried first, so a text field answers with its own content and not with a label
  // among its children. A label may sit below the widget, so a button's path can answer with its
  // caption.
  if (const auto* field = widget.GetComponent<engine::TextInput>()) return {{"ok", true}, {"value", field->GetText()}};
  if (const auto* label = widget.GetComponentInChildren<engine::Text>()) return {{"ok", true}, {"value", label->text}};
  throw CommandError("text: " + call.Arg(0) + " shows no text");
}

// A path with nothing at it is an error here, not false.
json Visible(CommandCall& call) { return {{"ok", true}, {"value", call.Engine().Ui().IsVisible(Widget(call))}}; }

json Interactable(CommandCall& call) {
  const auto state = engine::UiSystem::InteractableState(Widget(call));
  if (!state) throw CommandError("interactable: " + call.Arg(0) + " is not a control that can be switched off");
  return {{"ok", true}, {"value", *state}};
}

} // namespace app::commands
