#pragma once
#include "engine/scene/Singleton.h"
#include "game/economy/Stat.h"

#include <vector>

namespace game {

class StatManager : public engine::Singleton<StatManager> {
public:
  std::vector<Stat> Stats;

  // The first stat of that member, or null.
  Stat* GetStat(game::StatEnum statEnum) {
    for (auto& stat : Stats)
      if (stat.StatEnum == statEnum) return &stat;
    return nullptr;
  }
};

} // namespace game
