/*
 * Drives the harvester through a real field and checks how steering, cutting, storage and the end
 * of a run depend on each other. A stick push sets heading and speed, a frame timer triggers the
 * cutter, and the cells it harvests reach the car through AddCrop, which gathers points into whole
 * units in the storage. Full storage or a cleared field stops the car and records the kind of
 * ending on the UI manager. The harvest tally is also kept in the store, so it can be paid into
 * the crop's pile after a crash. The fixture has to enter the field before a test touches the car.
 */
#include "game/field/CarController.h"

#include "support/HarvesterFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/core/CameraManager.h"
#include "game/content/VehicleDefs.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/StatManager.h"
#include "game/field/CarCropStorage.h"
#include "game/field/CarModel.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/GrassCutter.h"
#include "game/presentation/EX_UIManager.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using game::CarController;

class CarControllerTest : public testing_support::HarvesterFixture {
protected:
  void SetUp() override {
    Launch();
    EnterField();
  }
  game::EX_UIManager& Ui() { return *game::EX_UIManager::Instance(Services()); }
  game::Resource& Wheat() { return *game::ResourceManager::Instance(Services())->GetResource("Wheat"); }
  // Storage and wagon emptied, with room for `storage` units in the harvester.
  void Empty(float storage) {
    // The partial crop is cleared together with the storage; points left in it would complete the
    // next unit too early and upset the exact cell counts.
    Car().CropStorage->CurrentMaxCapacity = storage;
    Car().CropStorage->CurrentCapacity = 0.0f;
    Car().currentCollected = 0.0f;
  }
};

TEST_F(CarControllerTest, CapacityAndCutterFollowTheHarvesterType) {
  struct Case {
    float Capacity;
    float SkinPercent;
    float Upgrade;
    int CutterSize;
    float Max;
    int Level;
    float Width;
  };
  // The figures fit (capacity + upgrade) × 2 × (1 + skin / 100), rounded up: 7 × 2 × 1.25 = 17.5
  // gives 18, and (10 + 5) × 2 gives 30. A cutter size counts from one and its index from zero, so
  // size 3 is index 2.
  const Case cases[] = {
      {7.0f, 25.0f, 0.0f, 1, 18.0f, 0, 1.0f}, // 17.5 rounded up after the doubling
      {10.0f, 0.0f, 5.0f, 3, 30.0f, 2, 2.0f},
  };
  auto& skin = *game::StatManager::Instance(Services())->GetStat(game::StatEnum::Skin_Capacity);
  auto& upgrade = *game::IncrementalPage::Instance(Services())->GetElement(game::StatEnum::Incremental_Capacity);
  for (const Case& c : cases) {
    game::CarDef def = *Car().CurrentCar()->carSO;
    def.Capacity = c.Capacity;
    def.CutterSize = c.CutterSize;
    Car().CurrentCar()->carSO = &def;
    skin.SetStatValue(Services(), c.SkinPercent);
    // A list of one entry makes level 0 yield exactly the upgrade of this case.
    upgrade.Def.StatValues = {c.Upgrade};
    upgrade.SetStatLevel(0);
    // Capacity and cutter are worked out here, so the definition, the skin and the upgrade have to
    // be set first.
    Car().SetCar();
    EXPECT_EQ(Car().CropStorage->CurrentMaxCapacity, c.Max) << c.Capacity;
    EXPECT_EQ(Car().Cutter->CutterIndex, c.Level);
    EXPECT_FLOAT_EQ(Car().Cutter->CutterCollider->Size().x, c.Width);
    EXPECT_EQ(Car().Cutter->CutterPositions().size(), Car().Cutter->CurrentCutterLevel().cutters.size());
  }
}

