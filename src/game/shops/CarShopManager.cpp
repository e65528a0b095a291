/*
 * Runs the harvester page: what is previewed, what is bought and what is put to use. Opening,
 * buying and using all end in SelectCar, which moves the shown index and then brings the stand,
 * the CarChanged listeners, the description and the cards into line with it. Ownership and the
 * harvester in use are read from stored state on every refresh, so a purchase must be stored
 * before the refresh runs.
 */
#include "game/shops/CarShopManager.h"

#include "game/core/EX_GameManager.h"
#include "game/core/HapticFeedback.h"
#include "game/core/QuestHooks.h"
#include "game/core/Seam.h"
#include "game/core/TutorialHooks.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"
#include "game/field/HarvesterMath.h"
#include "game/field/VehicleChoice.h"
#include "game/shops/CarHolder.h"
#include "game/shops/ShopElement.h"

#include <string>

namespace game {

void CarShopManager::Start() {
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource*) {
      // A hidden shop skips the refresh; OnPageOpen rebuilds the texts and buttons through
      // SelectCar anyway.
      if (auto* shop = ShopObject.Get(); shop && shop->ActiveInHierarchy()) SetDescription();
    });
}

bool CarShopManager::IsUnlocked(int index) const { return Vehicles && CarIsOwned(Services(), *Vehicles, index); }

int CarShopManager::CarInUse() const { return Vehicles ? CurrentCarIndex(Services(), *Vehicles) : 0; }

void CarShopManager::OnPageOpen() {
  if (!Vehicles || Vehicles->Cars.empty()) return;
  SelectCar(CarInUse());
  // Sets the rotation outright, which discards whatever turn the finger left at the last visit.
  if (carHolder) carHolder->Object().LocalRotation = harvester_math::Yaw(180.0f);
  // Has to follow SelectCar, since the scroll target is worked out from the index it sets.
  if (auto* bar = CarScrollBar.Get())
    ScrollTo(Services(), *bar, ScrollTarget(CurrentShowingCarIndex, static_cast<int>(shopCarElements.size())));
  if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::GoToMechanic);
}

void CarShopManager::SelectCar(int index) {
  // The range is checked before the index is stored because Shown() indexes the list without a
  // check.
  if (!Vehicles || index < 0 || static_cast<size_t>(index) >= Vehicles->Cars.size()) return;
  CurrentShowingCarIndex = index;
  if (carHolder) carHolder->SetCar(index);
  if (auto* gm = EX_GameManager::Instance(Services())) gm->CarChanged.Invoke(index);
  SetDescription();
  SetCards();
}

void CarShopManager::SetDescription() {
  if (!Vehicles) return;
  const CarDef& car = Shown();
  const CarDef& last = Vehicles->Cars.back();
  if (auto* t = NameText.Get()) t->text = car.CarName;
  if (auto* t = SpeedText.Get()) t->text = Utilities::ConvertToText(car.Speed, true);
  if (auto* t = CapacityText.Get()) t->text = PlainNumber(car.Capacity);
  if (auto* t = SizeText.Get()) t->text = std::to_string(car.CutterSize);
  if (auto* bar = SpeedBar.Get()) bar->FillAmount = car.Speed / last.Speed;
  if (auto* bar = CapacityBar.Get()) bar->FillAmount = car.Capacity / last.Capacity;
  // The cutter's bar is measured against a fixed 5, unlike the two above it: size 3 fills 3 / 5 =
  // 0.6.
  if (auto* bar = SizeBar.Get()) bar->FillAmount = static_cast<float>(car.CutterSize) / 5.0f;
  Buttons.Show(Services(), IsUnlocked(CurrentShowingCarIndex), InUse(CurrentShowingCarIndex), car.UnlockCost, true);
}

void CarShopManager::SetCards() {
  for (ShopCarElement* card : shopCarElements) {
    if (!card->carSO) continue;
    // Levels are stored from 0 and shown from 1, so CarLevel 0 reads "Lv. 1".
    if (auto* t = card->CarLevelText.Get()) t->text = "Lv. " + std::to_string(card->carSO->CarLevel + 1);
    card->Refresh(card->carSO->UnlockCost, true, IsUnlocked(card->Index), InUse(card->Index),
                  card->Index == CurrentShowingCarIndex);
  }
}

void CarShopManager::BuyCar() {
  if (!Vehicles || IsUnlocked(CurrentShowingCarIndex)) return;
  const CarDef& car = Shown();
  // The button takes no press below the price; a second press in the same frame must not buy again.
  if (!ShopButtons::CanPay(Services(), car.UnlockCost)) return;
  ResourceManager::Instance(Services())->SpendResource("Coin", car.UnlockCost);
  // Both states are stored before SelectCar raises CarChanged. A stand outside the shop compares
  // the raised index with the stored one and checks ownership at that moment, so with a later
  // store it would miss the new harvester.
  CurrentCarIndexState.Set(Services(), CurrentShowingCarIndex);
  BoughtState().Set(Services(), car.CarName, true);
  SelectCar(CurrentShowingCarIndex);
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::BuyHarvester1);
  ReportUse();
}

void CarShopManager::UseCar() {
  // This also covers missing content: without Vehicles nothing counts as unlocked, so ReportUse
  // never reaches Shown().
  if (!IsUnlocked(CurrentShowingCarIndex)) return;
  CurrentCarIndexState.Set(Services(), CurrentShowingCarIndex);
  SelectCar(CurrentShowingCarIndex);
  ReportUse();
}

// Putting an owned harvester to use counts for the harvester quests exactly as buying it does.
void CarShopManager::ReportUse() {
  if (auto* quests = Seam<QuestHooks>(Services())) quests->UpdateBuyQuest(QuestBuyEnum::harvester, Shown().CarLevel);
}

void CarShopManager::StartRotateCar(glm::vec2 pointer) {
  if (carHolder) carHolder->StartRotateCar(pointer);
}

void CarShopManager::RotateCar(glm::vec2 pointer) {
  if (carHolder) carHolder->RotateCar(pointer);
}

} // namespace game
