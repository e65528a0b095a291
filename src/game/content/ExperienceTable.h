#pragma once
// The player's level curve from content/levels.json. Both lists have one entry per level.
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view LevelsFile = "levels.json";

struct ExperienceTable {
  std::vector<int> LevelXPReqlist;    // experience needed to leave each level, by PlayerLevel
  std::vector<int> LevelMoneyRewards; // coins paid on reaching PlayerLevel i + 1, at index i
};

// Reads levels.json into content.Experience.
void ReadLevels(const JsonReader& file, GameContent& content);

} // namespace game
