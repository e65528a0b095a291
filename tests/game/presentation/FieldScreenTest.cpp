// The field screen during a run: the crop counter with the farm's icon, and the load bar.
#include "game/presentation/FieldScreen.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class FieldScreenTest : public presentation_tests::FieldFixture {};

TEST_F(FieldScreenTest, TheFieldScreenCountsTheCropAndFillsTheLoadBar) {
  EXPECT_TRUE(Visible("Canvas/FieldPage/CropCounter/FarmCountText"));
  Ui().SetCropCount(12, 30);
  // The two bars get different shares, 0.4 and 0.45, so a mix-up between them would show.
  Ui().UpdateCapacityBar(0.4f, 0.45f);
  EXPECT_EQ(Value("text Canvas/FieldPage/CropCounter/FarmCountText"), "12/30");
  EXPECT_FLOAT_EQ(Ui().CapacityBar->FillAmount, 0.4f);
  EXPECT_FLOAT_EQ(Ui().Field->CapacityBarCollected->FillAmount, 0.45f);
}

TEST_F(FieldScreenTest, TheCropCounterShowsTheFarmsCropIcon) {
  EXPECT_TRUE(Visible("Canvas/FieldPage/CropCounter/CropIcon"));
  // The loop takes farms 0 and 1 by index, so fewer than two must stop the test here.
  ASSERT_GE(Gm().Farms.size(), 2u);
  for (game::FarmManager* farm : {Gm().Farms[0], Gm().Farms[1]}) {
    SCOPED_TRACE(farm->Def.FarmID);
    Gm().CurrentFarm = farm;
    // The icon is checked right after the count is set, with no frame between: setting the count
    // must also bring the current farm's icon and colour, not those of the farm before.
    Ui().SetCropCount(0, 30);
    EXPECT_EQ(Ui().Field->FarmCropIcon->Sprite, "icon:" + farm->CropResource->ID);
    EXPECT_EQ(Ui().Field->FarmCropIcon->color, farm->CropResource->IconColor);
  }
}

} // namespace
