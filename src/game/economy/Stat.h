#pragma once
// A skin stat: the sum of the equipped skin's bonuses, in percent, kept in the store.
#include "game/core/StoredState.h"
#include "game/economy/StatEnum.h"

#include <string>

namespace game {

struct Stat {
  game::StatEnum StatEnum = StatEnum::Skin_Income;
  std::string StatName;

  float StatValue() const { return Store().GetFloat(Key(), 0.0f); }
  void SetStatValue(float value) { Store().SetFloat(Key(), value); }
  float PercentValue() const { return StatValue() / 100.0f; }
  float MultiplierValue() const { return StatValue() / 100.0f + 1.0f; }

private:
  std::string Key() const { return std::string(Name(StatEnum)) + "value"; }
};

} // namespace game
