#pragma once
// A skin stat: the sum of the equipped skin's bonuses, in percent, kept in the store.
#include "engine/scene/Services.h"
#include "game/content/StatEnum.h"
#include "game/core/StoredProperty.h"

#include <string>

namespace game {

struct Stat {
  game::StatEnum StatEnum = StatEnum::Skin_Income;
  std::string StatName;

  // Stored under the member's name and "value"; a bonus may be negative but is finite.
  float StatValue(const engine::Services& s) const { return ValueState.Get(s, Name(StatEnum)); }
  void SetStatValue(const engine::Services& s, float value) const { ValueState.Set(s, Name(StatEnum), value); }
  float PercentValue(const engine::Services& s) const { return StatValue(s) / 100.0f; }
  float MultiplierValue(const engine::Services& s) const { return StatValue(s) / 100.0f + 1.0f; }

  // Last, so a stat still builds from {member, name}.
  StoredPattern<float> ValueState{"", "value", 0.0f};
};

} // namespace game
