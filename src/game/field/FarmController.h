#pragma once
// One field of a farm, built from its definition in content/farms.json (Def: Width,
// detailResolution). Its stored counters are keyed by the farm's id, so all fields of a farm
// share them. The crop grid itself arrives with the field terrain.
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "game/content/FarmDef.h"
#include "game/core/StoredProperty.h"

#include <string>

namespace game {

class FarmManager;

class FarmController : public engine::Component {
public:
  explicit FarmController(FieldDef def) : Def(def) {}

  FieldDef Def;
  FarmManager* Farm = nullptr;

  // Stored state, keyed by the farm's id; counts of cells are never negative.
  std::string ResetTime() const { return _resetTime.Get(Services(), FarmID()); }
  void SetResetTime(const std::string& stamp) { _resetTime.Set(Services(), FarmID(), stamp); }
  bool IsResetting() const { return !ResetTime().empty(); }
  float TotalGrassCount() const { return _totalGrassCount.Get(Services(), FarmID()); }
  void SetTotalGrassCount(float count) { _totalGrassCount.Set(Services(), FarmID(), count); }
  float CurrentGrassCount() const { return _currentGrassCount.Get(Services(), FarmID()); }
  void SetCurrentGrassCount(float count) { _currentGrassCount.Set(Services(), FarmID(), count); }
  bool FirstTime() const { return _firstTime.Get(Services(), FarmID()); }
  void SetFirstTime(bool firstTime) { _firstTime.Set(Services(), FarmID(), firstTime); }

  // Prepares the field: first-time fill, counts, regrowth catch-up.
  void InitFarm();
  // Grows the field back to full and clears its regrowth timer.
  void ResetFarm();

private:
  const std::string& FarmID() const;

  StoredPattern<std::string> _resetTime{"", "_ResetTime", ""};
  StoredPattern<float> _totalGrassCount{"", "_TotalGrassCount", 0.0f, {.Min = 0.0f}};
  StoredPattern<float> _currentGrassCount{"", "_CurrentGrassCount", 0.0f, {.Min = 0.0f}};
  StoredPattern<bool> _firstTime{"", "FirstTime", true};
};

} // namespace game
