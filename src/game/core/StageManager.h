#pragma once
// Stored counters of stages, plays and field entries.
#include "game/core/StoredState.h"

#include <algorithm>

namespace game {

class StageManager {
public:
  static int StageIndex() { return Store().GetInt("StageIndex", 0); }
  static void SetStageIndex(int value) { Store().SetInt("StageIndex", value); }
  static int PlayCount() { return Store().GetInt("PlayCount", 0); }
  static void SetPlayCount(int value) { Store().SetInt("PlayCount", value); }
  static int FarmAttempt() { return Store().GetInt("FarmAttempt", 0); }
  static void SetFarmAttempt(int value) { Store().SetInt("FarmAttempt", value); }

  static void NextStage() { SetStageIndex(StageIndex() + 1); }
  static void PreviousStage() { SetStageIndex(std::max(0, StageIndex() - 1)); }
};

} // namespace game
