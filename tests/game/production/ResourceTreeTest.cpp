/*
 * Checks how a fruit tree is harvested, regrows and is ripened by a video, in the real game scene
 * with a farmer body placed by hand. Each test finds a tree by id, then either puts the farmer
 * under it and steps frames, or writes the tree's reset date and restarts so the tree loads half
 * grown. What is checked comes from the tree's own state and from the Apple count in the wallet. A
 * restart or crash command replaces the scene, so trees and farmers have to be looked up or
 * created again after it.
 */
#include "game/production/ResourceTree.h"

#include "ProductionFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Button.h"
#include "game/services/RWManager.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <ranges>
#include <vector>

namespace {

class Trees : public testing_support::ProductionFixture {
protected:
  // Under the crown, clear of the trunk.
  glm::vec3 Under(const game::ResourceTree& tree) { return tree.Object().Position() + glm::vec3(-1.0f, 0.0f, 0.8f); }
  double Now() { return Services().Time().Time; }
  // Finds fruit in flight by the name of the rendered object, so the count is right only while a
  // dropped fruit carries a single MeshRenderer.
  size_t DroppedFruits() {
    size_t n = 0;
    for (engine::SceneObject* o : Scene().FindObjectsOfType<engine::MeshRenderer>() |
                                      std::views::transform([](auto* r) { return &r->Object(); }))
      n += o->Name == "DroppedFruit";
    return n;
  }
  // Stands still under the tree until its harvest starts; answers the time it started.
  double StandUntilShaken(engine::SceneObject& farmer, game::ResourceTree& tree) {
    Place(farmer, Under(tree));
    const double placed = Now();
    // Gives up after 120 frames, two seconds at 60 a second, so a tree that never starts fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 120 && !tree.collecting; ++i) Frames(1);
    EXPECT_TRUE(tree.collecting);
    EXPECT_NEAR(Now() - placed, game::ResourceTree::StandSeconds, 3.0 / 60.0) << "a second standing still";
    return Now();
  }
};

// Five fruits drop 1.0, 1.1, 1.2, 1.3 and 1.4 s after the shake, each paid as it drops, and each
// reaches the farmer 2 s after its drop.
TEST_F(Trees, TheDropTimeline) {
  game::ResourceTree& tree = Tree("AppleTree0");
  ASSERT_EQ(tree.Fruits.size(), 5u);
  engine::SceneObject& farmer = Farmer();
  const float before = Count("Apple");
  const double shaken = StandUntilShaken(farmer, tree);
  std::vector<double> drops, pays, landings;
  int hanging = tree.FruitsHanging();
  float paid = Count("Apple");
  size_t flying = 0;
  // The last fruit drops at 1.4 s and lands at 3.4 s, so four seconds cover the whole harvest.
  while (Now() - shaken < 4.0) {
    Frames(1);
    const double t = Now() - shaken;
    // One entry is added per fruit, so two drops inside one frame would still give two times.
    for (; hanging > tree.FruitsHanging(); --hanging) drops.push_back(t);
    for (; paid < Count("Apple"); paid += 1.0f) pays.push_back(t);
    const size_t inAir = DroppedFruits();
    // Landings are read from a falling count, which would miss one that shares a frame with a new
    // drop. The drops end at 1.4 s and the first landing comes at 3.0 s, so the two never overlap.
    for (size_t gone = flying > inAir ? flying - inAir : 0; gone > 0; --gone) landings.push_back(t);
    flying = inAir;
  }
  ASSERT_EQ(drops.size(), 5u);
  ASSERT_EQ(pays.size(), 5u);
  ASSERT_EQ(landings.size(), 5u);
  const double frame = 1.0 / 60.0;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(drops[i], 1.0 + 0.1 * static_cast<double>(i), frame) << i;
    // Exact equality holds because both lists store the same t when the count and the payment
    // change in one frame.
    EXPECT_EQ(pays[i], drops[i]) << "paid in the frame it drops";
    EXPECT_NEAR(landings[i] - drops[i], 2.0, frame) << i;
  }
  EXPECT_EQ(Count("Apple") - before, 5.0f);
  EXPECT_FALSE(tree.collecting);
  EXPECT_FALSE(tree.IsRipe());
  EXPECT_EQ(tree.FruitsHanging(), 5) << "shown again, growing";
  EXPECT_EQ(tree.FruitsOwed(), 0);
  // The loop stops about 4.0 s after the shake and the date was written at 2.5 s, so 1.5 s of the
  // regrowth has already passed.
  const double left = (*engine::ParseStamp(tree.ResetDate()) - Services().Clock().Now()).TotalSeconds();
  EXPECT_NEAR(left, tree.RegrowSeconds() - 1.5, 1.0) << "written when the harvest ends, 2.5 s after the shake";
}

