/*
 * Edits a UTF-8 string without splitting characters and passes focus requests to UiSystem. Type
 * and Backspace build a new string and hand it to SetText, so the character limit and the change
 * notice apply to them as well.
 */
#include "engine/ui/TextInput.h"

#include "engine/scene/Services.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character; other bytes start one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte length of the first `limit` characters of a UTF-8 text.
size_t PrefixOfCharacters(std::string_view text, size_t limit) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // Checked only at a starting byte, so the cut falls between characters: a two-byte character
    // followed by "a", with limit 1, gives 2.
    if (count == limit) return i;
    ++count;
  }
  return text.size();
}

} // namespace

void TextInput::SetText(std::string_view text) {
  const std::string before = _text;
  SetTextWithoutNotify(text);
  if (_text != before) onValueChanged.Invoke(_text);
}

void TextInput::SetTextWithoutNotify(std::string_view text) {
  if (CharacterLimit > 0) text = text.substr(0, PrefixOfCharacters(text, static_cast<size_t>(CharacterLimit)));
  _text.assign(text);
}

void TextInput::Focus() {
  if (_focused || !IsInteractable()) return;
  Services().Ui().SetFocus(this);
}

void TextInput::Blur() {
  if (!_focused) return;
  Services().Ui().SetFocus(nullptr);
}

void TextInput::Type(std::string_view utf8) {
  std::string next = _text;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) next.push_back(c);
  SetText(next);
}

void TextInput::Backspace() {
  if (_text.empty()) return;
  // Steps back from the last byte to the one that starts its character, so all of its bytes go
  // together.
  size_t end = _text.size() - 1;
  while (end > 0 && IsContinuation(_text[end])) --end;
  const std::string next = _text.substr(0, end);
  SetText(next);
}

} // namespace engine
