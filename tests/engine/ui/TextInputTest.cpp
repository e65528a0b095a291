// A text field takes what is typed while it has the focus.
#include "UiFixture.h"

#include "engine/ui/TextInput.h"

#include <gtest/gtest.h>

namespace {

using glm::vec2;

// Tests focus the field with a tap, feed it text or keys a frame at a time, and compare its text
// with the two logs: changes for every edit and ended for every finished one. "Elsewhere" gives
// them a widget to press outside the field.
class TextInputTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    auto& canvas = MakeCanvas(Active());
    field = &Box(canvas, "Name", 100, 100, 300, 50).Object().AddComponent<engine::TextInput>();
    field->Placeholder = "Farm Name...";
    Panel(canvas, "Elsewhere", 100, 400, 300, 50);
    tokens.push_back(field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); }));
    tokens.push_back(field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); }));
  }
  // The whole string arrives in one frame and counts as one change: "Acre" is logged once, not
  // letter by letter.
  void Type(std::string_view text) {
    In().QueueText(text);
    Frames(1);
  }
  // Press and release get a frame each, so the key is up again before the next stroke.
  void Press(engine::Key key) {
    In().QueueKey(key, true);
    Frames(1);
    In().QueueKey(key, false);
    Frames(1);
  }
  engine::TextInput* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
  std::vector<engine::Subscription> tokens;
};

constexpr vec2 OnField{250, 125};

TEST_F(TextInputTest, TypingReachesTheFieldOnlyWhileItHasTheFocus) {
  Type("ignored");
  EXPECT_EQ(field->GetText(), "");
  Tap(OnField);
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(Ui().FocusedInput(), field);
  Type("Acre");
  // Only the "s" is kept. The newline is dropped as text and does not end the edit, as the
  // Backspace below still works.
  Type("s\x01\n");
  EXPECT_EQ(field->GetText(), "Acres") << "control characters are dropped";
  Press(engine::Key::Backspace);
  EXPECT_EQ(field->GetText(), "Acre");
  EXPECT_EQ(changes, (std::vector<std::string>{"Acre", "Acres", "Acre"}));

  // The tap lands on "Elsewhere", and the edit ends once, with the final text.
  Tap({250, 425});
  EXPECT_FALSE(field->IsFocused()) << "a press elsewhere ends the edit";
  EXPECT_EQ(ended, (std::vector<std::string>{"Acre"}));
  Type("more");
  EXPECT_EQ(field->GetText(), "Acre");
}

TEST_F(TextInputTest, ReturnEndsTheEdit) {
  Tap(OnField);
  Type("Hill");
  // As a key, Return does end the edit.
  Press(engine::Key::Return);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Hill"}));
}

TEST_F(TextInputTest, TheLimitCountsCharactersNotBytes) {
  field->CharacterLimit = 3;
  Tap(OnField);
  // Each "é" takes two bytes in UTF-8. Three characters are five bytes here, and the fourth, "s",
  // is refused; a limit of three bytes would have stopped after "ét".
  Type("\xC3\xA9t\xC3\xA9s"); // "étés"
  EXPECT_EQ(field->GetText(), "\xC3\xA9t\xC3\xA9");
  Press(engine::Key::Backspace);
  EXPECT_EQ(field->GetText(), "\xC3\xA9t") << "backspace takes a whole character";
}

TEST_F(TextInputTest, ItDrawsThePlaceholderWhileEmpty) {
  std::vector<engine::UiDrawCommand> commands;
  auto shown = [&] {
    Ui().CollectDrawCommands(commands);
    for (const auto& c : commands)
      if (c.Kind == engine::UiDrawKind::Text) return c.Text;
    return std::string("<none>");
  };
  EXPECT_EQ(shown(), "Farm Name...");
  field->SetText("Meadow");
  EXPECT_EQ(shown(), "Meadow");
  field->Placeholder.clear();
  field->SetText("");
  // With text and placeholder both empty there is no text command, rather than one with an empty
  // string.
  EXPECT_EQ(shown(), "<none>");
}

TEST_F(TextInputTest, ANonInteractableFieldTakesNoFocus) {
  field->Interactable = false;
  Tap(OnField);
  EXPECT_FALSE(field->IsFocused());
  field->Interactable = true;
  Tap(OnField);
  ASSERT_TRUE(field->IsFocused());
  // Switched off in the middle of an edit: the frame that Type runs drops the focus, and the "x"
  // does not get in.
  field->Interactable = false;
  Type("x");
  EXPECT_FALSE(field->IsFocused()) << "losing interactability ends the edit";
  EXPECT_EQ(field->GetText(), "");
}

} // namespace
