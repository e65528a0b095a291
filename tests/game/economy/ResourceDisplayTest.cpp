// The wallet's display services on the game's own screen: the resource panel, the claimed-rewards
// pop-up and the flying icons.
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourcePanel.h"
#include "game/economy/ResourceText.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts its own game. W and Panel look their objects up again at every call and
// dereference them unchecked, so they can only be used once the game is launched.
class ResourceDisplay : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  game::ResourcePanel& Panel() { return *W().ResourcePanel; }
  // The text component sits on a child of the row, so the parent is what gets shown, hidden and
  // reordered. Hidden rows are found too, as the Coin check below needs; an id without a row gives
  // null, which the callers do not test for.
  engine::SceneObject* Row(const char* id) {
    for (auto& row : Panel().resourceTexts)
      if (row && row->resource->ID == id) return row->Object().Parent();
    return nullptr;
  }
};

TEST_F(ResourceDisplay, RowsShowOnlyUnlockedResourcesHeldAndTheLatestChangeGoesOnTop) {
  EXPECT_FALSE(Panel().OpenButton->ActiveSelf()) << "nothing held: no rows, no toggle";
  W().AddResource("Gem", 3, false);
  W().AddResource("Egg", 2, false); // locked until added
  EXPECT_TRUE(Row("Gem")->ActiveSelf());
  EXPECT_TRUE(Row("Egg")->ActiveSelf());
  EXPECT_FALSE(Row("Coin")->ActiveSelf());
  EXPECT_TRUE(Panel().OpenButton->ActiveSelf());
  EXPECT_EQ(Panel().resourceTextParent->Child(0), Row("Egg"));
  // Gem was added before Egg and lies below it. Another single unit brings it back to the top with
  // 3 + 1 = 4 on its label.
  W().AddResource("Gem", 1, false);
  EXPECT_EQ(Panel().resourceTextParent->Child(0), Row("Gem"));
  EXPECT_EQ(Value("text Canvas/ResourcePanel/Rows/ResourceRow/Amount"), "4") << "the top row's label";

  // Both amounts are spent down to exactly 0, so no row is left to show and the toggle goes too.
  W().SpendResource("Gem", 4);
  W().SpendResource("Egg", 2);
  EXPECT_FALSE(Row("Gem")->ActiveSelf());
  EXPECT_FALSE(Panel().OpenButton->ActiveSelf());
}

TEST_F(ResourceDisplay, TheToggleSwitchesBetweenTheTwoSizesAndIcons) {
  ASSERT_TRUE(Panel().isOpen) << "a panel that starts closed opens once";
  Panel().PanelBtn();
  EXPECT_FALSE(Panel().isOpen);
  // The flag flips at once, but the size is compared only after 0.3 s, when the panel must have
  // reached its closed size.
  Value("wait 0.3");
  EXPECT_EQ(Panel().Object().GetComponent<engine::RectTransform>()->SizeDelta, glm::vec2(85.0f, 20.0f));
  EXPECT_FALSE(Panel().OpenButton->Child(0)->ActiveSelf());
  EXPECT_TRUE(Panel().OpenButton->Child(1)->ActiveSelf());
}

TEST_F(ResourceDisplay, TheClaimedPanelListsTheRewardsThenGoesAndGivesInputBack) {
  auto* events = game::EventManager::Instance(Services());
  // The rewards are passed as pairs of resource and amount. Input is already off when the call
  // returns, before any frame has run.
  W().ShowClaimedPanel({{W().GetResource("Gem"), 25.0f}, {W().GetResource("Coin"), 1500.0f}});
  EXPECT_FALSE(events->IsEventSystemEnabled());
  EXPECT_EQ(Value("text Canvas/ClaimedPanel/Rows/ClaimedRow/Amount"), "x25");
  EXPECT_EQ(W().GetResource("Gem")->Count, 0.0f) << "showing pays nothing";
  host->Engine().SetTimeScale(0.0); // real time: a paused game still closes it
  // The two waits bracket the closing time: the panel is still visible after 1.3 s and can no
  // longer be found after 1.5 s.
  Value("wait 1.3");
  EXPECT_TRUE(Value("visible Canvas/ClaimedPanel").get<bool>());
  Value("wait 0.2");
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/ClaimedPanel"), nullptr);
  EXPECT_TRUE(events->IsEventSystemEnabled());
}

// Landed icons wait hidden under the canvas and fly again, rather than new ones being made.
TEST_F(ResourceDisplay, AFlyingIconIsGoneWithinAQuarterSecondAndASecondAndFliesAgain) {
  // Five rounds of two icons make 10 in flight, half from the default start and half from a given
  // point.
  auto spawn = [&] {
    for (int i = 0; i < 5; ++i) {
      W().SpawnResourceUI(*W().GetResource("Coin"));
      W().SpawnResourceUI(*W().GetResource("Gem"), {100.0f, 800.0f});
    }
  };
  // Destroyed objects can still be in the scene's list, so they are skipped. Without shownOnly the
  // landed, hidden icons are counted as well, which is how reuse is told from creation.
  auto icons = [&](bool shownOnly) {
    int n = 0;
    for (auto& o : host->Engine().Scenes().ActiveScene()->Objects())
      n += !o->IsDestroyed() && o->Name == "FlyingIcon" && (!shownOnly || o->ActiveInHierarchy());
    return n;
  };
  spawn();
  EXPECT_EQ(icons(true), 10);
  Value("wait 1.25");
  EXPECT_EQ(icons(true), 0);
  spawn();
  EXPECT_EQ(icons(true), 10);
  // Had the second round made new icons, this total would be 20.
  EXPECT_EQ(icons(false), 10) << "the landed icons fly again";
  Value("wait 1.25");
  EXPECT_EQ(icons(true), 0);
}

} // namespace