TEST_F(CarControllerTest, AUnitTakesTheCellsItsFieldsFactorAsks) {
  struct Case {
    float Multiplier;
    int Cells;
  };
  // A cell brings 0.75 points times the factor, and the counts fit a unit of 100 points. At factor
  // 1, 133 cells make 99.75 and the 134th reaches 100.5; at factor 4, 34 × 3 = 102; at factor 9,
  // 15 × 6.75 = 101.25.
  for (const Case c : {Case{1.0f, 134}, Case{4.0f, 34}, Case{9.0f, 15}}) {
    Empty(10.0f);
    Gm().FarmCollectMultiplier = c.Multiplier;
    // Emptying the storage does not reset this tally, so it is compared with its value before the
    // case.
    const float before = Wheat().CollectedInGame;
    for (int i = 0; i < c.Cells - 1; ++i) Car().AddCrop();
    EXPECT_EQ(Car().CropStorage->CurrentCapacity, 0.0f) << c.Multiplier;
    Car().AddCrop();
    EXPECT_EQ(Car().CropStorage->CurrentCapacity, 1.0f) << c.Multiplier;
    EXPECT_EQ(Car().currentCollected, 0.0f) << "the points past the unit are dropped";
    EXPECT_EQ(Wheat().CollectedInGame, before + 1.0f);
  }
  EXPECT_EQ(Ui().FarmCountText->text, "1/10");
}

TEST_F(CarControllerTest, WithTheStorageFullAndNoWagonTheFirstCellEndsTheRunAndTheRestAreIgnored) {
  Empty(1.0f);
  Car().CropStorage->CurrentCapacity = 1.0f;
  Car().AddCrop();
  EXPECT_FALSE(Car()._canMove);
  EXPECT_EQ(Ui().LevelEndKind, 1);
  // Both marks are set to values the car would overwrite, so any reaction to the second cell would
  // show.
  Ui().LevelEndKind = -1;
  Ui().FarmCountText->text.clear();
  Car().AddCrop();
  EXPECT_EQ(Ui().LevelEndKind, -1);
  EXPECT_EQ(Ui().FarmCountText->text, "") << "nothing at all happens";
  EXPECT_EQ(Car().currentCollected, 0.0f);
}

TEST_F(CarControllerTest, APassOverCropWithTheStorageFullEndsTheRunAtItsFirstCell) {
  Empty(1.0f);
  Car().CropStorage->CurrentCapacity = 1.0f;
  game::FarmController& field = *Gm().CurrentFarm->CurrentFarmController();
  const float standing = field.CurrentGrassCount();
  Car().Cutter->Cut();
  // More than one cell must have gone, otherwise the checks below would say nothing about the
  // later cells of the pass. The field loses them even though the car stores none.
  EXPECT_LT(field.CurrentGrassCount(), standing - 1.0f) << "the pass cut many cells";
  EXPECT_FALSE(Car()._canMove);
  EXPECT_EQ(Ui().LevelEndKind, 1);
  EXPECT_EQ(Car().currentCollected, 0.0f) << "the later cells of the pass are ignored";
  EXPECT_EQ(Car().CropStorage->CurrentCapacity, 1.0f);
}

TEST_F(CarControllerTest, ABareFieldEndsTheRunOnceWithTheClearedPanel) {
  Car().CompleteFarm();
  EXPECT_FALSE(Car()._canMove);
  // Kind 0 is the cleared field; a run ended by full storage records 1.
  EXPECT_EQ(Ui().LevelEndKind, 0);
  Car().AddCrop(); // storage has room: still counted, the run stays ended
  Car().CompleteFarm();
  EXPECT_EQ(Ui().LevelEndKind, 0);
}

TEST_F(CarControllerTest, DrivingCutsEveryFourthFrameAndEveryHarvestedCellIsCounted) {
  // Room enough that the drive cannot fill the storage, which would stop the car and leave cut
  // cells uncounted.
  Empty(1000.0f);
  game::FarmController& field = *Gm().CurrentFarm->CurrentFarmController();
  const float standing = field.CurrentGrassCount();
  Press();
  Push({0.0f, 1.0f});
  Frames(3);
  EXPECT_EQ(field.CurrentGrassCount(), standing) << "three frames of timer, then the fourth cuts";
  Frames(1);
  EXPECT_LT(field.CurrentGrassCount(), standing);
  Frames(120);
  const float harvested = standing - field.CurrentGrassCount();
  ASSERT_GT(harvested, 0.0f);
  // Each unit took 134 cells at factor 1; what is left is in the partial crop.
  const float cells = Car().CropStorage->CurrentCapacity * 134.0f + Car().currentCollected / 0.75f;
  // Turns the storage back into cells: two units with 7.5 points left over are 268 + 10 = 278
  // cells. Multiplying units by 134 also covers the half point dropped at each completed unit.
  EXPECT_FLOAT_EQ(cells, harvested);
  EXPECT_GT(glm::length(Car()._rigidbody->Velocity()), 0.0f);
  Lift();
  Frames(1);
  EXPECT_EQ(glm::length(Car()._rigidbody->Velocity()), 0.0f);
}

