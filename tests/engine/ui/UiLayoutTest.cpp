// The layout redoes only what changed: a widget and what lies below it, the group it sits in,
// everything after a resize, nothing in a frame where nothing changed.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::RectTransform;
using glm::vec2;

// Counts the times the layout placed it.
class LayoutProbe : public engine::Selectable {
public:
  // Grows by one with each placement until LaidOut reads it and sets it back to zero.
  int laidOut = 0;

private:
  // The layout calls this hook when it places the widget, which makes it a place to count from.
  void BeforeLayout() override { ++laidOut; }
};

// Tests build widgets with probes, run a frame, and call LaidOut to throw away the counts of that
// first layout. Then they change something, run another frame and compare the new counts. Many
// positions are read from the widget's own ScreenRect, which does not refresh, so they show what
// the frame itself did.
class UiLayoutTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
  }
  RectTransform& Probed(engine::SceneObject& parent, std::string name, float x, float y, float w, float h) {
    RectTransform& rect = Box(parent, std::move(name), x, y, w, h);
    // The order of these calls is the order of the counts that LaidOut returns.
    probes.push_back(&rect.Object().AddComponent<LayoutProbe>());
    return rect;
  }
  // Laid out since the last call, per probe in the order made.
  std::vector<int> LaidOut() {
    // Reading also resets, so each call covers the time since the last one. The probes are plain
    // pointers into the scene: once a probed widget is destroyed, its entry must go before this
    // runs again.
    std::vector<int> counts;
    for (LayoutProbe* probe : probes) {
      counts.push_back(probe->laidOut);
      probe->laidOut = 0;
    }
    return counts;
  }
  engine::SceneObject* canvas = nullptr;
  std::vector<LayoutProbe*> probes;
};

TEST_F(UiLayoutTest, AFrameWithNothingChangedLaysNothingOut) {
  RectTransform& panel = Probed(*canvas, "Panel", 0, 0, 200, 200);
  Probed(panel.Object(), "A", 0, 0, 50, 50);
  Probed(panel.Object(), "B", 50, 0, 50, 50);
  Frames(1);
  // Exactly one placement each: a child is not placed a second time on account of its parent.
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1, 1}));
  Frames(3);
  // An explicit refresh on top of the three frames finds nothing to do either.
  Ui().Refresh();
  EXPECT_EQ(LaidOut(), (std::vector<int>{0, 0, 0}));
}

TEST_F(UiLayoutTest, AChangedParentRelaysItsChildrenAndNothingBeside) {
  RectTransform& panel = Probed(*canvas, "Panel", 0, 0, 200, 200);
  RectTransform& child = Probed(panel.Object(), "Child", 10, 20, 50, 50);
  RectTransform& other = Probed(*canvas, "Other", 300, 0, 50, 50);
  Frames(1);
  LaidOut();

  // The position's y runs up, so -50 moves the panel 50 pixels down. The child lands at 100 + 10
  // and 50 + 20.
  panel.AnchoredPosition = {100.0f, -50.0f};
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1, 0}));
  ExpectRect(*child.ScreenRect(), {110, 70}, {160, 120}, "the child moved with its parent");
  ExpectRect(*other.ScreenRect(), {300, 0}, {350, 50});

  // A write of the same value is no change.
  panel.AnchoredPosition = {100.0f, -50.0f};
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{0, 0, 0}));
}

TEST_F(UiLayoutTest, AScaleOrAGroupSettingChangedIsSeenAtTheNextFrame) {
  RectTransform& panel = Probed(*canvas, "Panel", 0, 0, 200, 200);
  RectTransform& child = Probed(panel.Object(), "Child", 0, 0, 100, 100);
  auto& group = panel.Object().AddComponent<engine::CanvasGroup>();
  // Takes in the new group as well, so the counts below come from the changes alone.
  Frames(1);
  LaidOut();

  // The scale belongs to the scene object and not to its RectTransform, yet the layout must notice
  // it. The child's 100 units become 50 pixels.
  panel.Object().LocalScale = glm::vec3(0.5f, 0.5f, 1.0f);
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1}));
  ExpectRect(*child.ScreenRect(), {0, 0}, {50, 50}, "scaled about the panel's pivot, its top-left corner");

  // Alpha moves no rectangle, but the panel and its child are redone, and the child then counts as
  // not visible.
  group.Alpha = 0.0f;
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1}));
  EXPECT_FALSE(Ui().IsVisible(child.Object()));
}

TEST_F(UiLayoutTest, AResizeRelaysEverything) {
  RectTransform& panel = Probed(*canvas, "Panel", 0, 0, 270, 480);
  Probed(panel.Object(), "Child", 0, 0, 10, 10);
  Probed(*canvas, "Other", 300, 0, 50, 50);
  Frames(1);
  LaidOut();

  // The scale goes from 1 to 2, so each pixel rectangle is out of date, even for widgets whose own
  // fields did not change.
  Ui().SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1, 1}));
  ExpectRect(*panel.ScreenRect(), {0, 0}, {540, 960}, "twice the pixels per unit");

  Ui().SetScreenSize(1080, 1920);
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{0, 0, 0})) << "the same size is no change";
}

