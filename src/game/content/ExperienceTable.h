#pragma once
// The player's level curve from content/levels.json. Both lists have one entry per level.
#include <vector>

namespace game {

struct ExperienceTable {
  std::vector<int> LevelXPReqlist;    // experience needed to leave each level, by PlayerLevel
  std::vector<int> LevelMoneyRewards; // coins paid on reaching PlayerLevel i + 1, at index i
};

} // namespace game
