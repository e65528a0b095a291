// What the `widgets` command lists: controls a finger could press now, on a small interface laid
// over the running game.
#include "app/WidgetList.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::string>;

class WidgetList : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
    canvas = &scene.CreateObject("Probe");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().SortOrder = 1000;
  }
  // Adds a 100 by 60 image under the probe canvas, pressable unless button is false. A later
  // sibling is drawn over an earlier one, so the order of calls matters where two share a
  // position.
  engine::SceneObject& Widget(const std::string& name, glm::vec2 position, bool button = true) {
    auto& object = host->Engine().Scenes().ActiveScene()->CreateObject(name, canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SizeDelta = {100, 60};
    rect.AnchoredPosition = position;
    object.AddComponent<engine::Image>();
    if (button) object.AddComponent<engine::Button>();
    return object;
  }
  // Asks the listing function directly, not through the command. The default prefix keeps the
  // game's own controls out of the result.
  Paths List(const std::string& prefix = "Probe") { return app::PressableWidgets(host->Engine(), prefix); }

  // Set by SetUp once the game runs; the object belongs to the active scene, not to the fixture.
  engine::SceneObject* canvas = nullptr;
};

TEST_F(WidgetList, ListsShownInteractableUncoveredControlsSortedAndByPrefix) {
  // B is made before A and expected after it, so the order in the answer cannot be that of
  // creation.
  Widget("B", {0, 200});
  Widget("A", {0, 0});
  Widget("Hidden", {0, -200}).SetActive(false);
  Widget("Off", {200, 200}).GetComponent<engine::Button>()->Interactable = false;
  Widget("Covered", {-200, 0});
  Widget("Cover", {-200, 0}, false); // a plain image drawn over it
  Widget("Away", {5000, 0});         // off the screen
  // Hidden, Off, Covered and Away each fail one condition, and Cover has no button at all, which
  // leaves two.
  EXPECT_EQ(List(), (Paths{"Probe/A", "Probe/B"}));
  EXPECT_EQ(List("Probe/B"), Paths{"Probe/B"});
  EXPECT_EQ(List("Nothing"), Paths{});
}

TEST_F(WidgetList, NothingWhileTheInputIsSwitchedOff) {
  Widget("A", {0, 0});
  host->Engine().Ui().SetEnabled(false);
  // The empty prefix matches every path, so this covers the game's own controls as well as A.
  EXPECT_TRUE(List("").empty());
  host->Engine().Ui().SetEnabled(true);
  // Switching the input back on is enough; the widget was left as it was.
  EXPECT_EQ(List(), Paths{"Probe/A"});
  EXPECT_EQ(Run("widgets a b")["ok"], false) << "one prefix at most";
}

} // namespace
