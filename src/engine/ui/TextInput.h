#pragma once
// A one-line text field. A tap focuses it; while it has the focus, what the user types is
// added to it, Backspace takes the last character away and Return ends the edit. A press
// anywhere else also ends the edit. It draws its own text, or its placeholder while empty.
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawCommand.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

class TextInput : public Selectable {
public:
  std::string Placeholder;
  // Characters (not bytes); 0: no limit.
  int CharacterLimit = 0;
  // Canvas units of font height.
  float FontSize = 24.0f;
  TextAlign Align = TextAlign::Left;
  glm::vec4 TextColor{0.0f, 0.0f, 0.0f, 1.0f};
  glm::vec4 PlaceholderColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Each change of the text, typed or set.
  Event<const std::string&> onValueChanged;
  // The focus left the field.
  Event<const std::string&> onEndEdit;

  const std::string& GetText() const { return _text; }
  // Cut to CharacterLimit; notifies when the text changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool IsFocused() const { return _focused; }
  // Takes the focus (and the on-screen keyboard), if interactable.
  void Focus();
  void Blur();

  // Typed text (UTF-8); control characters are dropped.
  void Type(std::string_view utf8);
  void Backspace();

  void OnPointerClick(const PointerEvent&) override { Focus(); }
  void OnDisable() override {
    Blur();
    Selectable::OnDisable();
  }

private:
  friend class UiSystem;
  std::string _text;
  bool _focused = false;
};

} // namespace engine