TEST_F(Trees, MovingKeepsTheStandingProgressAndLeavingResetsIt) {
  game::ResourceTree& tree = Tree("AppleTree1");
  engine::SceneObject& farmer = Farmer();
  Place(farmer, Under(tree));
  Frames(30);
  const float stood = tree.fillTimer;
  EXPECT_NEAR(stood, 0.5f, 0.05f);
  EXPECT_NEAR(tree.CollectFill.Get()->FillAmount, stood, 0.001f);
  // Still under the crown: one unit a second for 30 frames is only about half a unit, so the speed
  // alone has to stop the timer.
  farmer.GetComponent<engine::Rigidbody>()->SetVelocity({1.0f, 0.0f, 0.0f});
  Frames(30);
  EXPECT_EQ(tree.fillTimer, stood) << "walking under the tree";
  EXPECT_FALSE(tree.collecting);
  Place(farmer, {30.0f, 0.0f, 30.0f});
  Frames(2);
  EXPECT_EQ(tree.fillTimer, 0.0f);
  EXPECT_EQ(tree.CollectFill.Get()->FillAmount, 0.0f);
}

// The harvest is stored when the tree is shaken: a stop after two drops pays the other three at
// the next start, and the tree regrows instead of offering its fruit again.
TEST_F(Trees, ACrashInTheMiddleOfAHarvestLosesNothingAndDoublesNothing) {
  game::ResourceTree& tree = Tree("AppleTree2");
  engine::SceneObject& farmer = Farmer();
  const float before = Count("Apple");
  StandUntilShaken(farmer, tree);
  while (Count("Apple") - before < 2.0f) Frames(1);
  EXPECT_EQ(tree.FruitsOwed(), 3);
  Value("crash");
  EXPECT_EQ(Count("Apple") - before, 5.0f);
  game::ResourceTree& reloaded = Tree("AppleTree2");
  EXPECT_FALSE(reloaded.IsRipe());
  EXPECT_EQ(reloaded.FruitsOwed(), 0);
  // The crash took the first farmer with its scene, so a new body is needed.
  engine::SceneObject& again = Farmer();
  Place(again, Under(reloaded));
  // Four seconds is enough for a second of standing and all five drops, so a harvest offered twice
  // would show in the count.
  Frames(240);
  EXPECT_FALSE(reloaded.collecting);
  EXPECT_EQ(Count("Apple") - before, 5.0f);
}

TEST_F(Trees, GrowingFruitScaleAndColourFollowTheTimer) {
  game::ResourceTree& tree = Tree("AppleTree0");
  // Copied out before the restart, since the tree it is read from does not outlive it.
  const float r = tree.RegrowSeconds();
  // With three quarters of the regrowth left, the tree is one quarter grown, hence the 0.25
  // expected of both the fruit scale and the timer image.
  Value("set AppleTree0ResetDate text \"" + engine::FormatStamp(Services().Clock().Now().AddSeconds(r * 0.75)) + "\"");
  Value("restart");
  game::ResourceTree& growing = Tree("AppleTree0");
  Frames(1);
  for (const auto& fruit : growing.Fruits) EXPECT_NEAR(fruit.Get()->LocalScale.x, 0.25f, 0.01f);
  EXPECT_NEAR(growing.TimerImage.Get()->FillAmount, 0.25f, 0.01f);
  EXPECT_TRUE(growing.SkipButton.Get()->ActiveSelf());
  // Moves the clock by a full regrowth although only 0.75 of it was left, so the date is well
  // past.
  Value("clock +" + std::to_string(r));
  Frames(1);
  EXPECT_TRUE(growing.IsRipe());
  EXPECT_EQ(growing.TimerText.Get()->text, "COLLECT");
  for (const auto& fruit : growing.Fruits) EXPECT_EQ(fruit.Get()->LocalScale.x, 1.0f);
}

TEST_F(Trees, TheSkipPopupShowsTheYieldAndAWatchedVideoRipensTheTree) {
  Value("set AppleTree1ResetDate text \"" + engine::FormatStamp(Services().Clock().Now().AddSeconds(200)) + "\"");
  Value("restart");
  Frames(1);
  // The board stands under the level bar from the camera; the button is pressed as a tap would.
  Tree("AppleTree1").SkipButton.Get()->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Value("text Canvas/SkipPopup/Frame/SkipPopupCountText"), "x5");
  Value("tap Canvas/SkipPopup/Frame/VideoButton");
  game::ResourceTree& ripe = Tree("AppleTree1");
  EXPECT_FALSE(ripe.IsRipe()) << "the router has no video to show";
  // The video watched: its completion, handed over by the tree, pays it.
  WatchedAdNetwork network;
  // The manager keeps a raw pointer to this local network, so it is set back to null as soon as
  // the tap has been handled.
  game::RWManager::Instance(Services())->Network = &network;
  Value("tap Canvas/SkipPopup/Frame/VideoButton");
  game::RWManager::Instance(Services())->Network = nullptr;
  EXPECT_TRUE(ripe.IsRipe());
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SkipPopup"), false);
  for (const auto& fruit : ripe.Fruits) EXPECT_EQ(fruit.Get()->LocalScale.x, 1.0f);
}

} // namespace
