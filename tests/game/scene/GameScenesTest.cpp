/*
 * Launches the game and compares the scene it builds with the content the host loaded. One test
 * walks the content lists and the built components side by side by index, so it checks order as
 * well as values. The other follows the game manager's references to the objects that different
 * builders made. The tests only read the scene, which the fixture launches afresh for each of
 * them.
 */
#include "game/scene/GameScenes.h"

#include "game/core/EX_GameManager.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class GameScene : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  // Expected values come from here and not from literals, so an edit to the content needs no edit
  // to the tests.
  const game::GameContent& Content() const { return host->Assets().Content; }
};

// Each component built from content keeps the definition it was built from, in content order.
TEST_F(GameScene, ComponentsHoldTheirContentDefinitions) {
  auto& gm = *game::EX_GameManager::Instance(Services());
  // An assertion, not an expectation: the loop indexes both lists, and a shorter one would be read
  // past its end.
  ASSERT_EQ(gm.Farms.size(), Content().Farms.size());
  for (size_t i = 0; i < gm.Farms.size(); ++i) {
    const game::FarmDef& def = Content().Farms[i];
    const game::FarmManager& farm = *gm.Farms[i];
    SCOPED_TRACE(def.FarmID);
    EXPECT_EQ(farm.Def.FarmID, def.FarmID);
    EXPECT_EQ(farm.Def.FarmIndex, def.FarmIndex);
    EXPECT_EQ(farm.Def.UpgradeCosts, def.UpgradeCosts);
    EXPECT_EQ(farm.Object().Name, def.FarmID);
    ASSERT_NE(farm.CropResource, nullptr);
    EXPECT_EQ(farm.CropResource->ID, def.CropResource);
    ASSERT_EQ(farm.Farms.size(), def.Fields.size());
    for (size_t f = 0; f < def.Fields.size(); ++f) {
      EXPECT_EQ(farm.Farms[f]->Def.Width, def.Fields[f].Width);
      EXPECT_EQ(farm.Farms[f]->Def.detailResolution, def.Fields[f].detailResolution);
      // Compared by address: each field must point back to this very farm, not to one with equal
      // values.
      EXPECT_EQ(farm.Farms[f]->Farm, &farm);
    }
  }
  const auto& elements = game::IncrementalPage::Instance(Services())->elements;
  ASSERT_EQ(elements.size(), Content().Incrementals.size());
  for (size_t i = 0; i < elements.size(); ++i) {
    EXPECT_EQ(elements[i]->Def.StatEnum, Content().Incrementals[i].StatEnum);
    EXPECT_EQ(elements[i]->Def.StatValues, Content().Incrementals[i].StatValues);
  }
}

// The builders wire the subsystems through the assembly: the game manager reaches what the field
// and progression builders made.
TEST_F(GameScene, TheGameManagerReachesThePlayerTheHarvesterAndTheAreas) {
  auto& gm = *game::EX_GameManager::Instance(Services());
  EXPECT_EQ(gm._PlayerController, Find<game::PlayerController>());
  EXPECT_EQ(gm._CarController, Find<game::CarController>());
  EXPECT_EQ(gm.BaseArea->Name, "BaseArea");
  EXPECT_EQ(gm.FarmArea->Name, "FarmArea");
  EXPECT_EQ(gm._PlayerController->Object().Parent(), gm.BaseArea.Get());
  EXPECT_EQ(gm._CarController->Object().Parent(), gm.FarmArea.Get());
  // The name is the farm's ID with a suffix: an ID of Corn would need CornSpawnPos.
  for (const auto* farm : gm.Farms) EXPECT_EQ(farm->SpawnPos->Name, farm->Def.FarmID + "SpawnPos");
}

} // namespace
