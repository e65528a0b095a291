// The base as the game builds it: the farmer in place under the rig's camera, solid footprints
// that leave the farms' corner open, a closed edge, and the walk's upgrade.
#include "game/presentation/BaseWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/field/CarController.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class BaseWorldTest : public testing_support::GameFixture {
protected:
  // The helpers below dereference what they find without a check, so the game has to be launched
  // before a test uses them.
  void SetUp() override { Launch(); }
  game::PlayerController& Player() { return *Find<game::PlayerController>(); }
  game::CameraManager& Cameras() { return *game::CameraManager::Instance(Services()); }
  engine::Scene& Scene() { return *host->Engine().Scenes().ActiveScene(); }
};

TEST_F(BaseWorldTest, TheFarmerStartsUnderTheBaseCameraReadyToWalk) {
  game::PlayerController& player = Player();
  EXPECT_EQ(player.Object().Position(), host->Assets().Content.Base.FarmerStart);
  EXPECT_TRUE(player.Object().GetComponent<engine::Collider>()->CompareTag("Player"));
  EXPECT_EQ(player.Object().Child(0)->Name, "Model");
  EXPECT_TRUE(player._canMove);
  EXPECT_EQ(player._joystick.Get(), Scene().FindPath("Canvas/Joystick")->GetComponent<engine::Joystick>());

  // The camera's target and the main camera are read after two frames, once the rig has had time
  // to update.
  Value("frames 2");
  EXPECT_EQ(Cameras().target.Get(), &player.Object());
  EXPECT_EQ(engine::Camera::Main(Services().RenderRegistry()), Cameras().BaseCamera.Get());
  // About 50 degrees down, from behind.
  const glm::vec3 forward = Cameras().BaseCamera->Forward();
  // A forward vector has length 1, so its downward part is the sine of the pitch: a y of about
  // -0.794 gives 52.6 degrees.
  EXPECT_NEAR(glm::degrees(std::asin(-forward.y)), 52.6f, 1.0f);
  EXPECT_LT(forward.z, 0.0f);
}

TEST_F(BaseWorldTest, NothingSolidStandsWhereTheFarmPanelsGo) {
  int solids = 0;
  for (engine::Collider* collider : Scene().FindObjectsOfType<engine::Collider>()) {
    // Triggers do not block, and a collider with a rigidbody is not part of the fixed scenery, so
    // neither counts as a solid.
    if (collider->IsTrigger() || collider->AttachedRigidbody() != nullptr) continue;
    ++solids;
    // The footprint's bounds on the ground, from its corners.
    const glm::mat4 world = collider->Object().LocalToWorld();
    // The bounds start inside out, so the first corner sets both of them. The y of these vectors
    // holds the world's z.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    // A collider that is neither a box nor a circle keeps a half size of zero and is tested as a
    // point at its offset.
    glm::vec2 half{0.0f};
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) half = glm::vec2(box->Size().x, box->Size().z) / 2.0f;
    // A circle is measured by the square around it, which can only make its footprint larger.
    if (auto* circle = dynamic_cast<engine::CircleCollider*>(collider)) half = glm::vec2(circle->Radius());
    for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
      const glm::vec3 local = collider->Offset() + glm::vec3(corner.x * half.x, 0.0f, corner.y * half.y);
      const glm::vec4 p = world * glm::vec4(local, 1.0f);
      lo = glm::min(lo, glm::vec2(p.x, p.z));
      hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    const glm::vec3 at = collider->Object().Position();
    // The area to keep open spans x from -24 to -6 and z from -20 to 12. A footprint is clear when
    // it lies wholly beyond one of the four sides; one with x from -8 to -4 and z from 0 to 2
    // fails.
    const bool clear = hi.x < -24 || lo.x > -6 || hi.y < -20 || lo.y > 12;
    EXPECT_TRUE(clear) << collider->Object().Name << " at (" << at.x << ", " << at.z << ")";
  }
  // Without a lower limit the loop would also pass on a scene where no solid was found.
  EXPECT_GE(solids, 10) << "fences, rocks, trees, buildings and the edge";
}

TEST_F(BaseWorldTest, TheEdgeHoldsTheFarmerOnTheGround) {
  // Straight down the screen, toward +z, for longer than the ground is deep.
  Value("joystick 0 -1 8");
  // The ground is taken as centred on z = 0, so its edge lies at half its depth. The farmer must
  // stop before it, but within one unit, which shows that he did reach it.
  const float edge = host->Assets().Content.Base.GroundSize.y / 2;
  EXPECT_LT(Player().Object().Position().z, edge);
  EXPECT_GT(Player().Object().Position().z, edge - 1.0f);
}

TEST_F(BaseWorldTest, TheWalkingSpeedUpgradeSpeedsTheFarmerUp) {
  game::IncrementalElement* walk =
      game::IncrementalPage::Instance(Services())->GetElement(game::StatEnum::Incremental_WalkSpeed);
  ASSERT_NE(walk, nullptr);
  walk->SetStatLevel(walk->StatLevelMax());
  const float multiplier = walk->MultiplierValue();
  // With a multiplier of 1 the speed check below would pass even if the upgrade did nothing.
  ASSERT_GT(multiplier, 1.0f);
  Value("joystick 1 0 0.5");
  EXPECT_NEAR(Player()._currentVelocity, Player().Speed * multiplier, 0.05f);
}

TEST_F(BaseWorldTest, TheFieldPagesButtonSwapsTheFieldCameraAndBack) {
  auto& gm = *game::EX_GameManager::Instance(Services());
  // The farm is chosen before GoToFarm, and the wait after it gives the move to the field time to
  // finish.
  gm.CurrentFarm = gm.Farms.at(0);
  gm.GoToFarm();
  Value("wait 1");
  ASSERT_TRUE(Cameras().FarmCamera->Object().ActiveSelf());
  ASSERT_TRUE(Cameras().CabinCamera) << "the harvester's cabin";
  Value("tap Canvas/FieldPage/CameraSwitchButton");
  EXPECT_FALSE(Cameras().FarmCamera->Object().ActiveSelf());
  // Switching the field camera's object off is what the test pairs with the cabin camera becoming
  // the main one; the second tap must undo both.
  EXPECT_EQ(engine::Camera::Main(Services().RenderRegistry()), Cameras().CabinCamera.Get());
  Value("tap Canvas/FieldPage/CameraSwitchButton");
  EXPECT_TRUE(Cameras().FarmCamera->Object().ActiveSelf());
  EXPECT_FALSE(Cameras().CabinCamera->Object().ActiveSelf());
}

} // namespace
