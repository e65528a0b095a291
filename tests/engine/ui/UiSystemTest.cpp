// The dispatcher's hit tests, its switch, and what it hands the renderer.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::SceneObject;
using engine::UiDrawCommand;
using engine::UiDrawKind;
using glm::vec2;

// A control of the game's own, with its own switch.
class Toggle : public engine::Component, public engine::UiPointerHandler {
public:
  // Plays the part of the control's own switch. InteractableState reports it, and a test flips it
  // directly to see taps refused.
  bool On = true;
  // Counts the presses that got through to the handler, so a refused tap shows as a count that did
  // not move.
  int Presses = 0;
  void OnPointerDown(const engine::PointerEvent&) override { ++Presses; }
  // Returning a value at all marks the object as a control with a switch; an object without one
  // answers nullopt, which is not the same as false.
  std::optional<bool> InteractableState() const override { return On; }
};

// The tests place widgets by hand, as x, y, width and height from the parent's top-left corner
// with y running down, and count on a screen of 540 by 960.
class UiSystemTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    // The base fixture goes first because LoadScene needs what it sets up. The scene loaded is
    // empty, so each test builds its own canvases into Active().
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
  }
  SceneObject* HitAt(vec2 p, uint32_t mask = engine::UiSystem::AllLayers) {
    // Tests edit fields such as SortOrder and Layer directly between hits and run no frame, so the
    // layout is brought up to date here before the raycast reads it.
    Ui().Refresh();
    return Ui().Raycast(p, mask);
  }
  std::vector<UiDrawCommand> Draw() {
    std::vector<UiDrawCommand> out;
    // No Refresh comes first, although one test calls this right after changing the screen size:
    // the commands are expected to reflect the new size by themselves.
    Ui().CollectDrawCommands(out);
    return out;
  }
};

TEST_F(UiSystemTest, HitTestsFindTheTopmostWidget) {
  SceneObject& back = MakeCanvas(Active(), "Back", 5);
  SceneObject& front = MakeCanvas(Active(), "Front", 10);
  // Made first, but sorted above the other canvas.
  auto& frontPanel = Panel(front, "FrontPanel", 100, 100, 100, 100);
  auto& backPanel = Panel(back, "BackPanel", 0, 0, 540, 960);
  auto& first = Panel(backPanel.Object(), "First", 300, 300, 100, 100);
  // First covers 300 to 400 and Second 350 to 450 on both axes. So (375, 375) lies in both and
  // sibling order decides, while (325, 325) lies in First and the parent alone.
  auto& second = Panel(backPanel.Object(), "Second", 350, 350, 100, 100);

  EXPECT_EQ(HitAt({150, 150}), &frontPanel.Object()) << "higher sort order lies above";
  EXPECT_EQ(HitAt({10, 10}), &backPanel.Object());
  EXPECT_EQ(HitAt({375, 375}), &second.Object()) << "later sibling lies above";
  EXPECT_EQ(HitAt({325, 325}), &first.Object());
  EXPECT_EQ(HitAt({325, 325}), &first.Object()) << "children lie above their parent";

  std::vector<SceneObject*> all;
  Ui().RaycastAll({375, 375}, all);
  // The list runs from the topmost widget down. FrontPanel ends at 200, so it is absent although
  // its canvas sorts highest.
  EXPECT_EQ(all, (std::vector<SceneObject*>{&second.Object(), &first.Object(), &backPanel.Object()}));

  // 0 is below Back's 5, so the two canvases swap places and BackPanel now covers FrontPanel at
  // (150, 150).
  front.GetComponent<engine::Canvas>()->SortOrder = 0;
  EXPECT_EQ(HitAt({150, 150}), &backPanel.Object()) << "sort order is read at each layout";
}

