// The floating joystick: where it appears, what direction it gives, and when it lets go.
#include "engine/ui/Joystick.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using glm::vec2;

// The joystick's area stretches over the whole canvas, so a press anywhere on the 540 x 960 screen
// can start it unless a widget lies there. Base SetUp comes first because the scene and canvas are
// made in the engine it provides.
class JoystickTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
    auto& area = Box(*canvas, "Joystick", 0, 0, 0, 0);
    area.Stretch();
    stick = &area.Object().AddComponent<engine::Joystick>();
    stick->Radius = 100.0f;
    // The dead zone is a fraction of Radius: 0.2 x 100 is 20 pixels at one pixel per unit.
    stick->DeadZone = 0.2f;
  }
  engine::SceneObject* canvas = nullptr;
  engine::Joystick* stick = nullptr;
};

// Centred across the screen and below its middle (480), so it also falls in the lower half that
// the last test leaves to the joystick.
constexpr vec2 Origin{270, 600};

TEST_F(JoystickTest, TheDirectionIsTheFingersOffsetOverTheRadius) {
  struct Case {
    const char* name;
    vec2 offset; // pixels, y down
    vec2 direction;
  };
  // The screen's y runs down and the direction's runs up, so y changes sign. {15, -10} is 18
  // pixels long, under the 20 of the dead zone. Past it the value is plain offset over radius, not
  // rescaled: 50 / 100 gives 0.5. {300, -400} is 500 long and is cut to length 1, which keeps its
  // angle: (0.6, 0.8).
  const Case cases[] = {
      {"inside the dead zone", {15, -10}, {0, 0}},
      {"half way right", {50, 0}, {0.5f, 0}},
      {"half way up", {0, -50}, {0, 0.5f}},
      {"at the rim, down-left", {-60, 80}, {-0.6f, -0.8f}},
      {"beyond the radius", {300, -400}, {0.6f, 0.8f}},
  };
  // One press serves all the cases, so each offset is measured from the same origin and not from
  // the previous case.
  Down(Origin);
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_EQ(stick->Origin(), Origin);
  for (const Case& c : cases) {
    Move(Origin + c.offset);
    EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-5f) << c.name;
    EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-5f) << c.name;
    EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f) << c.name;
  }
  Up(Origin);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), vec2(0, 0));
}

TEST_F(JoystickTest, ThePressAndTheMoveOfOneFrameStartFromThePress) {
  // Both changes are queued before a single frame, where Down and Move would run one each. An
  // origin taken from the frame's last position would give a zero offset here.
  In().QueuePointer(engine::PointerPhase::Down, Origin.x, Origin.y);
  In().QueuePointer(engine::PointerPhase::Move, Origin.x + 100, Origin.y);
  Frames(1);
  EXPECT_EQ(stick->Direction(), vec2(1, 0));
}

TEST_F(JoystickTest, APressOnAWidgetLeavesTheJoystickAlone) {
  // The button covers 200..340 by 500..700, so Origin lies on it and the button takes the press.
  Panel(*canvas, "Button", 200, 500, 140, 200).Object().AddComponent<engine::Button>();
  Down(Origin);
  Move(Origin + vec2(0, -100));
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), vec2(0, 0));
  Up(Origin);
  EXPECT_TRUE(Ui().FreePointFor(*stick).has_value());
  EXPECT_FALSE(Ui().Raycast(*Ui().FreePointFor(*stick))) << "the free point lies on no widget";
}

TEST_F(JoystickTest, ItLetsGoWhileInputIsSwitchedOff) {
  Down(Origin);
  Move(Origin + vec2(100, 0));
  // Full deflection is asserted first, so that the zero read below proves a reset.
  ASSERT_EQ(stick->Direction(), vec2(1, 0));
  Ui().SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), vec2(0, 0));
  Ui().SetEnabled(true);
  // The pointer has been down all along, so this move alone must not take hold again.
  Move(Origin + vec2(50, 0));
  EXPECT_FALSE(stick->IsHeld()) << "it takes a new press";
  Up(Origin);
}

TEST_F(JoystickTest, ItsPartsFollowTheFingerAndHideWhenReleased) {
  auto& background = Panel(stick->Object(), "Background", 0, 0, 200, 200);
  // With a centred pivot, placing a part puts its middle at the given point, and the centres are
  // what is compared below.
  background.Object().GetComponent<engine::RectTransform>()->Pivot = {0.5f, 0.5f};
  auto& handle = Panel(background.Object(), "Handle", 0, 0, 60, 60);
  handle.Object().GetComponent<engine::RectTransform>()->Pivot = {0.5f, 0.5f};
  stick->Background = engine::RefOf(&background);
  stick->Handle = engine::RefOf(&handle);
  // Parts set after it was enabled are picked up when it is enabled again.
  stick->Object().SetActive(false);
  stick->Object().SetActive(true);
  EXPECT_FALSE(background.Object().ActiveSelf());
  EXPECT_FALSE(background.RaycastTarget) << "its own parts never block the finger";

  Down(Origin);
  // Three radii to the right: the background stays at the press and the handle stops 100 pixels
  // from it.
  Move(Origin + vec2(300, 0));
  EXPECT_TRUE(background.Object().ActiveSelf());
  Ui().Refresh();
  EXPECT_EQ(ScreenRect(*background.Object().GetComponent<engine::RectTransform>()).Center(), Origin);
  EXPECT_EQ(ScreenRect(*handle.Object().GetComponent<engine::RectTransform>()).Center(), Origin + vec2(100, 0))
      << "the handle stops at the rim";
  Up(Origin);
  EXPECT_FALSE(background.Object().ActiveSelf());
}

TEST_F(JoystickTest, OnlyPressesInsideItsAreaCount) {
  auto* area = stick->Object().GetComponent<engine::RectTransform>();
  // The lower half of the screen.
  area->AnchorMax = {1.0f, 0.5f};
  // Anchors count y from the bottom, so the area now spans pixels 480 to 960: y 300 lies above it
  // and Origin's 600 inside.
  Down({270, 300});
  EXPECT_FALSE(stick->IsHeld());
  Up({270, 300});
  Down(Origin);
  EXPECT_TRUE(stick->IsHeld());
  Up(Origin);
  EXPECT_NEAR(stick->RadiusPixels(), 100.0f, 1e-5f);
  // Twice the 540 x 960 reference gives a scale of 2, so 100 units become 200 pixels.
  Ui().SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_NEAR(stick->RadiusPixels(), 200.0f, 1e-5f) << "canvas units scale with the window";
}

} // namespace
