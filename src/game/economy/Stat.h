#pragma once
// A skin stat: the sum of the equipped skin's bonuses, in percent, kept in the store.
#include "engine/store/KeyValueStore.h"
#include "game/economy/StatEnum.h"

#include <string>

namespace game {

struct Stat {
  game::StatEnum StatEnum = StatEnum::Skin_Income;
  std::string StatName;

  float StatValue(engine::KeyValueStore& store) const { return store.GetFloat(Key(), 0.0f); }
  void SetStatValue(engine::KeyValueStore& store, float value) const { store.SetFloat(Key(), value); }
  float PercentValue(engine::KeyValueStore& store) const { return StatValue(store) / 100.0f; }
  float MultiplierValue(engine::KeyValueStore& store) const { return StatValue(store) / 100.0f + 1.0f; }

private:
  std::string Key() const { return std::string(Name(StatEnum)) + "value"; }
};

} // namespace game
