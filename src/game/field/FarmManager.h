#pragma once
// A farm: one crop's family of fields, one per farm level. Built from its definition in
// content/farms.json, which it keeps as its editor data (Def: FarmID, FarmIndex, crop, costs).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "game/content/FarmDef.h"
#include "game/core/StoredProperty.h"

#include <string>
#include <vector>

namespace game {

class FarmController;
struct Resource;

class FarmManager : public engine::Component {
public:
  explicit FarmManager(FarmDef def) : Def(std::move(def)) {}

  FarmDef Def;
  // The wallet's record of Def.CropResource.
  Resource* CropResource = nullptr;
  engine::Ref<engine::SceneObject> SpawnPos;
  std::vector<FarmController*> Farms;
  bool SaveOnQuit = false;

  // Stored under "FarmLevel" and the index; reads within the fields there are.
  int FarmLevel() const;
  void SetFarmLevel(int level) { _farmLevel.Set(Services(), Def.FarmIndex, level); }
  // The field of the current level, the level clamped to the fields there are.
  FarmController* CurrentFarmController() const;

  // Refreshes the farm's panel in the base; the argument is ignored.
  void SetUI(int);
  // Grows the current field back to full and refreshes the panel.
  void ResetFarm();

private:
  StoredPattern<int32_t> _farmLevel{"FarmLevel", "", 0, {.Min = 0}};
};

} // namespace game
