#pragma once
// The harvester shop, on the garage page: the showroom stand with the harvester shown, its
// description (speed, capacity and cutter size, each with a bar against the last harvester's),
// the buy or use button, and the row of cards. Opening it shows the harvester in use; previews
// raise CarChanged like a choice does (the farms' panels refresh), but only what is stored in use
// reaches the stands outside the shop. Buying and using put the harvester in use and count for
// the harvester quests with its level; buying also ends the tutorial's step of the first one.
//
// The buy button can be pressed only while the wallet holds the price, so buying never spends
// more than it holds.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"
#include "game/content/VehicleDefs.h"
#include "game/shops/ShopKit.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class CarHolder;
class ShopCarElement;

class CarShopManager : public engine::Singleton<CarShopManager> {
public:
  const VehicleContent* Vehicles = nullptr;
  CarHolder* carHolder = nullptr;
  std::vector<ShopCarElement*> shopCarElements;
  // Lives only while the page is open; each opening starts at the harvester in use.
  int CurrentShowingCarIndex = 0;
  engine::Ref<engine::ScrollBar> CarScrollBar;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> SpeedText;
  engine::Ref<engine::Text> CapacityText;
  engine::Ref<engine::Text> SizeText;
  engine::Ref<engine::Image> SpeedBar;
  engine::Ref<engine::Image> CapacityBar;
  engine::Ref<engine::Image> SizeBar;
  ShopButtons Buttons;
  // The shop's part of the page: while it shows, a change in the wallet refreshes the buy button.
  engine::Ref<engine::SceneObject> ShopObject;

  void Start() override;

  bool IsUnlocked(int index) const;
  // The stored harvester in use; it is in use only once owned (a new game's is not).
  int CarInUse() const;
  bool InUse(int index) const { return index == CarInUse() && IsUnlocked(index); }

  void OnPageOpen();
  void SelectCar(int index);
  void BuyCar();
  void UseCar();
  void StartRotateCar(glm::vec2 pointer);
  void RotateCar(glm::vec2 pointer);

private:
  const CarDef& Shown() const { return Vehicles->Cars[static_cast<size_t>(CurrentShowingCarIndex)]; }
  void SetDescription();
  void SetCards();
  void ReportUse();
};

} // namespace game