// A column of three 100 x 50 rows; each case changes its children, then reads where the rows
// are, top to bottom (pixels from the column's top), and whether the column itself was redone.
TEST_F(UiLayoutTest, AGroupRelaysWhenAChildIsAddedRemovedShownOrHidden) {
  struct Case {
    const char* what;
    // A change edits the scene and then brings rows into line with it, so that rows lists the
    // visible children from top to bottom, ready to be matched with tops.
    std::function<void(engine::Scene&, engine::SceneObject& column, std::vector<RectTransform*>& rows)> change;
    std::vector<float> tops;
  } cases[] = {
      {"a child added",
       [this](engine::Scene&, engine::SceneObject& column, std::vector<RectTransform*>& rows) {
         rows.push_back(&Box(column, "Row3", 0, 0, 100, 50));
       },
       {0, 50, 100, 150}},
      {"the first child destroyed",
       [](engine::Scene& scene, engine::SceneObject&, std::vector<RectTransform*>& rows) {
         // The row is reached through its pointer, so it is destroyed first; the entry is then
         // erased so that nothing reads it afterwards.
         scene.Destroy(rows[0]->Object());
         rows.erase(rows.begin());
       },
       {0, 50}},
      {"the first child hidden",
       [](engine::Scene&, engine::SceneObject&, std::vector<RectTransform*>& rows) {
         rows[0]->Object().SetActive(false);
         // A hidden row has no screen rectangle to read, so it leaves the list.
         rows.erase(rows.begin());
       },
       {0, 50}},
      {"the middle child grown",
       [](engine::Scene&, engine::SceneObject&, std::vector<RectTransform*>& rows) {
         // The grown row keeps its top at 50, and the one below moves to 50 + 80 = 130.
         rows[1]->SizeDelta = {100, 80};
       },
       {0, 50, 130}},
      {"the last child moved first",
       [](engine::Scene&, engine::SceneObject&, std::vector<RectTransform*>& rows) {
         rows[2]->Object().SetSiblingIndex(0);
         // Repeats the move in the list: r0 r1 r2 becomes r2 r0 r1 r2, and removing the last entry
         // leaves r2 r0 r1.
         rows.insert(rows.begin(), rows.back());
         rows.pop_back();
       },
       {0, 50, 100}},
  };
  for (const auto& c : cases) {
    // The previous case destroyed its column and the probe with it, so the old pointer must go
    // before LaidOut would read it.
    probes.clear();
    RectTransform& columnRect = Probed(*canvas, std::string("Column ") + c.what, 0, 0, 100, 400);
    engine::SceneObject& column = columnRect.Object();
    column.AddComponent<engine::VerticalLayoutGroup>();
    std::vector<RectTransform*> rows;
    // The rows carry no probes, so LaidOut gives a single count, the column's.
    for (int i = 0; i < 3; ++i) rows.push_back(&Box(column, "Row" + std::to_string(i), 0, 0, 100, 50));
    Frames(1);
    LaidOut();

    c.change(Active(), column, rows);
    Frames(1);
    // The change was made to a child, but the column that arranges it has to be redone, and just
    // once.
    EXPECT_EQ(LaidOut(), std::vector<int>{1}) << c.what;
    // Stops here if the lengths differ, since the loop below uses one index for both lists.
    ASSERT_EQ(rows.size(), c.tops.size()) << c.what;
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_NEAR(rows[i]->ScreenRect()->Min.y, c.tops[i], 1e-3f) << c.what << ", row " << i;
    Active().Destroy(column);
  }
}

TEST_F(UiLayoutTest, AHiddenChildShownAgainTakesItsPlaceBack) {
  auto& column = Box(*canvas, "Column", 0, 0, 100, 400).Object();
  column.AddComponent<engine::VerticalLayoutGroup>();
  RectTransform& first = Box(column, "First", 0, 0, 100, 50);
  RectTransform& second = Box(column, "Second", 0, 0, 100, 50);
  // Hidden before the first layout, so the column begins with Second at the top and must make room
  // for First later.
  first.Object().SetActive(false);
  Frames(1);
  EXPECT_NEAR(second.ScreenRect()->Min.y, 0.0f, 1e-3f);
  first.Object().SetActive(true);
  Frames(1);
  EXPECT_NEAR(second.ScreenRect()->Min.y, 50.0f, 1e-3f);
}