TEST_F(CarControllerTest, AFingerInsideTheDeadZoneChangesNothing) {
  Press();
  Push({0.0f, 1.0f});
  Frames(30);
  const glm::vec3 velocity = Car()._rigidbody->Velocity();
  const float speed = Car().CurrentSpeed();
  const float timer = Car().CuttingTimer();
  ASSERT_GT(glm::length(velocity), 0.0f);
  // The finger stays down at the centre, which is not the same as lifting it: a lift stops the
  // body, while this keeps velocity, speed and timer as they were.
  Push({0.0f, 0.0f});
  Frames(10);
  EXPECT_EQ(Car()._rigidbody->Velocity(), velocity) << "the body keeps its velocity";
  EXPECT_EQ(Car().CurrentSpeed(), speed);
  EXPECT_EQ(Car().CuttingTimer(), timer) << "the cutting timer stands";
}

TEST_F(CarControllerTest, SwitchingDirectionRestartsTheSpeedAndMinusPointSevenStillDrivesForward) {
  // The first easing step from standstill: at 60 frames a second and a rate of 2 it covers 1/30 of
  // the maximum, so 0.2 for a maximum of 6.
  const float firstStep = Car().CurrentMaxSpeed * (2.0f / 60.0f);
  struct Case {
    glm::vec2 Push;
    bool Forward;
  };
  Press();
  Push({0.0f, 1.0f});
  Frames(30);
  // The order matters, because the speed drops to 0 only when the direction changes. Starting from
  // forward, each push here reverses the one before it.
  for (const Case c : {Case{{0.0f, -0.8f}, false}, Case{{0.0f, -0.7f}, true}, Case{{0.0f, -1.0f}, false}}) {
    Push(c.Push);
    Frames(1);
    EXPECT_EQ(Car().isMovingForward, c.Forward) << c.Push.y;
    EXPECT_EQ(Car().CurrentSpeed(), 0.0f) << "the switch sets the speed to 0 at " << c.Push.y;
    Frames(1);
    EXPECT_NEAR(Car().CurrentSpeed(), firstStep, 1e-4f) << "and it eases up again at " << c.Push.y;
    const glm::vec3 forward = Car().Object().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(glm::dot(Car()._rigidbody->Velocity(), forward) > 0.0f, c.Forward) << c.Push.y;
    // Lets the car gain speed again, so the next switch has something to reset.
    Frames(20);
  }
}

TEST_F(CarControllerTest, HeldStillTheFrontWheelsSteerAtMostTwentyDegrees) {
  Press();
  Push({1.0f, 0.0f});
  Frames(60);
  for (size_t i = 0; i < 2; ++i) {
    const glm::vec3 heading = Car().CurrentCar()->Wheels[i]->LocalRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Yaw is 0 along +z and 90 along +x, so a stick held right asks for 90 and twenty degrees of
    // steering allow 70 to 110.
    const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
    EXPECT_GE(yaw, 70.0f - 1e-3f);
    EXPECT_LE(yaw, 110.0f + 1e-3f);
    EXPECT_NE(std::round(yaw), 90.0f) << "a sideways stick steers";
  }
}

