/*
 * Drives a farm's pop-up through the physics trigger that opens it and watches two things, whether
 * the object is active and how large it is. A visitor body is put on the farm or taken away,
 * frames are run, and the scale is read back. Frames must pass after each move, since entering and
 * leaving are noticed by the physics step and not at the call.
 */
#include "game/core/CanvasActivator.h"

#include "game/core/EX_GameManager.h"
#include "game/field/FarmManager.h"
#include "support/FarmVisitor.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The farms' panels are the game's pop-up volumes.
class CanvasActivatorTest : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    farm = game::EX_GameManager::Instance(Services())->Farms.at(0);
    popup = farm->FarmUI.Get();
  }
  float Scale() const { return popup->LocalScale.x; }

  game::FarmManager* farm = nullptr;
  engine::SceneObject* popup = nullptr;
};

TEST_F(CanvasActivatorTest, ThePopUpGrowsOnEnterAndShrinksAwayOnLeave) {
  EXPECT_FALSE(popup->ActiveSelf()) << "hidden until the farmer comes";
  testing_support::FarmVisitor visitor(*host->Engine().Scenes().ActiveScene());
  visitor.EnterAt(farm->Object().Position());
  Value("frames 3"); // the enter comes with the first physics step
  EXPECT_TRUE(popup->ActiveSelf());
  // Three frames in, the panel is active but still growing; a full scale here would mean it had
  // appeared without the animation.
  EXPECT_LT(Scale(), 1.0f);
  Value("wait 0.2");
  EXPECT_FLOAT_EQ(Scale(), 1.0f);

  visitor.Leave();
  Value("frames 3");
  EXPECT_TRUE(popup->ActiveSelf()) << "shown while it shrinks";
  Value("wait 0.2");
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(), game::CanvasActivator::HiddenScale);
}

TEST_F(CanvasActivatorTest, AnEnterDuringTheShrinkKeepsItShownAndGrowsAgainFromTheSmallest) {
  testing_support::FarmVisitor visitor(*host->Engine().Scenes().ActiveScene());
  visitor.EnterAt(farm->Object().Position());
  Value("wait 0.3");
  visitor.Leave();
  // Long enough for the leave to be noticed and the shrink to start, short enough that it has not
  // finished.
  Value("frames 3");
  ASSERT_LT(Scale(), 1.0f);
  const float shrunkTo = Scale();
  visitor.EnterAt(farm->Object().Position());
  // Sampled frame by frame because the smallest scale is passed quickly. Starting from shrunkTo,
  // the minimum would stay there if growth merely resumed from the interrupted size.
  float smallest = shrunkTo;
  for (int frame = 0; frame < 3; ++frame) {
    Value("frames 1");
    smallest = std::min(smallest, Scale());
  }
  EXPECT_TRUE(popup->ActiveSelf());
  EXPECT_FLOAT_EQ(smallest, game::CanvasActivator::HiddenScale) << "grows again from 0.001, not from " << shrunkTo;
  Value("wait 0.3");
  EXPECT_TRUE(popup->ActiveSelf()) << "the cancelled shrink hides nothing";
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(CanvasActivatorTest, OnlyTheFarmerOpensIt) {
  // The same body at the same place with another tag, so the tag is what keeps the panel shut.
  testing_support::FarmVisitor stranger(*host->Engine().Scenes().ActiveScene(), "Untagged");
  stranger.EnterAt(farm->Object().Position());
  Value("wait 0.3");
  EXPECT_FALSE(popup->ActiveSelf());
}

} // namespace
