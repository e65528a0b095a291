#pragma once
// One field of a farm, built from its definition in content/farms.json (Def: Width,
// detailResolution). Its stored counters are keyed by the farm's id, so all fields of a farm
// share them. The crop grid itself arrives with the field terrain.
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/FarmDef.h"

#include <string>

namespace game {

class FarmManager;

class FarmController : public engine::Component {
public:
  explicit FarmController(FieldDef def) : Def(def) {}

  FieldDef Def;
  FarmManager* Farm = nullptr;

  std::string ResetTime() const;
  void SetResetTime(const std::string& stamp);
  bool IsResetting() const { return !ResetTime().empty(); }
  float TotalGrassCount() const;
  void SetTotalGrassCount(float count);
  float CurrentGrassCount() const;
  void SetCurrentGrassCount(float count);
  bool FirstTime() const;
  void SetFirstTime(bool firstTime);

  // Prepares the field: first-time fill, counts, regrowth catch-up.
  void InitFarm();
  // Grows the field back to full and clears its regrowth timer.
  void ResetFarm();

private:
  const std::string& FarmID() const;
};

} // namespace game
