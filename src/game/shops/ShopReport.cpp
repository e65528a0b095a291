/*
 * Gathers the garage's state into one JSON object, from the vehicle content, the two shop
 * managers, the tab switch and the base's stand. It changes nothing in the game. Ownership and use
 * are asked of the same functions the shops use, so the report agrees with the buttons.
 */
#include "game/shops/ShopReport.h"

#include "game/field/VehicleChoice.h"
#include "game/shops/CarHolder.h"
#include "game/shops/CarShopManager.h"
#include "game/shops/ShopSwitch.h"
#include "game/shops/WagonShopManager.h"

namespace game {

void ReportGarage(const StateView& view, nlohmann::json& state) {
  const auto* cars = view.Scene ? view.Scene->FindObjectOfType<CarShopManager>() : nullptr;
  const auto* wagons = view.Scene ? view.Scene->FindObjectOfType<WagonShopManager>() : nullptr;
  // Outside a scene with both shops, `state` gets no "garage" key at all.
  if (!cars || !wagons || !cars->Vehicles) return;
  const VehicleContent& vehicles = *cars->Vehicles;
  const engine::Services& services = view.Services;
  const auto* tabs = view.Scene->FindObjectOfType<ShopSwitch>();
  const bool open = tabs && tabs->Object().ActiveInHierarchy();
  // ShowsWagons reads the wagon shop's own flag, which can stay set under a closed page, so `open`
  // has to be tested with it. It also guards against a missing switch.
  const bool wagonsShown = open && tabs->ShowsWagons();

  nlohmann::json harvesters = nlohmann::json::array();
  for (size_t i = 0; i < vehicles.Cars.size(); ++i) {
    const int index = static_cast<int>(i);
    harvesters.push_back({{"name", vehicles.Cars[i].CarName},
                          {"level", vehicles.Cars[i].CarLevel},
                          {"price", vehicles.Cars[i].UnlockCost},
                          {"owned", CarIsOwned(services, vehicles, index)},
                          {"inUse", cars->InUse(index)},
                          {"shown", open && !wagonsShown && index == cars->CurrentShowingCarIndex}});
  }
  nlohmann::json wagonList = nlohmann::json::array();
  for (size_t i = 0; i < vehicles.Wagons.size(); ++i) {
    const int index = static_cast<int>(i);
    wagonList.push_back({{"name", vehicles.Wagons[i].WagonName},
                         {"price", vehicles.Wagons[i].UnlockCost},
                         {"owned", WagonIsOwned(services, vehicles, index)},
                         {"inUse", wagons->InUse(index)},
                         {"shown", wagonsShown && index == wagons->CurrentShowingWagonIndex}});
  }
  // Stays null unless a stand is found; a stand that is there but empty reports its own index.
  nlohmann::json stand = nullptr;
  // The shop's showroom holder is of the same type and is passed over by its isShopCar flag.
  for (const CarHolder* holder : view.Scene->FindObjectsOfType<CarHolder>())
    if (!holder->isShopCar) stand = holder->CarIndex;
  // A default-made json value is null, which is what "shop" holds while the page is closed.
  state["garage"] = {{"shop", open ? nlohmann::json(wagonsShown ? "wagons" : "harvesters") : nlohmann::json()},
                     {"harvesters", std::move(harvesters)},
                     {"wagons", std::move(wagonList)},
                     {"stand", std::move(stand)}};
}

} // namespace game