TEST_F(UiSystemTest, NonBlockingWidgetsLetTheFingerThrough) {
  SceneObject& canvas = MakeCanvas(Active());
  auto& below = Panel(canvas, "Below", 0, 0, 540, 960);
  auto& overlay = Panel(canvas, "Overlay", 0, 0, 540, 960);
  auto& label = Box(canvas, "Label", 0, 0, 540, 960).Object().AddComponent<engine::Text>();
  label.text = "caption";
  label.RaycastTarget = false;
  // Three widgets fill the screen. With both upper ones out of the hit test, the finger reaches
  // the lowest.
  overlay.RaycastTarget = false;
  EXPECT_EQ(HitAt({10, 10}), &below.Object());

  // The overlay takes hits again, so in the next check the group alone is what lets the finger
  // through.
  overlay.RaycastTarget = true;
  overlay.Object().AddComponent<engine::CanvasGroup>().BlocksRaycasts = false;
  EXPECT_EQ(HitAt({10, 10}), &below.Object()) << "a group that does not block lets its subtree through";

  below.Object().Layer = 5;
  // Layer is a bit index into the mask. With bit 5 cleared Below drops out, and the widgets above
  // it still let the finger through, so nothing is left to hit.
  EXPECT_EQ(HitAt({10, 10}, ~(1u << 5)), nullptr) << "layer 5 is outside the mask";
  EXPECT_EQ(HitAt({10, 10}, 1u << 5), &below.Object());
  EXPECT_EQ(HitAt({600, 10}), nullptr) << "off the screen";
}

TEST_F(UiSystemTest, TheSwitchKeepsEveryPressFromTheWidgets) {
  SceneObject& canvas = MakeCanvas(Active());
  auto& button = Panel(canvas, "Button", 0, 0, 200, 200).Object().AddComponent<engine::Button>();
  int clicks = 0;
  auto token = button.onClick.Subscribe([&] { ++clicks; });

  Ui().SetEnabled(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, 0);
  // The finger did come down over the button, but with the switch off the press does not count as
  // landing on a widget.
  EXPECT_FALSE(Ui().PressLandedOnWidget());

  Ui().SetEnabled(true);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);

  // Switched off during a press: the press ends, without a click.
  Down({100, 100});
  EXPECT_TRUE(button.IsPressed());
  Ui().SetEnabled(false);
  Up({100, 100});
  EXPECT_FALSE(button.IsPressed());
  // Still the one click of the tap made while the switch was on; neither switching off nor the
  // later release added another.
  EXPECT_EQ(clicks, 1);

  std::string error;
  // This Tap belongs to the dispatcher: it takes an object and says why it refused, whereas the
  // fixture's Tap above takes a point on the screen.
  EXPECT_FALSE(Ui().Tap(button.Object(), &error));
  EXPECT_NE(error.find("switched off"), std::string::npos) << error;
}

TEST_F(UiSystemTest, WorldCanvasesAreHitThroughTheCamerasProjection) {
  SceneObject& world = MakeCanvas(Active(), "Sign", 100);
  auto* canvas = world.GetComponent<engine::Canvas>();
  canvas->Mode = engine::CanvasMode::WorldSpace;
  // At 100 canvas units to a world unit, the 200 by 100 canvas becomes a sign 2 wide and 1 high in
  // the world.
  canvas->UnitsPerWorldUnit = 100.0f;
  world.GetComponent<engine::RectTransform>()->SizeDelta = {200, 100};
  world.LocalPosition = {3.0f, 2.0f, 0.0f};
  auto& sign = world.AddComponent<engine::Image>();
  SceneObject& screen = MakeCanvas(Active(), "Hud", 0);
  auto& hud = Panel(screen, "Corner", 0, 0, 50, 50);

  EXPECT_EQ(HitAt({300, 200}), nullptr) << "without a camera nothing in the world is hit";

  // A camera looking down -z: one world unit is 100 pixels, world (0, 0) at the screen's
  // top-left, y up.
  Ui().SetWorldToScreen([](glm::vec3 p) -> std::optional<vec2> { return vec2(p.x * 100.0f, 960.0f - p.y * 100.0f); });
  // The sign spans world x 2..4, y 1.5..2.5: pixels x 200..400, y 710..810.
  EXPECT_EQ(HitAt({300, 760}), &sign.Object());
  EXPECT_EQ(HitAt({300, 700}), nullptr);
  EXPECT_EQ(HitAt({25, 25}), &hud.Object());
  // The panel now fills the screen and overlaps the sign. The sign's canvas sorts at 100 and this
  // one at 0, so sort order alone would have put the sign on top.
  hud.Object().GetComponent<engine::RectTransform>()->SizeDelta = {540, 960};
  EXPECT_EQ(HitAt({300, 760}), &hud.Object()) << "screen canvases lie above the world's, whatever the sort order";

  auto commands = Draw();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(commands[0].InWorld);
  EXPECT_EQ(commands[0].Min, vec2(-100, -50)) << "canvas units about the pivot";
  EXPECT_EQ(commands[0].Max, vec2(100, 50));
  // The corner (100, 50) divided by 100 is (1, 0.5); added to the object's position (3, 2) it
  // gives (4, 2.5). The matrix therefore carries both the scale and the placement.
  const glm::vec4 corner = commands[0].World * glm::vec4(100, 50, 0, 1);
  EXPECT_NEAR(corner.x, 4.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 2.5f, 1e-5f);
  EXPECT_FALSE(commands[1].InWorld);
}

