// The small content that component tests start from: the readers take it, a test's edit reaches
// what they read, and the game runs on it.
#include "support/SmallContent.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SmallContent, LoadsThroughTheReadersWithATestsEdits) {
  testing_support::SmallContent content;
  content.Machine("Dairy")["reqInputAmount"] = 7;
  content.Farm("Wheat")["upgradeCosts"] = {10, 20};
  const game::GameContent loaded = content.Load();
  ASSERT_EQ(loaded.Machines.size(), 2u);
  EXPECT_EQ(loaded.Machines[1].MachineID, "Dairy");
  EXPECT_EQ(loaded.Machines[1].ReqInputAmount, 7.0f);
  ASSERT_EQ(loaded.Farms.size(), 1u);
  EXPECT_EQ(loaded.Farms[0].UpgradeCosts, (std::vector<float>{10, 20}));
}

class SmallGame : public testing_support::GameFixture {};

TEST_F(SmallGame, StartsAndRunsWithEveryPadOpen) {
  UseContent(testing_support::SmallContent());
  Launch();
  OpenEveryUnlockPad();
  Value("wait 2");
  ASSERT_TRUE(Run("restart").value("ok", false));
  Value("wait 1");
  const nlohmann::json state = Run("state")["state"];
  EXPECT_EQ(state["scene"]["buildIndex"], 1);
  ASSERT_EQ(state["machines"].size(), 2u);
  EXPECT_EQ(state["machines"][0]["id"], "Mill");
  for (const nlohmann::json& pad : state["pads"]) {
    if (pad["kind"] == "unlock") {
      EXPECT_EQ(pad["remaining"], 0.0) << pad["id"] << " stays paid across the restart";
    }
  }
  EXPECT_EQ(state["farms"].size(), 1u);
}

} // namespace
