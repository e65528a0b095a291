/*
 * Checks the garage's wagon tab on the fixture's six wagons: what it shows before a wagon is in
 * use, how an owned one is put to use, and which tab a new opening shows. Results are read from
 * the screen, the state answer and the store.
 */
#include "game/shops/WagonShopManager.h"

#include "ShopFixture.h"

#include "game/field/VehicleChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WagonShop = shops_tests::ShopFixture;

TEST_F(WagonShop, WithNoWagonInUseItShowsTheFirstAndStoresNothing) {
  OpenWagons();
  EXPECT_EQ(Wagons().CurrentShowingWagonIndex, 0);
  const nlohmann::json garage = Run("state")["state"]["garage"];
  EXPECT_EQ(garage["shop"], "wagons");
  EXPECT_EQ(garage["wagons"][0]["shown"], true);
  EXPECT_EQ(garage["wagons"][0]["inUse"], false);
  EXPECT_EQ(Value("text " + std::string(WagonPath) + "Showroom/Name"), "Wagon0");
  EXPECT_EQ(Visible(std::string(WagonPath) + "BuyButton"), true);
  EXPECT_EQ(Visible(Card(WagonPath, 0) + "/Selected"), true);
  // Asks for the keys themselves, since a read with a default could not tell an absent value from
  // a stored one; showing a wagon must leave both unwritten.
  EXPECT_FALSE(Services().Store().HasKey(game::CurrentWagonIndexState.Key));
  EXPECT_FALSE(Services().Store().HasKey(game::BoughtState().Key("Wagon0")));

  // The one owned from the start, put to use: neither button, the marker on its card.
  Value("tap " + Card(WagonPath, 2));
  Value("tap " + std::string(WagonPath) + "UseButton");
  EXPECT_EQ(Value("get CurrentWagonIndex int"), 2);
  EXPECT_EQ(Visible(std::string(WagonPath) + "InUse"), true);
  EXPECT_EQ(Visible(std::string(WagonPath) + "UseButton"), false);
  EXPECT_EQ(Visible(Card(WagonPath, 2) + "/Using"), true);
  EXPECT_EQ(hooks->Buys.size(), 0u) << "using a wagon counts for no quest";
}

TEST_F(WagonShop, TheHarvesterTabComesBackOnEachOpeningOfThePage) {
  OpenWagons();
  EXPECT_EQ(Visible("Canvas/GaragePage/WagonShop"), true);
  EXPECT_EQ(Visible("Canvas/GaragePage/CarShop"), false);
  // Leaving for another page makes the next OpenGarage a new opening, which is what puts the
  // harvester tab back.
  Value("tap Canvas/Footer/Page2Button");
  OpenGarage();
  EXPECT_EQ(Visible("Canvas/GaragePage/CarShop"), true);
  EXPECT_EQ(Visible("Canvas/GaragePage/WagonShop"), false);
  EXPECT_EQ(Run("state")["state"]["garage"]["shop"], "harvesters");
}

} // namespace
