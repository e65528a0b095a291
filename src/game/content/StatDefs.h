#pragma once
// The stat lists from content/stats.json: the skin stats and the incremental upgrades.
// Values and levels live in the store; these only name and price them.
#include "game/content/StatEnum.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view StatsFile = "stats.json";

// A skin stat (one of the Skin_ members).
struct StatDef {
  game::StatEnum StatEnum = game::StatEnum::Skin_Income;
  std::string StatName;
};

// An incremental upgrade (one of the Incremental_ members).
struct IncrementalDef {
  game::StatEnum StatEnum = game::StatEnum::Incremental_Income;
  std::string IncrementalName;
  std::string IncrementalEventName;      // sent with the upgrade's analytics event
  std::string IncrementalDescription;    // {0} the current value, {1} the next level's
  std::string IncrementalMaxDescription; // {0} the current value
  glm::vec4 IconColor{1.0f};
  // Value at each level (percentages, except Incremental_Capacity: crop units); the top level is
  // StatValues.size() - 1. StatCosts[level] is the coin price of the next level; it may be
  // shorter than StatValues, and then its last entry prices the higher levels.
  std::vector<float> StatValues;
  std::vector<float> StatCosts;
};

// Reads stats.json into content.Stats and content.Incrementals; every member of each family is listed.
void ReadStats(const JsonReader& file, GameContent& content);

} // namespace game
