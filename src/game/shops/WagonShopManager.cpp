/*
 * Runs the wagon shop: previewing, buying and choosing a wagon. Opening, tapping a card, buying
 * and using all pass through SelectWagon, which updates the stand, the description and the cards
 * together. What is owned and in use is read from the stored state at each redraw, so a change
 * must be stored before SelectWagon is called.
 */
#include "game/shops/WagonShopManager.h"

#include "game/core/HapticFeedback.h"
#include "game/core/QuestHooks.h"
#include "game/core/Seam.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"
#include "game/field/HarvesterMath.h"
#include "game/field/VehicleChoice.h"
#include "game/shops/ShopElement.h"
#include "game/shops/WagonHolder.h"

#include <algorithm>

namespace game {

void WagonShopManager::Start() {
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource*) {
      // New coins can only change whether the buy button is pressable, so the cards are left
      // alone. A hidden shop is skipped, as opening it redraws everything.
      if (auto* shop = ShopObject.Get(); shop && shop->ActiveInHierarchy()) SetDescription();
    });
}

bool WagonShopManager::IsUnlocked(int index) const { return Vehicles && WagonIsOwned(Services(), *Vehicles, index); }

int WagonShopManager::WagonInUse() const { return Vehicles ? CurrentWagonIndex(Services(), *Vehicles) : -1; }

void WagonShopManager::OnPageOpen() {
  if (!Vehicles || Vehicles->Wagons.empty()) return;
  SelectWagon(std::max(WagonInUse(), 0));
  if (wagonHolder) wagonHolder->Object().LocalRotation = harvester_math::Yaw(180.0f);
  // The scroll target depends on the index SelectWagon has just set, so this has to follow it.
  if (auto* bar = WagonScrollBar.Get())
    ScrollTo(Services(), *bar, ScrollTarget(CurrentShowingWagonIndex, static_cast<int>(shopWagonElements.size())));
}

void WagonShopManager::SelectWagon(int index) {
  // Shown() indexes the list unchecked and relies on this test to keep the index in range.
  if (!Vehicles || index < 0 || static_cast<size_t>(index) >= Vehicles->Wagons.size()) return;
  // Set first, because the description and the cards are drawn from it.
  CurrentShowingWagonIndex = index;
  if (wagonHolder) wagonHolder->SetWagon(index);
  SetDescription();
  SetCards();
}

void WagonShopManager::SetDescription() {
  if (!Vehicles || Vehicles->Wagons.empty()) return;
  const WagonDef& wagon = Shown();
  if (auto* t = NameText.Get()) t->text = wagon.WagonName;
  if (auto* t = CapacityText.Get()) t->text = PlainNumber(wagon.Capacity);
  // The bar is a share of the last wagon's capacity: 50 against a last of 200 fills a quarter. The
  // list is thus expected to end with the largest.
  if (auto* bar = CapacityBar.Get()) bar->FillAmount = wagon.Capacity / Vehicles->Wagons.back().Capacity;
  Buttons.Show(Services(), IsUnlocked(CurrentShowingWagonIndex), InUse(CurrentShowingWagonIndex), wagon.UnlockCost,
               false);
}

void WagonShopManager::SetCards() {
  for (ShopWagonElement* card : shopWagonElements) {
    if (!card->wagonSO) continue;
    card->Refresh(card->wagonSO->UnlockCost, false, IsUnlocked(card->Index), InUse(card->Index),
                  card->Index == CurrentShowingWagonIndex);
  }
}

void WagonShopManager::BuyWagon() {
  // The ownership test keeps a second press from charging for the same wagon again.
  if (!Vehicles || Vehicles->Wagons.empty() || IsUnlocked(CurrentShowingWagonIndex)) return;
  const WagonDef& wagon = Shown();
  if (!ShopButtons::CanPay(Services(), wagon.UnlockCost)) return;
  // CanPay has just found the wallet, so the instance is not null here.
  ResourceManager::Instance(Services())->SpendResource("Coin", wagon.UnlockCost);
  // A bought wagon goes into use at once. The choice is stored as an index, the purchase under the
  // wagon's name.
  CurrentWagonIndexState.Set(Services(), CurrentShowingWagonIndex);
  BoughtState().Set(Services(), wagon.WagonName, true);
  SelectWagon(CurrentShowingWagonIndex);
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* quests = Seam<QuestHooks>(Services())) quests->UpdateBuyQuest(QuestBuyEnum::wagon, 1);
}

void WagonShopManager::UseWagon() {
  // Also false when there is no vehicle content.
  if (!IsUnlocked(CurrentShowingWagonIndex)) return;
  CurrentWagonIndexState.Set(Services(), CurrentShowingWagonIndex);
  SelectWagon(CurrentShowingWagonIndex);
}

void WagonShopManager::StartRotateWagon(glm::vec2 pointer) {
  if (wagonHolder) wagonHolder->StartRotateWagon(pointer);
}

void WagonShopManager::RotateWagon(glm::vec2 pointer) {
  if (wagonHolder) wagonHolder->RotateWagon(pointer);
}

} // namespace game
