/*
 * Puts the stored wagon's body on show and makes its crop heap follow the load. SetWagon comes
 * first: it sets the maximum that AddCrop clamps to and the full-size scale that UpdateCropMesh
 * shrinks. Code that writes CurrentCapacity directly must call UpdateCropMesh itself for the heap
 * to follow.
 */
#include "game/field/WagonController.h"

#include "engine/render/Material.h"
#include "game/core/EX_GameManager.h"
#include "game/field/CarCropStorage.h"
#include "game/field/FarmManager.h"
#include "game/field/VehicleChoice.h"
#include "game/field/WagonModel.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace game {

void WagonController::SetWagon() {
  assert(!WagonModels.empty() && "content holds at least one wagon");
  for (const WagonModel* model : WagonModels) model->Show(false);
  // A stored -1 is raised to 0 here, so the index always names a body.
  const int index =
      std::max(0, CurrentWagonIndexState.GetWithin(Services(), {.Max = static_cast<int32_t>(WagonModels.size()) - 1}));
  CurrentWagonModel = WagonModels[static_cast<size_t>(index)];
  CurrentWagonModel->Show(true);

  const float capacity = CurrentWagonModel->WagonSO ? CurrentWagonModel->WagonSO->Capacity : 0.0f;
  // A capacity of 10.3 with a multiplier of 1 gives 20.6, rounded up to 21.
  CurrentMaxCapacity = std::ceil(capacity * CapacitySkinMultiplier(Services()) * 2.0f);

  engine::MeshRenderer* heap = CurrentWagonModel->CropMesh.Get();
  if (!heap) return;
  engine::SceneObject& heapObject = heap->Object();
  _scale = heapObject.LocalScale;
  auto* gm = EX_GameManager::Instance(Services());
  if (gm && gm->CurrentFarm) {
    // Each heap has a material of its own, so the colour reaches only it.
    if (!heap->SharedMaterial) heap->SharedMaterial = engine::Material::Make(gm->CurrentFarm->Def.CropColor);
    else heap->SharedMaterial->Color = gm->CurrentFarm->Def.CropColor;
  }
  heap->SetBlendShapeWeight(0, 100.0f);
  heapObject.LocalScale = {_scale.x, 0.0f, _scale.z};
}

void WagonController::UpdateCropMesh() {
  engine::MeshRenderer* heap = CurrentWagonModel ? CurrentWagonModel->CropMesh.Get() : nullptr;
  if (!heap) return;
  engine::SceneObject& heapObject = heap->Object();
  if (CurrentCapacity == 0.0f) {
    heapObject.SetActive(false);
    return;
  }
  if (!heapObject.ActiveSelf()) heapObject.SetActive(true);
  // A maximum of 0 would divide by zero, so the heap is drawn full instead.
  const float f = CurrentMaxCapacity > 0.0f ? CurrentCapacity / CurrentMaxCapacity : 1.0f;
  // At 30 of 120 units f is 0.25: the weight is 75 and the height a quarter.
  heap->SetBlendShapeWeight(0, 100.0f - 100.0f * f);
  heapObject.LocalScale = {_scale.x, _scale.y * f, _scale.z};
}

void WagonController::AddCrop(float amount) {
  // Adding 10 to 115 of 120 stops at 120 and drops the other 5; a negative amount unloads.
  CurrentCapacity = std::clamp(CurrentCapacity + amount, 0.0f, CurrentMaxCapacity);
  UpdateCropMesh();
}

} // namespace game
