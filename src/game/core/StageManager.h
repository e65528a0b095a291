/*
 * Each call reads or writes the store behind the services passed in, so the class holds no state
 * of its own. Stepping a counter is a read, a change by one and a write. EX_LevelManager uses the
 * stage index to pick its level, but changing the index here loads nothing.
 */
#pragma once
// Stored counters of stages, plays and field entries; none goes below 0, and counting up holds at
// the top of the integer range.
#include "engine/scene/Services.h"
#include "game/core/StoredProperty.h"

#include <algorithm>

namespace game {

class StageManager {
public:
  static constexpr StoredProperty<int32_t> StageIndexState{"StageIndex", 0, {.Min = 0}};
  static constexpr StoredProperty<int32_t> PlayCountState{"PlayCount", 0, {.Min = 0}};
  static constexpr StoredProperty<int32_t> FarmAttemptState{"FarmAttempt", 0, {.Min = 0}};

  static int StageIndex(const engine::Services& s) { return StageIndexState.Get(s); }
  static void SetStageIndex(const engine::Services& s, int value) { StageIndexState.Set(s, value); }
  static int PlayCount(const engine::Services& s) { return PlayCountState.Get(s); }
  static void SetPlayCount(const engine::Services& s, int value) { PlayCountState.Set(s, value); }
  static int FarmAttempt(const engine::Services& s) { return FarmAttemptState.Get(s); }
  static void SetFarmAttempt(const engine::Services& s, int value) { FarmAttemptState.Set(s, value); }
  static void AddFarmAttempt(const engine::Services& s) { SetFarmAttempt(s, SaturatedAdd(FarmAttempt(s), 1)); }

  // The index is not limited by the number of levels; LevelManager::LoadLevel rejects one past its
  // list.
  static void NextStage(const engine::Services& s) { SetStageIndex(s, SaturatedAdd(StageIndex(s), 1)); }
  // Stage 5 becomes 4, while at 0 the subtraction gives -1 and is raised back to 0.
  static void PreviousStage(const engine::Services& s) { SetStageIndex(s, std::max(0, StageIndex(s) - 1)); }
};

} // namespace game
