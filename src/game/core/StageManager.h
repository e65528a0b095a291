#pragma once
// Stored counters of stages, plays and field entries.
#include "engine/store/KeyValueStore.h"

#include <algorithm>

namespace game {

class StageManager {
public:
  static int StageIndex(engine::KeyValueStore& store) { return store.GetInt("StageIndex", 0); }
  static void SetStageIndex(engine::KeyValueStore& store, int value) { store.SetInt("StageIndex", value); }
  static int PlayCount(engine::KeyValueStore& store) { return store.GetInt("PlayCount", 0); }
  static void SetPlayCount(engine::KeyValueStore& store, int value) { store.SetInt("PlayCount", value); }
  static int FarmAttempt(engine::KeyValueStore& store) { return store.GetInt("FarmAttempt", 0); }
  static void SetFarmAttempt(engine::KeyValueStore& store, int value) { store.SetInt("FarmAttempt", value); }

  static void NextStage(engine::KeyValueStore& store) { SetStageIndex(store, StageIndex(store) + 1); }
  static void PreviousStage(engine::KeyValueStore& store) { SetStageIndex(store, std::max(0, StageIndex(store) - 1)); }
};

} // namespace game