TEST_F(UiLayoutTest, APlainObjectMovedUnderAnotherWidgetTakesItsWidgetsAlong) {
  RectTransform& left = Box(*canvas, "Left", 0, 0, 100, 100);
  RectTransform& right = Box(*canvas, "Right", 200, 0, 100, 100);
  // The holder has no RectTransform. The item is placed in the nearest widget above it, which is
  // Left at first.
  auto& holder = Active().CreateObject("Holder", &left.Object());
  RectTransform& item = Box(holder, "Item", 10, 10, 20, 20);
  Frames(1);
  ExpectRect(*item.ScreenRect(), {10, 10}, {30, 30});
  // The object that moves is not a widget itself, so the change has to reach the item below it:
  // 200 + 10 = 210.
  holder.SetParent(&right.Object());
  Frames(1);
  ExpectRect(*item.ScreenRect(), {210, 10}, {230, 30});
}

TEST_F(UiLayoutTest, AWidgetHiddenOrMovedSinceTheLastLayoutIsNotHitWhereItWas) {
  engine::Image& back = Panel(*canvas, "Back", 0, 0, 200, 200);
  engine::Image& front = Panel(*canvas, "Front", 0, 0, 100, 100);
  Frames(1);
  // Where the two overlap, the one made later lies in front and is hit.
  ASSERT_EQ(Ui().Raycast({50, 50}), &front.Object());

  front.Object().SetActive(false);
  // No frame has run since the widget was hidden, so Raycast must not answer from the old layout.
  EXPECT_EQ(Ui().Raycast({50, 50}), &back.Object()) << "hidden between frames";
  front.Object().SetActive(true);
  // Shown again and moved before the next query: it now covers x 300 to 400, which leaves (50, 50)
  // to Back.
  front.Object().GetComponent<RectTransform>()->AnchoredPosition = {300.0f, 0.0f};
  EXPECT_EQ(Ui().Raycast({50, 50}), &back.Object()) << "moved between frames";
  EXPECT_EQ(Ui().Raycast({350, 50}), &front.Object());
}

} // namespace

namespace {

// Showing, hiding, adding or moving a widget builds again the canvases it left and joined; the
// others keep their layout, and their widgets are still found and pressed where they are.
TEST_F(UiLayoutTest, AWidgetShownHiddenOrMovedRebuildsOnlyItsCanvases) {
  // Sort order 1 puts this canvas above the fixture's, which has 0.
  engine::SceneObject& top = MakeCanvas(Active(), "Top", 1);
  // The counts below follow the order in which the probes are made: panel, item, bar, mover, and
  // later added.
  RectTransform& panel = Probed(*canvas, "Panel", 0, 0, 200, 200);
  RectTransform& item = Probed(panel.Object(), "Item", 10, 10, 50, 50);
  RectTransform& bar = Probed(top, "Bar", 300, 500, 200, 100);
  RectTransform& mover = Probed(bar.Object(), "Mover", 20, 20, 40, 40);
  auto& button = Panel(top, "Button", 300, 700, 100, 100).Object().AddComponent<engine::Button>();
  int clicks = 0;
  const auto token = button.onClick.Subscribe([&] { ++clicks; });
  Frames(1);
  LaidOut();

  item.Object().SetActive(false);
  Frames(1);
  // The panel is placed again though just its child was hidden. The hidden item is not placed, and
  // the top canvas is left alone.
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 0, 0, 0})) << "the bottom canvas alone";
  ExpectRect(ScreenRect(mover), {320, 520}, {360, 560});

  item.Object().SetActive(true);
  RectTransform& added = Probed(panel.Object(), "Added", 100, 100, 30, 30);
  Frames(1);
  // Showing one widget and adding another in the same frame still places each widget of that
  // canvas once.
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1, 0, 0, 1}));
  ExpectRect(ScreenRect(item), {10, 10}, {60, 60});
  ExpectRect(ScreenRect(added), {100, 100}, {130, 130});

  // The false leaves the mover's own position as it was, so its offset of (20, 20) now counts from
  // the panel and not from the bar at (300, 500).
  mover.Object().SetParent(&panel.Object(), false);
  Frames(1);
  EXPECT_EQ(LaidOut(), (std::vector<int>{1, 1, 1, 1, 1})) << "both canvases";
  ExpectRect(ScreenRect(mover), {20, 20}, {60, 60}, "placed in its new parent");
  EXPECT_EQ(Ui().CanvasOf(mover), canvas->GetComponent<engine::Canvas>());

  // Rebuilds the bottom canvas once more, so that the tap below tests a top canvas that was not
  // rebuilt with it.
  item.Object().SetActive(false);
  Frames(1);
  Tap({350.0f, 750.0f});
  EXPECT_EQ(clicks, 1) << "the top canvas's button is hit where it lies";
  // This point lies on the mover and the panel in the bottom canvas, so the button's count must
  // stay as it was.
  Tap({30.0f, 30.0f});
  EXPECT_EQ(clicks, 1);
}

} // namespace
