#pragma once
// The eight economy and movement numbers. Member names are part of the stored keys
// ("Skin_Incomevalue", "Incremental_Incomelevel"), so they are spelled here once.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class StatEnum {
  Skin_Income = 0,
  Skin_Speed = 1,
  Skin_Capacity = 2,
  Skin_ProductionSpeed = 3,
  Skin_ProductionCost = 4,
  Incremental_Income = 5,
  Incremental_WalkSpeed = 6,
  Incremental_Capacity = 7,
};

inline constexpr std::array<std::string_view, 8> StatEnumNames = {
    "Skin_Income",        "Skin_Speed",         "Skin_Capacity",         "Skin_ProductionSpeed",
    "Skin_ProductionCost", "Incremental_Income", "Incremental_WalkSpeed", "Incremental_Capacity",
};

constexpr std::string_view Name(StatEnum stat) { return StatEnumNames[static_cast<size_t>(stat)]; }

constexpr std::optional<StatEnum> ParseStatEnum(std::string_view name) {
  for (size_t i = 0; i < StatEnumNames.size(); ++i)
    if (StatEnumNames[i] == name) return static_cast<StatEnum>(i);
  return std::nullopt;
}

} // namespace game
