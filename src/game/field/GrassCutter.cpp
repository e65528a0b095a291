/*
 * Selects the cutter's size and mows the current field with that size's outline. SetCutter resets
 * the point buffer to the new outline's length; Cut refills it with world positions, passes it to
 * the field and reports the result to Car.
 */
#include "game/field/GrassCutter.h"

#include "game/core/EX_GameManager.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"

#include <cassert>

namespace game {

void GrassCutter::SetCutter(int index) {
  assert(index >= 0 && static_cast<size_t>(index) < cutterLevels.size() && "content checks the cutter sizes");
  CutterIndex = index;
  _cutterPositions.assign(CurrentCutterLevel().cutters.size(), glm::vec3(0.0f));
  if (engine::MeshRenderer* mesh = CutterMesh.Get()) {
    mesh->SetBlendShapeWeight(0, CurrentCutterLevel().bShapeValue);
    // The reel is found as the first child, so no other node may be created before it.
    if (engine::SceneObject* first = mesh->Object().Child(0))
      if (auto* reel = first->GetComponent<engine::MeshRenderer>()) reel->SetBlendShapeWeight(0, CurrentCutterLevel().bShapeValue);
  }
  if (isShopCutter) return;
  if (engine::BoxCollider* collider = CutterCollider.Get()) {
    glm::vec3 size = collider->Size();
    // Index 0 gives a width of 1.0 and index 3 gives 2.5; height and depth stay as they are.
    size.x = static_cast<float>(index) * 0.5f + 1.0f;
    collider->SetSize(size);
  }
}

void GrassCutter::Cut() {
  if (isShopCutter || cutterLevels.empty()) return;
  CurrentCutterLevel().CopyWorldPositions(_cutterPositions);
  auto* gm = EX_GameManager::Instance(Services());
  FarmController* field = gm && gm->CurrentFarm ? gm->CurrentFarm->CurrentFarmController() : nullptr;
  if (!field) return;
  const CutResult result = field->RemoveGrass(_cutterPositions);
  // Without a harvester the grass is still removed, but nobody hears of it.
  if (!Car) return;
  for (size_t i = 0; i < result.Harvested; ++i) Car->EmitCutParticle(field->CellPoint(result.Cut[i]));
  if (result.Completed) Car->CompleteFarm();
}

} // namespace game
