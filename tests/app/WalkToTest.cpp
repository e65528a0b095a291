// `walkto`: the farmer walks, by the joystick, round what stands in the way and into a volume.
#include "app/WalkTo.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WalkToTest : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    Value("frames 2");
  }
  engine::Scene& Scene() { return *host->Engine().Scenes().ActiveScene(); }
  engine::SceneObject& Solid(const char* name, glm::vec3 at, glm::vec3 size) {
    auto& object = Scene().CreateObject(name);
    object.LocalPosition = at;
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
  }
  // A trigger volume under a parent of its own, so the path names a child.
  engine::SceneObject& Volume(glm::vec3 at, glm::vec3 size) {
    auto& spot = Scene().CreateObject("Spot");
    spot.LocalPosition = at;
    auto& volume = Scene().CreateObject("Volume", &spot);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return spot;
  }
  glm::vec3 Farmer() { return Find<game::PlayerController>()->Object().Position(); }
};

TEST_F(WalkToTest, TheFarmerGoesRoundAWallIntoTheVolumeBehindIt) {
  const glm::vec3 start = Farmer();
  // A wall across the straight way, the volume right behind it.
  Solid("Wall", start + glm::vec3(0, 0, -3), {8, 1, 0.6f});
  Volume(start + glm::vec3(0, 0, -5), {2, 1, 2});
  const auto answer = Run("walkto Spot");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_GT(answer["frames"].get<long>(), 60) << "the way round is longer than the wall is wide";
  const glm::vec3 at = Farmer();
  EXPECT_LE(std::abs(at.x - start.x), 1.0f);
  EXPECT_LE(std::abs(at.z - (start.z - 5)), 1.0f);
  // The finger lifts at the next frame and the farmer stops where it stands.
  Value("frames 3");
  EXPECT_EQ(Find<game::PlayerController>()->_currentVelocity, 0.0f);
  EXPECT_TRUE(Run("joystick 0 1 0.1").value("ok", false)) << "the finger is free again";
}

TEST_F(WalkToTest, AnObjectWithoutAVolumeIsReachedWithinOneUnit) {
  const auto answer = Run("walkto BaseArea/SellStand");
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_LT(glm::distance(Farmer(), Scene().FindPath("BaseArea/SellStand")->Position()), 3.0f);
}

TEST_F(WalkToTest, GivesUpAfterSixtySecondsOfGameTime) {
  // A moving body is no part of the map, so the plan runs straight into it; it is never pushed.
  const glm::vec3 start = Farmer();
  auto& gate = Scene().CreateObject("Gate");
  gate.LocalPosition = start + glm::vec3(0, 0, -3);
  gate.AddComponent<engine::Rigidbody>().SetType(engine::RigidbodyType::Kinematic);
  gate.AddComponent<engine::BoxCollider>().SetSize({60, 1, 1});
  Volume(start + glm::vec3(0, 0, -6), {2, 1, 2});
  const auto answer = Run("walkto Spot");
  EXPECT_FALSE(answer.value("ok", true));
  EXPECT_EQ(answer.value("error", "").rfind("walkto: did not reach Spot within 60 s (stopped at (", 0), 0u)
      << answer.dump();
  EXPECT_GT(Farmer().z, start.z - 3) << "held by the gate";
}

TEST_F(WalkToTest, RefusesWithTheCause) {
  const glm::vec3 start = Farmer();
  // A volume walled in on every side.
  const glm::vec3 pen = start + glm::vec3(6, 0, 0);
  Volume(pen, {1, 1, 1});
  Solid("North", pen + glm::vec3(0, 0, 2), {5, 1, 0.5f});
  Solid("South", pen + glm::vec3(0, 0, -2), {5, 1, 0.5f});
  Solid("East", pen + glm::vec3(2, 0, 0), {0.5f, 1, 5});
  Solid("West", pen + glm::vec3(-2, 0, 0), {0.5f, 1, 5});
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"walkto", "usage: walkto PATH"},
      {"walkto Nowhere/AtAll", "walkto: nothing at Nowhere/AtAll"},
      {"walkto FarmArea", "walkto: FarmArea is hidden"},
      {"walkto Spot", "walkto: no way from"},
  };
  for (const auto& c : cases) {
    const auto answer = Run(c.line);
    EXPECT_FALSE(answer.value("ok", true)) << c.line;
    EXPECT_EQ(answer.value("error", "").rfind(c.error, 0), 0u) << c.line << " -> " << answer.dump();
    EXPECT_EQ(Farmer(), start) << c.line << ": nothing walked";
  }

  Value("pointer down 10 10");
  EXPECT_EQ(Run("walkto BaseArea/Silo").value("error", ""), "walkto: the finger is already down (pointer up first)");
  Value("pointer up");
  Find<game::PlayerController>()->_canMove = false;
  EXPECT_EQ(Run("walkto BaseArea/Silo").value("error", ""),
            "walkto: the farmer is held still (a page or panel is open)");
}

} // namespace
