#pragma once
// The cards of the shops' rows, one per item in index order (a card's place in its shop's list is
// the item's index everywhere): the item's picture, its price while it is not owned, the in-use
// marker and the highlight of the item shown. Tapping a card shows its item, unless it is shown.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

struct CarDef;
struct WagonDef;

class ShopElement : public engine::Component {
public:
  int Index = 0;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> CostText;
  // The coin beside the price; hidden on a free item.
  engine::Ref<engine::SceneObject> CostCoin;
  engine::Ref<engine::SceneObject> CostHolder;
  engine::Ref<engine::SceneObject> UsingText;
  engine::Ref<engine::SceneObject> SelectedEffect;

  // The price as plain number text, or "FREE" for a free item when freeWhenZero; the price only
  // while the item is not owned.
  void Refresh(float price, bool freeWhenZero, bool owned, bool inUse, bool shown);

protected:
  // A tap's feel: the haptic, and a pulse of the card's scale (a running one finishes first).
  void Pulse();
};

class ShopCarElement : public ShopElement {
public:
  const CarDef* carSO = nullptr;
  engine::Ref<engine::Text> CarLevelText;

  // The card's button.
  void SelectCar();
};

class ShopWagonElement : public ShopElement {
public:
  const WagonDef* wagonSO = nullptr;

  void SelectWagon();
};

} // namespace game