// A killed run keeps its harvest: the stored tally outlives the crash and the crop's pile takes it
// at the next start.
TEST_F(CarControllerTest, TheRunsHarvestSurvivesACrashDuringTheRunAndOnItsEndPanel) {
  const auto wheatPile = [&] {
    // The pile is searched for on each call, so after a crash the one in the scene then active is
    // read.
    for (auto* pile : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::ResourceObjectHolder>())
      if (pile->Resource == &Wheat()) return pile->resourceData.amount;
    ADD_FAILURE() << "no wheat pile";
    return -1;
  };
  const int before = wheatPile();
  Empty(10.0f);
  // At factor 1 this is exactly one unit.
  for (int i = 0; i < 134; ++i) Car().AddCrop();
  Frames(1);
  EXPECT_EQ(Value("get Wheat_CollectedInGame float"), 1.0f);
  Value("crash");
  EXPECT_EQ(wheatPile(), before + 1) << "during the run";
  // The tally must be cleared once the pile has taken it, or the next start would pay the same
  // unit again.
  EXPECT_EQ(Wheat().CollectedInGame, 0.0f);

  EnterField();
  Empty(10.0f);
  for (int i = 0; i < 134; ++i) Car().AddCrop();
  // The run is over but its harvest is not yet in the pile, so the crash falls between the two.
  Car().CompleteFarm();
  Frames(1);
  Value("crash");
  // One unit from the first crash and one from this run.
  EXPECT_EQ(wheatPile(), before + 2) << "on the end panel";
  EXPECT_EQ(Value("get Wheat_CollectedInGame float"), 0.0f);
}

TEST_F(CarControllerTest, TheStickSteersRelativeToTheFieldCamera) {
  auto& cameras = *game::CameraManager::Instance(Services());
  EXPECT_EQ(Car().HeadingFor({0.0f, 1.0f}), glm::vec3(0.0f, 0.0f, 1.0f)) << "no field camera: world +z";
  auto& rig = host->Engine().Scenes().ActiveScene()->CreateObject("TestFieldCamera");
  auto& lens = rig.AddComponent<engine::Camera>();
  // Keeps this camera from counting as the scene's main one; the car gets it through FarmCamera
  // instead.
  lens.IsMain = false;
  cameras.FarmCamera = engine::RefOf(&lens);
  for (const float yaw : {0.0f, 90.0f, -135.0f}) {
    // Looking down at 50 degrees, turned by yaw.
    rig.LocalRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                        glm::quatLookAt(glm::normalize(glm::vec3(0.0f, -1.2f, -1.0f)), glm::vec3(0, 1, 0));
    // The camera looks down, so its forward is flattened to the ground and normalised again before
    // it is compared with a heading.
    const glm::vec3 forward = glm::normalize(glm::vec3(lens.Forward().x, 0.0f, lens.Forward().z));
    const glm::vec3 right = glm::cross(forward, glm::vec3(0, 1, 0));
    const glm::vec3 up = Car().HeadingFor({0.0f, 1.0f});
    const glm::vec3 side = Car().HeadingFor({1.0f, 0.0f});
    EXPECT_NEAR(glm::dot(up, forward), 1.0f, 1e-5f) << "stick up: the camera's forward at yaw " << yaw;
    EXPECT_NEAR(glm::dot(side, right), 1.0f, 1e-5f) << "stick right: the camera's right at yaw " << yaw;
    // The camera's right is where screen x grows.
    const glm::vec3 ahead = rig.Position() + lens.Forward() * 10.0f;
    // Checks the side through the projection as well, so a mirrored sign in the cross product
    // above could not pass unnoticed.
    EXPECT_GT(lens.WorldToScreenPoint(ahead + side).x, lens.WorldToScreenPoint(ahead).x);
  }
}

TEST_F(CarControllerTest, TheEngineSoundRisesWithTheFingerAndFallsAfter) {
  engine::AudioSource& source = *Car().SoundSource;
  Press();
  Push({0.0f, 1.0f});
  Frames(60);
  // The pitch has reached its upper end after 60 frames and is back at its lower end, 0.7, 40
  // frames after the lift.
  EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
  Lift();
  Frames(40);
  EXPECT_FLOAT_EQ(source.Pitch(), 0.7f);
}

} // namespace
