/*
 * Keeps one harvester body of a stand visible and the rest hidden. SetCar decides whether an index
 * concerns this stand, and Show then switches the bodies.
 */
#include "game/shops/CarHolder.h"

#include "game/core/EX_GameManager.h"
#include "game/field/CarModel.h"
#include "game/field/GrassCutter.h"
#include "game/shops/FingerTurn.h"
#include "game/field/VehicleChoice.h"

namespace game {

void CarHolder::Start() {
  if (isShopCar || !Vehicles) return;
  if (auto* gm = EX_GameManager::Instance(Services())) Listen(gm->CarChanged, [this](int car) { SetCar(car); });
  // The event reports only later changes, so the present harvester is put up once here.
  SetCar(CurrentCarIndex(Services(), *Vehicles));
}

void CarHolder::SetCar(int index) {
  if (!isShopCar) {
    if (!Vehicles || index != CurrentCarIndex(Services(), *Vehicles)) return;
    Show(CarIsOwned(Services(), *Vehicles, index) ? index : -1);
    return;
  }
  Show(index);
  const CarModel* model =
      index >= 0 && static_cast<size_t>(index) < Cars.size() ? Cars[static_cast<size_t>(index)] : nullptr;
  // Cutter sizes count from 1 and cutter indices from 0: size 3 picks cutter 2.
  if (Cutter && model && model->carSO) Cutter->SetCutter(model->carSO->CutterSize - 1);
  if (auto* view = View.Get()) view->Retake();
}

void CarHolder::Show(int index) {
  // An index outside the list becomes -1, which matches no body and so hides them all.
  CarIndex = index >= 0 && static_cast<size_t>(index) < Cars.size() ? index : -1;
  for (size_t i = 0; i < Cars.size(); ++i) {
    engine::SceneObject& body = Cars[i]->Object();
    const bool shown = static_cast<int>(i) == CarIndex;
    if (body.ActiveSelf() != shown) body.SetActive(shown);
  }
}

// Both points start at the press, so the first drag turns only by the distance moved since.
void CarHolder::StartRotateCar(glm::vec2 pointer) { pos1 = pos2 = pointer; }

void CarHolder::RotateCar(glm::vec2 pointer) {
  TurnStandByFinger(Object(), pointer, RotateSpeed, pos1, pos2, delta);
  if (auto* view = View.Get()) view->Retake();
}

} // namespace game
