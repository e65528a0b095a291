// Where anchors, pivot, size, position and scale put a widget on the screen.
#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::RectTransform;
using glm::vec2;

// Each test sets fields of a RectTransform and compares the pixels they lead to. Anchors, pivots
// and positions count y upwards while the screen counts it downwards, so a negative position moves
// a widget down.
class RectTransformTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
  }
  // Leaves the component's defaults alone, where Box would anchor to the top-left corner. Tests
  // that set only a size rely on those defaults centring the widget in its parent.
  RectTransform& Child(engine::SceneObject& parent) {
    return Active().CreateObject("Child", &parent).AddComponent<RectTransform>();
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
  struct Case {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    vec2 screenMin, screenMax; // pixels, y down, on the 540 x 960 screen
  };
  // A rectangle's size is the span between its anchors plus sizeDelta, and its pivot lies at the
  // same fraction of that span, moved by anchoredPosition. "stretched with margins" is 540 - 20 =
  // 520 wide, from 10 to 530. "half-width column" is 270 wide from 270 + 5, and its right edge at
  // 545 shows that nothing is clipped to the screen.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {220, 455}, {320, 505}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {10, 20}, {110, 70}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-10, 10}, {430, 900}, {530, 950}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20}, {530, 940}},
      {"top band", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 0}, {540, 80}},
      {"pivot at its top-right, moved up",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {1, 1},
       {100, 100},
       {0, 20},
       {170, 460},
       {270, 560}},
      {"half-width column", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {5, 0}, {275, 0}, {545, 960}},
  };
  // One widget serves all the cases. Each case writes all five fields, so nothing carries over
  // from the one before.
  RectTransform& rect = Child(*canvas);
  for (const Case& c : cases) {
    rect.AnchorMin = c.anchorMin;
    rect.AnchorMax = c.anchorMax;
    rect.Pivot = c.pivot;
    rect.SizeDelta = c.sizeDelta;
    rect.AnchoredPosition = c.anchoredPosition;
    ExpectRect(ScreenRect(rect), c.screenMin, c.screenMax, c.name);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectangle) {
  RectTransform& parent = Box(*canvas, "Parent", 100, 200, 200, 100);
  RectTransform& child = Child(parent.Object());
  // The parent covers 100..300 by 200..300. These anchors take its right half, 200..300, and the
  // size delta leaves 5 pixels on each side.
  child.AnchorMin = {0.5f, 0.0f};
  child.AnchorMax = {1.0f, 1.0f};
  child.SizeDelta = {-10, -10};
  ExpectRect(ScreenRect(child), {205, 205}, {295, 295});
}

TEST_F(RectTransformTest, ScaleShrinksTheWidgetAndItsChildrenAboutItsPivot) {
  RectTransform& parent = Child(*canvas);
  parent.SizeDelta = {200, 200};
  // Unscaled, the parent spans 170..370 by 380..580. Half the size about its centre (270, 480)
  // gives 220..320 by 430..530, and the 20 unit corner box shrinks to 10 pixels with it.
  parent.Object().LocalScale = {0.5f, 0.5f, 1.0f};
  RectTransform& corner = Box(parent.Object(), "Corner", 0, 0, 20, 20);
  ExpectRect(ScreenRect(parent), {220, 430}, {320, 530});
  ExpectRect(ScreenRect(corner), {220, 430}, {230, 440});

  parent.Object().LocalScale = glm::vec3(0.0f);
  EXPECT_FALSE(Ui().IsVisible(corner.Object())) << "a widget scaled to nothing is not on screen";
}

TEST_F(RectTransformTest, TheCanvasScalesItsReferenceResolutionToTheWindow) {
  RectTransform& rect = Child(*canvas);
  rect.SizeDelta = {100, 50};
  auto* settings = canvas->GetComponent<engine::Canvas>();

  Ui().SetScreenSize(1080, 1920);
  // The centre moves to (540, 960) and 100 x 50 units become 200 x 100 pixels.
  ExpectRect(ScreenRect(rect), {440, 910}, {640, 1010});
  EXPECT_FLOAT_EQ(settings->ScaleFactor(), 2.0f);

  // Twice as wide and as tall as the reference: width matches at 2, height at 1.
  Ui().SetScreenSize(1080, 960);
  // ScaleFor works from the size it is handed, so no layout has to run between these settings.
  settings->MatchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(settings->ScaleFor({1080, 960}), 2.0f);
  settings->MatchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(settings->ScaleFor({1080, 960}), 1.0f);
  settings->MatchWidthOrHeight = 0.5f;
  // The blend is geometric: half way between 2 and 1 is the square root of 2, about 1.414, and not
  // the average 1.5.
  EXPECT_NEAR(settings->ScaleFor({1080, 960}), std::sqrt(2.0f), 1e-5f);
}

TEST_F(RectTransformTest, InactiveWidgetsAreNotLaidOut) {
  RectTransform& rect = Box(*canvas, "Box", 0, 0, 10, 10);
  rect.Object().SetActive(false);
  // IsLaidOut and the widget's own ScreenRect report the last layout, so it has to be refreshed by
  // hand after each switch.
  Ui().Refresh();
  EXPECT_FALSE(rect.IsLaidOut());
  EXPECT_FALSE(rect.ScreenRect().has_value());
  rect.Object().SetActive(true);
  Ui().Refresh();
  EXPECT_TRUE(rect.IsLaidOut());
}

} // namespace
