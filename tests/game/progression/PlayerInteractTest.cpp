// Interaction volumes: the four switch combinations, the hold once per visit, and the hold that
// waits for the farmer to stand still.
#include "game/progression/PlayerInteract.h"

#include "engine/physics/BoxCollider.h"
#include "support/FarmerFixture.h"

#include <gtest/gtest.h>

namespace {

class PlayerInteractTest : public testing_support::FarmerFixture {
protected:
  // A trigger pad of `size` (x, z) centred at `at`, with a fill image, counting its actions.
  game::PlayerInteract& Pad(glm::vec3 at, glm::vec2 size, bool hold, bool stay) {
    auto& object = Active().CreateObject("Pad");
    object.LocalPosition = at;
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x, 1.0f, size.y});
    box.SetIsTrigger(true);
    auto& pad = object.AddComponent<game::PlayerInteract>();
    pad.OnEnter = pad.OnExit = true;
    pad.OnHold = hold;
    pad.OnStay = stay;
    pad.FillImage = engine::RefOf(&object.AddComponent<engine::Image>());
    pad.FillImage->FillAmount = 0.7f;
    pad.OnPlayerInteract.Subscribe([this] { ++interacts; }).Release();
    pad.OnPlayerInteractEnd.Subscribe([this] { ++ends; }).Release();
    pad.OnPlayerInteractHold.Subscribe([this] { ++holds; }).Release();
    return pad;
  }
  engine::Collider& FarmerCollider() { return *player->Object().GetComponent<engine::Collider>(); }
  // Walks up the stick until the farmer's centre passes z, then lets go.
  void WalkUpTo(float z) {
    In().QueuePointer(engine::PointerPhase::Down, Centre.x, Centre.y);
    for (int i = 0; i < 600 && player->Object().Position().z > z; ++i) Push({0.0f, 1.0f}, 1);
    Lift();
  }

  int interacts = 0, ends = 0, holds = 0;
};

TEST_F(PlayerInteractTest, EachSwitchCombinationActsAsItsRowSays) {
  // The farmer enters, stands still for 40 steps (0.8 s), and leaves. Enter and exit fire in
  // every row; the rest is the row's.
  const struct {
    const char* name;
    bool hold, stay;
    int repeats, holdsFired;
    float fillAtStep10, fillAtStep40;
  } cases[] = {
      {"neither", false, false, 0, 0, 0.0f, 0.0f},
      {"stay: every 0.125 s, rounded up to whole steps", false, true, 5, 0, 0.0f, 0.0f},
      {"hold: once after 0.5 s", true, false, 0, 1, 0.4f, 0.0f},
      {"hold then repeat", true, true, 2, 0, 0.4f, 1.0f},
  };
  for (const auto& c : cases) {
    interacts = ends = holds = 0;
    game::PlayerInteract& pad = Pad({20, 0, 0}, {2, 2}, c.hold, c.stay);
    Frames(1);
    EXPECT_EQ(pad.FillImage->FillAmount, 0.0f) << c.name << ": the fill starts empty";
    pad.OnTriggerEnter(FarmerCollider());
    for (int step = 1; step <= 40; ++step) {
      pad.OnTriggerStay(FarmerCollider());
      if (step == 10) {
        EXPECT_NEAR(pad.FillImage->FillAmount, c.fillAtStep10, 1e-5f) << c.name;
      }
    }
    EXPECT_NEAR(pad.FillImage->FillAmount, c.fillAtStep40, 1e-5f) << c.name;
    EXPECT_EQ(interacts, 1 + c.repeats) << c.name;
    EXPECT_EQ(holds, c.holdsFired) << c.name;
    pad.OnTriggerExit(FarmerCollider());
    EXPECT_EQ(ends, 1) << c.name;
    EXPECT_EQ(pad.FillImage->FillAmount, 0.0f) << c.name;
    EXPECT_FALSE(pad.stayInteract) << c.name;
    EXPECT_EQ(pad.stayTimer, 0.0f) << c.name;
    EXPECT_EQ(pad.invokeTimer, 0.0f) << c.name;
    Active().Destroy(pad.Object());
  }
}

TEST_F(PlayerInteractTest, OnlyTheFarmerCounts) {
  game::PlayerInteract& pad = Pad({20, 0, 0}, {2, 2}, false, true);
  auto& cart = Active().CreateObject("Cart");
  auto& wheel = cart.AddComponent<engine::BoxCollider>();
  pad.OnTriggerEnter(wheel);
  for (int i = 0; i < 20; ++i) pad.OnTriggerStay(wheel);
  pad.OnTriggerExit(wheel);
  EXPECT_EQ(interacts + ends + holds, 0);
}

TEST_F(PlayerInteractTest, AHoldFiresOncePerVisitAndLeavingEarlyClearsTheFill) {
  game::PlayerInteract& pad = Pad({0, 0, -6}, {3, 3}, true, false);
  WalkUpTo(-6.0f);
  Frames(50);
  EXPECT_EQ(holds, 1);
  Frames(50);
  EXPECT_EQ(holds, 1) << "staying longer fires nothing more";
  EXPECT_TRUE(pad.stayInteract);

  // Out the far side and back in: a second visit, a second hold.
  WalkUpTo(-9.0f);
  EXPECT_FALSE(pad.stayInteract);
  player->Object().SetPosition({0, 0, -6});
  Frames(40);
  EXPECT_EQ(holds, 2);

  // A visit cut short: the fill was on its way and empties on leaving.
  player->Object().SetPosition({0, 0, 0});
  Frames(2);
  player->Object().SetPosition({0, 0, -6});
  Frames(10);
  EXPECT_GT(pad.FillImage->FillAmount, 0.0f);
  player->Object().SetPosition({0, 0, 0});
  Frames(2);
  EXPECT_EQ(pad.FillImage->FillAmount, 0.0f);
  EXPECT_EQ(holds, 2);
}

TEST_F(PlayerInteractTest, HoldAndRepeatNeverFillsWhileTheFarmerWalks) {
  // A long strip the farmer walks along, then stops in.
  game::PlayerInteract& pad = Pad({0, 0, -12}, {3, 20}, true, true);
  In().QueuePointer(engine::PointerPhase::Down, Centre.x, Centre.y);
  for (int frame = 0; frame < 100; ++frame) {
    Push({0.0f, 1.0f}, 1);
    EXPECT_EQ(pad.FillImage->FillAmount, 0.0f) << "frame " << frame;
  }
  ASSERT_LT(player->Object().Position().z, -4.0f);
  ASSERT_GT(player->Object().Position().z, -20.0f);
  EXPECT_EQ(interacts, 1) << "only the enter";
  Lift();
  // Still for 0.5 s (25 steps), then a repeat every 7 steps: at 0.5 + 1 s, 1 + 7 repeats at most.
  Frames(90);
  EXPECT_GE(interacts, 1 + 6);
  EXPECT_LE(interacts, 1 + 8);
  EXPECT_EQ(pad.FillImage->FillAmount, 1.0f);
}

} // namespace
