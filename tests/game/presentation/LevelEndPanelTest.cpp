/*
 * Checks the panel that ends a run on the field: its title for each kind of end, its timeline, the
 * deposit video and the way back to the base. The kinds are 0 for a cleared field, 1 for a full
 * load and 2 for leaving, and the deposit is offered for a full load. The waits are added up from
 * the moment the panel opens, because the rows and buttons appear at set times after it. A panel
 * must be hidden before another end can open it.
 */
#include "game/presentation/LevelEndPanel.h"

#include "engine/log/Log.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Resource.h"
#include "game/field/CarController.h"
#include "game/field/CarCropStorage.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/progression/PlayerController.h"
#include "game/services/RWManager.h"
#include "ScreenFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LevelEndPanelTest : public presentation_tests::FieldFixture {};

TEST_F(LevelEndPanelTest, EachKindHasItsTitleAndTheReturnButtonComesThreeSecondsAfterOpening) {
  struct Case {
    int kind;
    const char* title;
    bool deposit;
  };
  const Case cases[] = {{0, "FARM CLEARED!", false}, {1, "CAPACITY FULL!", true}, {2, "LEAVING...", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The load is set before opening, and the collected row must show this number as x37.
    Gm()._CarController->CropStorage->CurrentCapacity = 37.0f;
    Ui().ShowLevelEndPanel(c.kind);
    Value("frames 1");
    EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/LE_Text"), c.title);
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel"));
    EXPECT_FALSE(Visible("Canvas/FieldPage/LeaveBtn"));
    EXPECT_FALSE(Visible("Canvas/FieldPage/CapacityBarGroup"));
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel/Content/CollectedRow"));
    Value("wait 1.5");
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel/Content/CollectedRow"));
    Value("wait 1.3"); // 2.8 s after opening
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel/LE_ContinueBtn"));
    // 1.5 + 1.3 + 0.3 = 3.1 s after opening, just past the three seconds at which the button is
    // due.
    Value("wait 0.3");
    EXPECT_TRUE(Visible("Canvas/LevelEndPanel/LE_ContinueBtn"));
    EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/CollectedRow/LE_CollectedText"), "x37");
    EXPECT_EQ(Visible("Canvas/LevelEndPanel/LE_DepositRWButton"), c.deposit);
    // A second end is ignored while the panel is up, so without this the next case would still see
    // the old title.
    Ui().HideLevelEndPanel();
    Value("wait 0.3");
  }
  EXPECT_EQ(Value("get WheatAnim int"), 1);
  Services().Files().Wait(); // the field's files are written off the frame
  EXPECT_TRUE(std::filesystem::exists(data.Path() / "data" / "Wheat" / "_detail_layer_1.bytes"));
}

// The deposit video, once watched: the loads halve (rounded up), the counter shows it, the panel
// closes, the harvester drives on, and the offer is gone for the rest of the run.
TEST_F(LevelEndPanelTest, AWatchedDepositVideoHalvesTheLoadAndDrivesOn) {
  game::CarController& car = *Gm()._CarController;
  // The harvester is stopped by hand, so that finding it able to move later proves the video set
  // it going.
  car._canMove = false;
  // An odd load shows the rounding: half of 7 is 3.5, which becomes 4.
  car.CropStorage->CurrentCapacity = 7.0f;
  Ui().ShowLevelEndPanel(1);
  Value("wait 3.2");
  ASSERT_TRUE(Visible("Canvas/LevelEndPanel/LE_DepositRWButton"));
  auto& router = *game::RWManager::Instance(Services());
  WatchedAdNetwork network;
  router.Network = &network;
  Value("tap Canvas/LevelEndPanel/LE_DepositRWButton");
  // The network is a local object, so the router must let go of it before the test ends.
  router.Network = nullptr;
  EXPECT_EQ(network.Played, std::vector{game::RWManager::Buttons::DepositAndContinueRW});
  EXPECT_EQ(car.CropStorage->CurrentCapacity, 4.0f);
  EXPECT_EQ(Value("text Canvas/FieldPage/CropCounter/FarmCountText"),
            "4/" + std::to_string(static_cast<int>(car.GetMaxCapacity())));
  EXPECT_TRUE(car._canMove);
  EXPECT_TRUE(router.InGameDepositRW);
  Value("wait 0.3");
  EXPECT_FALSE(Visible("Canvas/LevelEndPanel"));

  car._canMove = false;
  // The load-full end is the kind that offers the deposit, so the missing button comes from the
  // deposit already used in this run.
  Ui().ShowLevelEndPanel(1);
  Value("wait 3.2");
  EXPECT_FALSE(Visible("Canvas/LevelEndPanel/LE_DepositRWButton")) << "one deposit a run";
}

TEST_F(LevelEndPanelTest, AnUnknownKindIsLoggedAndOpensNothing) {
  // The two numbers just outside the known kinds 0 to 2.
  for (int kind : {-1, 3}) {
    engine::LogCapture log;
    Ui().ShowLevelEndPanel(kind);
    Value("frames 1");
    EXPECT_TRUE(log.Contains("unknown level-end kind " + std::to_string(kind)));
    EXPECT_FALSE(Visible("Canvas/LevelEndPanel"));
    // -1 stands for no end, so a refused kind must not be kept as the current one.
    EXPECT_EQ(Ui().LevelEndKind, -1);
  }
}

TEST_F(LevelEndPanelTest, ASecondEndWhileThePanelIsUpChangesNothing) {
  Ui().ShowLevelEndPanel(1);
  Value("wait 2");
  Ui().ShowLevelEndPanel(0);
  // This is 3.1 s after the first end but 1.1 s after the second. Had the second restarted the
  // timeline, the return button would not show yet.
  Value("wait 1.1");
  EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/LE_Text"), "CAPACITY FULL!");
  EXPECT_TRUE(Visible("Canvas/LevelEndPanel/LE_ContinueBtn")) << "the first end's timeline goes on";
  EXPECT_TRUE(Visible("Canvas/LevelEndPanel/LE_DepositRWButton"));
}

TEST_F(LevelEndPanelTest, TheCameraButtonHidesWhileThePanelIsUpAndComesBackAfter) {
  const char* button = "Canvas/FieldPage/CameraSwitchButton";
  ASSERT_TRUE(Visible(button));
  EXPECT_EQ(Ui()._fpsCamBtn.Get(), host->Engine().Scenes().ActiveScene()->FindPath(button)) << "the UI manager holds the button the field shows";
  Ui().ShowLevelEndPanel(2);
  Value("frames 1");
  EXPECT_FALSE(Visible(button));
  // The wait goes past the three-second mark, since a later step of the timeline could have
  // brought the camera button back.
  Value("wait 3.2");
  EXPECT_FALSE(Visible(button)) << "still hidden once the return button shows";
  Ui().HideLevelEndPanel();
  Value("wait 0.3");
  EXPECT_TRUE(Visible(button));
}

TEST_F(LevelEndPanelTest, ContinueReturnsToTheBaseAtTheFarmsSpawnPoint) {
  Value("tap Canvas/FieldPage/LeaveBtn");
  Value("wait 3.2");
  Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
  Value("frames 2");
  EXPECT_TRUE(Gm().isInBase);
  EXPECT_FALSE(Visible("Canvas/LevelEndPanel"));
  EXPECT_FALSE(Visible("Canvas/FieldPage"));
  // The farmer must stand exactly at the spawn point of the farm he left, not where he was when
  // the run began.
  EXPECT_EQ(Find<game::EX_GameManager>()->_PlayerController->Object().Position(), Gm().Farms[0]->SpawnPos->Position());
}

} // namespace
