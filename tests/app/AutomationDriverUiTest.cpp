// The automation's widget commands on a small interface laid over the running game.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class AutomationDriverUi : public testing_support::GameFixture {
protected:
  // Lays a 200 by 80 button over the running game at ProbeCanvas/Go, with its caption on the child
  // Label. Call it after Launch, since it builds into the running host's active scene.
  engine::Button& AddButton() {
    engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
    auto& canvas = scene.CreateObject("ProbeCanvas");
    canvas.AddComponent<engine::RectTransform>();
    // The high order keeps the probe above the game's own canvases, so a press at its place lands
    // on it.
    canvas.AddComponent<engine::Canvas>().SortOrder = 1000;
    auto& object = scene.CreateObject("Go", &canvas);
    object.AddComponent<engine::RectTransform>().SizeDelta = {200, 80};
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& label = scene.CreateObject("Label", &object);
    label.AddComponent<engine::RectTransform>().Stretch();
    label.AddComponent<engine::Text>().text = "GO";
    return button;
  }
};

TEST_F(AutomationDriverUi, TapClicksAButtonAndTheReadersDescribeIt) {
  Launch();
  engine::Button& button = AddButton();
  int clicks = 0;
  auto token = button.onClick.Subscribe([&] { ++clicks; });

  EXPECT_EQ(Run("tap ProbeCanvas/Go")["ok"], true);
  EXPECT_EQ(clicks, 1);
  // Go itself holds no text component; the answer comes from its child Label.
  EXPECT_EQ(Value("text ProbeCanvas/Go"), "GO");
  EXPECT_EQ(Value("visible ProbeCanvas/Go"), true);
  EXPECT_EQ(Value("interactable ProbeCanvas/Go"), true);

  button.Interactable = false;
  EXPECT_EQ(Value("interactable ProbeCanvas/Go"), false);
  // Each line breaks one rule: a disabled button, a missing path or argument, an object that is no
  // control, an unknown pointer verb, or a joystick push with too few values, a letter for a
  // number or a negative time. All must answer with an error text.
  for (const char* line : {"tap ProbeCanvas/Go", "tap ProbeCanvas/Nowhere", "tap", "text ProbeCanvas/Nowhere",
                           "interactable ProbeCanvas/Go/Label", "pointer down 1", "pointer sideways 1 2",
                           "pointer move x 2", "joystick 1 0", "joystick a 0 1", "joystick 0 1 -1"}) {
    auto answer = Run(line);
    EXPECT_EQ(answer["ok"], false) << line;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  // Still the one click from the first tap, so the refused tap on the disabled button did not
  // reach the listener.
  EXPECT_EQ(clicks, 1);

  // For an inactive object the visible query still answers, with false, while a tap is refused.
  button.Object().SetActive(false);
  EXPECT_EQ(Value("visible ProbeCanvas/Go"), false);
  EXPECT_EQ(Run("tap ProbeCanvas/Go")["ok"], false);
}

TEST_F(AutomationDriverUi, TypeWritesIntoTheFocusedTextInput) {
  Launch();
  engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
  auto& canvas = scene.CreateObject("ProbeCanvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>().SortOrder = 1000;
  auto& field = scene.CreateObject("Name", &canvas);
  field.AddComponent<engine::RectTransform>().SizeDelta = {300, 60};
  field.AddComponent<engine::Image>();
  auto& input = field.AddComponent<engine::TextInput>();
  // The tap gives the field the focus; without it the typed text would have no target.
  EXPECT_EQ(Run("tap ProbeCanvas/Name")["ok"], true);
  // The quotes keep the two words together as one argument; the text is read back after a frame
  // has run.
  Value("type \"Sunny Acres\"");
  Value("frames 1");
  EXPECT_EQ(input.GetText(), "Sunny Acres");
  EXPECT_EQ(Value("text ProbeCanvas/Name"), "Sunny Acres");
  EXPECT_EQ(Run("type")["ok"], false);
}

TEST_F(AutomationDriverUi, ThePointerCommandsPressThroughTheFrames) {
  Launch();
  engine::Button& button = AddButton();
  int clicks = 0;
  auto token = button.onClick.Subscribe([&] { ++clicks; });
  // The button sits in the middle of the 540 x 960 screen.
  EXPECT_EQ(Run("pointer down 270 480")["ok"], true);
  // The command only sets the pointer; a frame has to run before the button shows the press, and
  // another after the release before the click is counted.
  Value("frames 1");
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(Run("pointer up")["ok"], true);
  Value("frames 1");
  EXPECT_EQ(clicks, 1);
}

} // namespace
