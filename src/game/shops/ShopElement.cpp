/*
 * Shows an item's state on its card and turns a tap into a selection in the matching shop. State
 * comes in through Refresh; a tap goes out through the shop manager's singleton, and does nothing
 * when that is absent or already shows this card's item.
 */
#include "game/shops/ShopElement.h"

#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/content/VehicleDefs.h"
#include "game/core/HapticFeedback.h"
#include "game/shops/CarShopManager.h"
#include "game/shops/ShopKit.h"
#include "game/shops/WagonShopManager.h"

namespace game {

void ShopElement::Refresh(float price, bool freeWhenZero, bool owned, bool inUse, bool shown) {
  const bool free = freeWhenZero && price == 0.0f;
  if (auto* text = CostText.Get()) text->text = free ? std::string("FREE") : PlainNumber(price);
  SetShown(CostCoin, !free);
  SetShown(CostHolder, !owned);
  SetShown(UsingText, inUse);
  SetShown(SelectedEffect, shown);
}

void ShopElement::Pulse() {
  HapticFeedback::RigidImpact(Services().Haptics());
  engine::TweenManager& tweens = Services().Tweens();
  // The scale tween is relative, so one begun in the middle of a pulse would take the swollen size
  // as its base and leave the card larger. Completing the old one first returns it to its resting
  // size.
  tweens.Complete(Object());
  tweens.Scale(Object(), glm::vec3(0.1f), 0.125).SetRelative().SetLoops(2, engine::LoopType::Yoyo);
}

void ShopCarElement::SelectCar() {
  auto* shop = CarShopManager::Instance(Services());
  if (!shop || shop->CurrentShowingCarIndex == Index) return;
  Pulse();
  shop->SelectCar(Index);
}

void ShopWagonElement::SelectWagon() {
  auto* shop = WagonShopManager::Instance(Services());
  if (!shop || shop->CurrentShowingWagonIndex == Index) return;
  Pulse();
  shop->SelectWagon(Index);
}

} // namespace game
