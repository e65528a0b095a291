#pragma once
// The wagon shop, on the garage page: as the harvester shop, with the wagon's capacity alone in
// its description, the price always written as a number, and no event for a preview. With no
// wagon in use (stored -1) opening it shows the first wagon and stores nothing; buying a wagon
// counts for the wagon quests, using one counts for none.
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

class ShopWagonElement;
class WagonHolder;

class WagonShopManager : public engine::Singleton<WagonShopManager> {
public:
  const VehicleContent* Vehicles = nullptr;
  WagonHolder* wagonHolder = nullptr;
  std::vector<ShopWagonElement*> shopWagonElements;
  int CurrentShowingWagonIndex = 0;
  engine::Ref<engine::ScrollBar> WagonScrollBar;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> CapacityText;
  engine::Ref<engine::Image> CapacityBar;
  ShopButtons Buttons;
  engine::Ref<engine::SceneObject> ShopObject;

  void Start() override;

  bool IsUnlocked(int index) const;
  // The stored wagon in use, or -1; it is in use only once owned.
  int WagonInUse() const;
  bool InUse(int index) const { return index == WagonInUse() && IsUnlocked(index); }

  void OnPageOpen();
  void SelectWagon(int index);
  void BuyWagon();
  void UseWagon();
  void StartRotateWagon(glm::vec2 pointer);
  void RotateWagon(glm::vec2 pointer);

private:
  const WagonDef& Shown() const { return Vehicles->Wagons[static_cast<size_t>(CurrentShowingWagonIndex)]; }
  void SetDescription();
  void SetCards();
};

} // namespace game
