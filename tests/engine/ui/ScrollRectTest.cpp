// Dragging content inside a view, never past its edges, and the scroll bars that follow it.
#include "UiFixture.h"

#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

namespace {

using glm::vec2;

// The content is larger than the view by 400 x 800, so its corner can travel from (100, 100) to
// (-300, -700). Most tests drag with the finger or set a position, then read that corner in pixels
// and the normalized position, whose y is 1 at the top and 0 at the bottom.
class ScrollRectTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
    // A 200 x 200 view at (100, 100) onto 600 x 1000 of content.
    view = &Panel(*canvas, "View", 100, 100, 200, 200);
    scroll = &view->Object().AddComponent<engine::ScrollRect>();
    content = &Box(view->Object(), "Content", 0, 0, 600, 1000);
    scroll->Content = engine::RefOf(content);
    // Lays out the view and its content before a test touches them.
    Frames(1);
  }
  // Content's top-left corner on the screen.
  vec2 ContentCorner() { return ScreenRect(*content).Min; }
  // The drag has to start on the view, but it may end far outside, since the held finger goes on
  // moving the content.
  void Drag(vec2 from, vec2 to) {
    Down(from);
    Move(from + (to - from) * 0.5f);
    Move(to);
    Up(to);
  }
  engine::SceneObject* canvas = nullptr;
  engine::Image* view = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
  Drag({250, 250}, {200, 150});
  // The finger went 50 left and 100 up, and the corner moves from (100, 100) by the same amount.
  EXPECT_EQ(ContentCorner(), vec2(50, 0));
  const vec2 position = scroll->NormalizedPosition();
  EXPECT_NEAR(position.x, 50.0f / 400.0f, 1e-5f);
  // Normalized y counts from the bottom, so 100 of the 800 spare scrolled down leaves 0.875.
  EXPECT_NEAR(position.y, 1.0f - 100.0f / 800.0f, 1e-5f);
}

TEST_F(ScrollRectTest, TheContentCannotBeDraggedPastItsEdges) {
  struct Case {
    const char* name;
    vec2 from, to;
    vec2 corner;   // content's top-left on screen afterwards
    vec2 position; // normalized
  };
  // The cases share one scroll view and run in order: the first ends at the starting corner, from
  // which the second goes to the far end. Both stop at exact limits, so they can be compared
  // without a tolerance.
  const Case cases[] = {
      {"down and right past the start", {150, 150}, {290, 290}, {100, 100}, {0, 1}},
      {"far up and left past the end", {290, 290}, {-2000, -2000}, {-300, -700}, {1, 0}},
  };
  for (const Case& c : cases) {
    Drag(c.from, c.to);
    EXPECT_EQ(ContentCorner(), c.corner) << c.name;
    EXPECT_EQ(scroll->NormalizedPosition(), c.position) << c.name;
  }
}

TEST_F(ScrollRectTest, OnlyTheAxesThatScrollMove) {
  scroll->Horizontal = false;
  // The finger moves 100 on both axes, but the corner's x stays at 100.
  Drag({250, 250}, {150, 150});
  EXPECT_EQ(ContentCorner(), vec2(100, 0));
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsTopLeft) {
  content->SizeDelta = {100, 50};
  // Starts the content away from the corner, so the layout has to bring it back before any drag.
  content->AnchoredPosition = {60, -70};
  Ui().Refresh();
  EXPECT_EQ(ContentCorner(), vec2(100, 100));
  Drag({150, 150}, {250, 250});
  EXPECT_EQ(ContentCorner(), vec2(100, 100));
}

TEST_F(ScrollRectTest, APositionSetInCodeIsAppliedAtTheNextLayout) {
  int changes = 0;
  auto token = scroll->onValueChanged.Subscribe([&](vec2) { ++changes; });
  scroll->SetNormalizedPosition({0.5f, 0.25f});
  // Reads back at once, before a layout has moved anything; ContentCorner below refreshes and
  // applies it.
  EXPECT_EQ(scroll->NormalizedPosition(), vec2(0.5f, 0.25f));
  // x: 0.5 of the 400 spare; y: 0.25 up from the bottom of the 800 spare.
  EXPECT_EQ(ContentCorner(), vec2(-100, -500));
  EXPECT_EQ(changes, 1);
}

TEST_F(ScrollRectTest, AScrollBarFollowsTheContentAndMovesIt) {
  auto& bar = Panel(*canvas, "Bar", 300, 100, 20, 200).Object().AddComponent<engine::ScrollBar>();
  // Makes the bar's value 1 at the top, the same way up as the vertical normalized position.
  bar.Direction = engine::ScrollBarDirection::BottomToTop;
  auto& handle = Box(bar.Object(), "Handle", 0, 0, 0, 0);
  handle.Stretch();
  handle.Object().AddComponent<engine::Image>();
  bar.HandleRect = engine::RefOf(&handle);
  scroll->VerticalScrollbar = engine::RefOf(&bar);
  // One frame lets the scroll view pass its size and position on to the bar.
  Frames(1);

  EXPECT_FLOAT_EQ(bar.Size, 0.2f) << "200 of 1000 shown";
  EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "at the top";
  // The handle is 0.2 x 200 = 40 pixels long, which leaves 160 for it to travel.
  ExpectRect(ScreenRect(handle), {300, 100}, {320, 140});

  bar.SetValue(0.0f);
  EXPECT_EQ(ContentCorner().y, -700.0f) << "the bar moved the content to its bottom";
  ExpectRect(ScreenRect(handle), {300, 260}, {320, 300});

  // Dragging the handle halfway up the bar's free travel (160 pixels).
  Down({310, 280});
  // The press took the middle of the handle (260..300). 80 of the 160 pixels up is half the range,
  // so the content's top is 100 - 0.5 x 800 = -300.
  Move({310, 200});
  Up({310, 200});
  EXPECT_NEAR(bar.Value(), 0.5f, 1e-5f);
  EXPECT_NEAR(ContentCorner().y, -300.0f, 1e-3f);
}

} // namespace