TEST_F(UiSystemTest, DrawCommandsRunBackToFrontOverActiveWidgets) {
  SceneObject& top = MakeCanvas(Active(), "Top", 1);
  SceneObject& bottom = MakeCanvas(Active(), "Bottom", 0);
  auto& badge = Panel(top, "Badge", 10, 10, 20, 20);
  badge.color = {1, 0, 0, 1};
  auto& background = Panel(bottom, "Background", 0, 0, 540, 960);
  // A widget with a sprite is drawn as an Image command; the badge has none and comes out as a
  // plain Rect.
  background.Sprite = "paper";
  background.Fill = engine::FillMethod::Horizontal;
  background.FillAmount = 0.25f;
  auto& label = Box(background.Object(), "Label", 100, 200, 300, 40).Object().AddComponent<engine::Text>();
  label.text = "HELLO";
  label.FontSize = 30.0f;
  auto& hidden = Panel(bottom, "Hidden", 0, 0, 10, 10);
  hidden.Object().SetActive(false);
  auto& faded = Panel(bottom, "Faded", 0, 0, 10, 10);
  // Five widgets stand in the scene, but the inactive one and this fully transparent one yield no
  // command, which leaves three.
  faded.Object().AddComponent<engine::CanvasGroup>().Alpha = 0.0f;

  Ui().SetScreenSize(1080, 1920);
  auto commands = Draw();
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].Kind, UiDrawKind::Image);
  EXPECT_EQ(commands[0].Sprite, "paper");
  EXPECT_EQ(commands[0].Fill, engine::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(commands[0].FillAmount, 0.25f);
  EXPECT_EQ(commands[1].Kind, UiDrawKind::Text);
  EXPECT_EQ(commands[1].Text, "HELLO");
  EXPECT_FLOAT_EQ(commands[1].FontSize, 60.0f) << "pixels at a canvas scale of 2";
  EXPECT_EQ(commands[1].Min, vec2(200, 400));
  // The label ends at (100 + 300, 200 + 40) = (400, 240) in canvas units, which doubles to (800,
  // 480).
  EXPECT_EQ(commands[1].Max, vec2(800, 480));
  EXPECT_EQ(commands[2].Kind, UiDrawKind::Rect);
  EXPECT_EQ(commands[2].Color, glm::vec4(1, 0, 0, 1));
  for (const auto& c : commands) EXPECT_FALSE(c.ClipMax.x > c.ClipMin.x) << "nothing here is clipped";

  // A steady interface reuses the buffer and its strings.
  const UiDrawCommand* buffer = commands.data();
  // The vector goes in still holding the previous commands. The same data pointer afterwards shows
  // that its storage was kept, not allocated anew.
  Ui().CollectDrawCommands(commands);
  EXPECT_EQ(commands.data(), buffer);
  EXPECT_EQ(commands[1].Text, "HELLO");
}

TEST_F(UiSystemTest, ScrollViewsClipWhatLiesInside) {
  SceneObject& canvas = MakeCanvas(Active());
  auto& view = Panel(canvas, "View", 100, 100, 200, 200);
  view.Object().AddComponent<engine::ScrollRect>();
  auto& inside = Panel(view.Object(), "Inside", 10, 10, 50, 50);
  auto& across = Panel(view.Object(), "Across", 150, 150, 100, 100);
  // The view spans 100 to 300. Inside lies wholly within it, Across runs from 250 to 350 and is
  // cut at 300, and Outside starts at y 350, below the view.
  auto& outside = Panel(view.Object(), "Outside", 0, 250, 50, 50);

  auto commands = Draw();
  ASSERT_EQ(commands.size(), 3u) << "the widget wholly outside the view is not drawn";
  EXPECT_FALSE(commands[0].ClipMax.x > commands[0].ClipMin.x) << "the view itself is not clipped";
  for (int i : {1, 2}) {
    EXPECT_EQ(commands[i].ClipMin, vec2(100, 100));
    EXPECT_EQ(commands[i].ClipMax, vec2(300, 300));
  }
  EXPECT_EQ(HitAt({275, 275}), &across.Object());
  // The point is within Across's own rectangle but past the clip edge at 300, and no other widget
  // lies there.
  EXPECT_EQ(HitAt({320, 320}), nullptr) << "the part outside the view takes no finger";
  EXPECT_EQ(HitAt({120, 360}), nullptr);
  EXPECT_TRUE(Ui().IsVisible(inside.Object()));
  EXPECT_TRUE(Ui().IsVisible(across.Object()));
  EXPECT_FALSE(Ui().IsVisible(outside.Object()));
}

