// The garage through the automation protocol alone, from a new game: the farm's panel sends the
// player there, the free harvester is taken, an owned one is put to use, and the farms' panels and
// the stand in the base follow what is in use, never what is previewed.
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Garage : public testing_support::GameFixture {
protected:
  static constexpr const char* Shop = "Canvas/GaragePage/CarShop/";
  nlohmann::json GarageState() { return Run("state")["state"]["garage"]; }
  nlohmann::json Panels() { return Run("state")["state"]["farmPanels"]; }
  bool Visible(const std::string& path) { return Value("visible " + path).get<bool>(); }
  std::string Card(int i) { return std::string(Shop) + "Cards/Row/Card" + std::to_string(i); }
};

TEST_F(Garage, ANewPlayerTakesTheFreeHarvesterThenPutsAnotherToUseAndTheBaseFollows) {
  Launch();
  nlohmann::json garage = GarageState();
  EXPECT_EQ(garage["shop"], nullptr);
  EXPECT_EQ(garage["stand"], -1) << "no harvester in use yet";
  EXPECT_EQ(garage["harvesters"][0]["owned"], false);
  EXPECT_EQ(garage["harvesters"][0]["price"], 0.0);

  Value("walkto Farms/Wheat");
  Value("frames 2");
  EXPECT_EQ(Value("text Farms/Wheat/FarmUI/ReqCarUI/Requirement"), "NEEDS A");
  EXPECT_EQ(Panels()[0]["enterable"], false);
  Value("tap Farms/Wheat/FarmUI/ReqCarUI/GarageButton");
  garage = GarageState();
  EXPECT_EQ(garage["shop"], "harvesters");
  EXPECT_EQ(garage["harvesters"][0]["shown"], true);
  EXPECT_EQ(Value("text " + std::string(Shop) + "BuyButton/Cost/Text"), "FREE");

  Value("tap " + std::string(Shop) + "BuyButton");
  garage = GarageState();
  EXPECT_EQ(garage["harvesters"][0]["owned"], true);
  EXPECT_EQ(garage["harvesters"][0]["inUse"], true);
  EXPECT_EQ(garage["stand"], 0);
  EXPECT_TRUE(Visible(Card(0) + "/Using"));
  EXPECT_TRUE(Visible(std::string(Shop) + "InUse"));
  EXPECT_EQ(Panels()[0]["enterable"], true);
  EXPECT_EQ(Panels()[1]["enterable"], false) << "the lavender farm asks for a level 2 harvester";

  // Owned from the start: a preview first, which the base does not see.
  Value("tap " + Card(3));
  EXPECT_EQ(GarageState()["harvesters"][3]["shown"], true);
  EXPECT_TRUE(Visible(std::string(Shop) + "UseButton"));
  EXPECT_EQ(GarageState()["stand"], 0);
  EXPECT_TRUE(Visible(Card(0) + "/Using"));
  Value("tap " + std::string(Shop) + "UseButton");
  EXPECT_TRUE(Visible(Card(3) + "/Using"));
  EXPECT_FALSE(Visible(Card(0) + "/Using"));
  EXPECT_EQ(GarageState()["stand"], 3);
  EXPECT_EQ(Panels()[1]["enterable"], true);

  Value("tap Canvas/Footer/Page2Button");
  EXPECT_TRUE(Visible("BaseArea/HarvesterStand/Stand/Car3"));
  Value("restart");
  garage = GarageState();
  EXPECT_EQ(garage["stand"], 3);
  EXPECT_EQ(garage["harvesters"][3]["inUse"], true);
  EXPECT_EQ(garage["harvesters"][0]["owned"], true) << "ownership never goes back";
}

} // namespace
