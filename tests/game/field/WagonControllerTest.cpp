/*
 * Checks how a harvester's wagon takes over once the car's own storage is full, how its heap shows
 * the load, and when the run ends for lack of room. The fixture enters a field with wagon 0
 * attached; tests then fill the storage by writing its capacity field, so that further
 * Car().AddCrop calls reach the wagon. Calling AddCrop on the wagon itself loads whole units at
 * once and redraws the heap.
 */
#include "game/field/WagonController.h"

#include "support/HarvesterFixture.h"
#include "game/content/VehicleDefs.h"
#include "game/field/CarCropStorage.h"
#include "game/field/FarmManager.h"
#include "game/field/WagonModel.h"
#include "game/presentation/EX_UIManager.h"

namespace {

class WagonTest : public testing_support::HarvesterFixture {
protected:
  void SetUp() override {
    Launch();
    // The wagon is chosen before the field is entered, so that the car on the field already has it
    // attached.
    Value("set CurrentWagonIndex int 0");
    EnterField();
  }
  game::WagonController& Wagon() { return *Car().ShownWagon(); }
};

TEST_F(WagonTest, TheWagonHoldsTwiceItsCapacityAndTakesTheCropOnceTheStorageIsFull) {
  ASSERT_NE(Car().ShownWagon(), nullptr);
  EXPECT_EQ(Wagon().CurrentWagonModel->WagonSO->Capacity, 5.0f);
  EXPECT_EQ(Wagon().CurrentMaxCapacity, 10.0f);
  EXPECT_EQ(Car().GetMaxCapacity(), Car().CropStorage->CurrentMaxCapacity + 10.0f);

  Car().CropStorage->CurrentCapacity = Car().CropStorage->CurrentMaxCapacity;
  Car().AddCrop();
  EXPECT_TRUE(Car()._canMove);
  EXPECT_EQ(Car().currentCollected, 0.75f) << "the first cell after the storage fills goes to the wagon";
  // With the call above this makes 134 cells of 0.75 each, 100.5 in all, and the wagon has gained
  // one unit. One cell fewer would give 99.75.
  for (int i = 0; i < 133; ++i) Car().AddCrop();
  EXPECT_EQ(Wagon().CurrentCapacity, 1.0f);
  EXPECT_EQ(Car().CropStorage->CurrentCapacity, Car().CropStorage->CurrentMaxCapacity);
}

TEST_F(WagonTest, TheHeapFollowsTheLoadInTheCropsColour) {
  engine::MeshRenderer& heap = *Wagon().CurrentWagonModel->CropMesh;
  EXPECT_EQ(heap.SharedMaterial->Color, Gm().CurrentFarm->Def.CropColor);
  const glm::vec3 flat = heap.Object().LocalScale;
  EXPECT_EQ(flat.y, 0.0f);
  EXPECT_EQ(heap.GetBlendShapeWeight(0), 100.0f);

  // Height and blend weight run in opposite directions: from empty to full the height goes from 0
  // to 1 and the weight from 100 to 0.
  Wagon().AddCrop(Wagon().CurrentMaxCapacity);
  EXPECT_TRUE(Wagon().IsFull());
  EXPECT_EQ(heap.GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(heap.Object().LocalScale, glm::vec3(flat.x, 1.0f, flat.z)) << "a full wagon shows the heap at full height";

  Wagon().AddCrop(-Wagon().CurrentMaxCapacity);
  EXPECT_FALSE(heap.Object().ActiveSelf()) << "an empty wagon hides its heap";
}

TEST_F(WagonTest, HalvingALoadOfSevenLeavesFourAndTheNextUnitRedrawsTheHeap) {
  Wagon().AddCrop(7.0f);
  const glm::vec3 scale = Wagon().CurrentWagonModel->CropMesh->Object().LocalScale;
  Car().HalveLoads();
  // Half of 7 is 3.5, which comes out as 4. The heap keeps its old scale until the next unit
  // arrives.
  EXPECT_EQ(Wagon().CurrentCapacity, 4.0f);
  EXPECT_EQ(Wagon().CurrentWagonModel->CropMesh->Object().LocalScale, scale);
  // Filled again so that the following 134 cells go to the wagon. They add one unit, 4 to 5 of 10,
  // hence the height of 0.5.
  Car().CropStorage->CurrentCapacity = Car().CropStorage->CurrentMaxCapacity;
  for (int i = 0; i < 134; ++i) Car().AddCrop();
  EXPECT_EQ(Wagon().CurrentCapacity, 5.0f);
  EXPECT_FLOAT_EQ(Wagon().CurrentWagonModel->CropMesh->Object().LocalScale.y, 0.5f);
}

TEST_F(WagonTest, AFullStorageAndAFullWagonEndTheRunWithCapacityFull) {
  Car().CropStorage->CurrentCapacity = Car().CropStorage->CurrentMaxCapacity;
  // Both loads are written directly, so the single AddCrop that follows is the one that finds no
  // room and ends the run.
  Wagon().CurrentCapacity = Wagon().CurrentMaxCapacity;
  Car().AddCrop();
  EXPECT_FALSE(Car()._canMove);
  EXPECT_EQ(game::EX_UIManager::Instance(Services())->LevelEndKind, 1);
}

} // namespace