TEST_F(UiSystemTest, VisibleMeansActiveAndOnScreen) {
  SceneObject& canvas = MakeCanvas(Active());
  auto& onScreen = Panel(canvas, "On", 500, 900, 100, 100);
  auto& offScreen = Panel(canvas, "Off", 600, 0, 100, 100);
  // Without a rectangle there is no position to test against the screen, so being active is all
  // that decides.
  SceneObject& plain = Active().CreateObject("NotAWidget");
  EXPECT_TRUE(Ui().IsVisible(onScreen.Object())) << "partly on screen";
  EXPECT_FALSE(Ui().IsVisible(offScreen.Object()));
  EXPECT_TRUE(Ui().IsVisible(plain));
  canvas.SetActive(false);
  EXPECT_FALSE(Ui().IsVisible(onScreen.Object()));
  plain.SetActive(false);
  EXPECT_FALSE(Ui().IsVisible(plain));
  // The canvas is switched off by now, so the lookup by path finds inactive widgets too.
  EXPECT_EQ(Ui().FindWidget("Canvas/On"), &onScreen.Object());
}

TEST_F(UiSystemTest, TapRefusesWhatAFingerCouldNotPress) {
  SceneObject& canvas = MakeCanvas(Active());
  auto& button = Panel(canvas, "Button", 0, 0, 100, 100).Object().AddComponent<engine::Button>();
  int clicks = 0;
  auto token = button.onClick.Subscribe([&] { ++clicks; });
  auto& label = Box(button.Object(), "Label", 0, 0, 100, 100).Object().AddComponent<engine::Text>();
  label.text = "OK";
  auto& plain = Panel(canvas, "Plain", 200, 0, 100, 100);

  std::string error;
  EXPECT_TRUE(Ui().Tap(label.Object(), &error)) << "a label taps the button it is on: " << error;
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Ui().Tap(plain.Object(), &error));
  EXPECT_NE(error.find("nothing to press"), std::string::npos) << error;

  button.Interactable = false;
  EXPECT_FALSE(Ui().Tap(button.Object(), &error));
  EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
  button.Interactable = true;

  // Made last under the same canvas, so it lies above the button. The error names the covering
  // widget by its path.
  auto& cover = Panel(canvas, "Cover", 0, 0, 540, 960);
  EXPECT_FALSE(Ui().Tap(button.Object(), &error));
  EXPECT_NE(error.find("covered by Canvas/Cover"), std::string::npos) << error;
  cover.Object().SetActive(false);

  auto& toggle = Panel(canvas, "Toggle", 0, 200, 100, 100).Object().AddComponent<Toggle>();
  EXPECT_EQ(engine::UiSystem::InteractableState(toggle.Object()), true);
  EXPECT_TRUE(Ui().Tap(toggle.Object(), &error)) << error;
  toggle.On = false;
  EXPECT_EQ(engine::UiSystem::InteractableState(toggle.Object()), false);
  EXPECT_FALSE(Ui().Tap(toggle.Object(), &error)) << "a control of the game's own says it is switched off";
  // The one accepted tap reached OnPointerDown; the refused one was stopped before the handler
  // ran.
  EXPECT_EQ(toggle.Presses, 1);
  EXPECT_EQ(engine::UiSystem::InteractableState(plain.Object()), std::nullopt);

  button.Object().SetActive(false);
  EXPECT_FALSE(Ui().Tap(button.Object(), &error));
  EXPECT_NE(error.find("not active"), std::string::npos) << error;
  EXPECT_EQ(clicks, 1);
}

} // namespace
