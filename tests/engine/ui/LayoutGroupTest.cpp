// Columns, rows and grids of the active children.
#include "UiFixture.h"

#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

namespace {

using engine::LayoutAlignment;
using engine::RectTransform;
using glm::vec2;

// Each test adds one kind of group to the holder, fills it through Children and reads pixel
// rectangles. ScreenRect refreshes the layout before reading, so a changed setting shows at once
// without running a frame.
class LayoutGroupTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
    // A 300 x 400 holder at (100, 100).
    holder = &Box(*canvas, "Holder", 100, 100, 300, 400);
  }
  // Children of assorted sizes, wherever they were put before the group takes them.
  std::vector<RectTransform*> Children(std::initializer_list<vec2> sizes) {
    std::vector<RectTransform*> children;
    for (vec2 size : sizes) {
      // 999 is far from every expected place, so a child the group failed to move would be
      // noticed.
      RectTransform& child = Box(holder->Object(), "Child" + std::to_string(children.size()), 999, 999, size.x, size.y);
      // Box sets a top-left pivot. A centred one makes the group allow for the pivot when it
      // places the child's edges.
      child.Pivot = {0.5f, 0.5f};
      children.push_back(&child);
    }
    return children;
  }
  engine::SceneObject* canvas = nullptr;
  RectTransform* holder = nullptr;
};

TEST_F(LayoutGroupTest, AColumnStacksChildrenTopDownWithPaddingAndSpacing) {
  auto& group = holder->Object().AddComponent<engine::VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the first child starts at 100 + 10 across and 100 + 30
  // down.
  group.Padding = {10, 20, 30, 40};
  group.Spacing = 5;
  // Each top is the previous bottom plus the spacing: 130 + 50 + 5 = 185, then 185 + 60 + 5 = 250.
  auto children = Children({{100, 50}, {200, 60}, {50, 70}});
  ExpectRect(ScreenRect(*children[0]), {110, 130}, {210, 180});
  ExpectRect(ScreenRect(*children[1]), {110, 185}, {310, 245});
  ExpectRect(ScreenRect(*children[2]), {110, 250}, {160, 320});

  // The block of children (200 x 190) centred in the padded area (270 x 330).
  group.ChildAlignment = LayoutAlignment::MiddleCenter;
  // The spare height is 330 - 190 = 140, and half of it moves the first top from 130 to 200.
  // Across, the padded area's middle is 110 + 135 = 245, so the 100 wide child spans 195 to 295.
  ExpectRect(ScreenRect(*children[0]), {195, 200}, {295, 250});
  ExpectRect(ScreenRect(*children[2]), {220, 320}, {270, 390}, "each child is centred in the column");

  group.ChildAlignment = LayoutAlignment::UpperLeft;
  // The child's own width of 50 gives way to the padded width of 270, while its height stays 70.
  group.ControlChildWidth = true;
  ExpectRect(ScreenRect(*children[2]), {110, 250}, {380, 320});
}

TEST_F(LayoutGroupTest, InactiveChildrenLeaveNoGap) {
  auto& group = holder->Object().AddComponent<engine::VerticalLayoutGroup>();
  group.Spacing = 10;
  auto children = Children({{100, 50}, {100, 50}, {100, 50}});
  // The hidden child gives up its spacing as well as its height: the third starts at 100 + 50 + 10
  // = 160, and at 220 once the second is back.
  children[1]->Object().SetActive(false);
  ExpectRect(ScreenRect(*children[2]), {100, 160}, {200, 210});
  children[1]->Object().SetActive(true);
  ExpectRect(ScreenRect(*children[2]), {100, 220}, {200, 270});
}

TEST_F(LayoutGroupTest, ARowAlignsChildrenAcrossItsHeight) {
  auto& group = holder->Object().AddComponent<engine::HorizontalLayoutGroup>();
  group.Spacing = 10;
  group.ChildAlignment = LayoutAlignment::LowerRight;
  auto children = Children({{50, 100}, {80, 40}});
  // Block 140 x 100 at the bottom right of the holder (100..400, 100..500).
  ExpectRect(ScreenRect(*children[0]), {260, 400}, {310, 500});
  // The row's height is that of its tallest child, 100. This one is 40 high and sits on the bottom
  // edge, so its top is 460.
  ExpectRect(ScreenRect(*children[1]), {320, 460}, {400, 500});
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfEqualCells) {
  auto& group = holder->Object().AddComponent<engine::GridLayoutGroup>();
  group.CellSize = {90, 50};
  group.Spacing = {15, 10};
  // The children's own 1 x 1 sizes are replaced by the cell size.
  auto children = Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  // 300 wide holds three cells of 90 with 15 between them.
  ExpectRect(ScreenRect(*children[2]), {310, 100}, {400, 150});
  // 3 x 90 + 2 x 15 fills the 300 exactly, so the fourth cell wraps to a second row at 100 + 50 +
  // 10.
  ExpectRect(ScreenRect(*children[3]), {100, 160}, {190, 210});
  // A set column count replaces the number that fits the width, so the third child now opens the
  // second row.
  group.ColumnCount = 2;
  ExpectRect(ScreenRect(*children[2]), {100, 160}, {190, 210});
  ExpectRect(ScreenRect(*children[3]), {205, 160}, {295, 210});
}

TEST_F(LayoutGroupTest, FittingContentSizesTheGroupToItsChildren) {
  auto& group = holder->Object().AddComponent<engine::VerticalLayoutGroup>();
  group.Padding = {0, 0, 10, 10};
  group.Spacing = 5;
  group.FitContent = true;
  // The returned pointers are not needed, since the holder's own rectangle is what is measured.
  // Its width stays 300.
  Children({{100, 100}, {100, 100}, {100, 100}});
  // Height 10 + 3 x 100 + 2 x 5 + 10, growing down from the holder's top (its pivot).
  ExpectRect(ScreenRect(*holder), {100, 100}, {400, 430});
}

} // namespace
