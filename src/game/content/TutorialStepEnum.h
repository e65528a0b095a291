#pragma once
// The tutorial's steps, and what completes each. Content names them (a quest's step, a step's
// next), so the names are spelled here once.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class TutorialStepEnum {
  None = 0,
  GoToMechanic = 1,  // the harvester shop page opened
  BuyHarvester1 = 2, // a harvester bought
  CollectWheat = 3,  // the farmer emptied a pile
  GoToSell = 4,      // the sell panel opened
  SellSlider1 = 5,   // a sell row's slider moved
  SellBtn1 = 6,      // sold with a sell button
  ReturnFarm = 7,    // the play page opened
};

inline constexpr std::array<std::string_view, 8> TutorialStepEnumNames = {
    "None", "GoToMechanic", "BuyHarvester1", "CollectWheat", "GoToSell", "SellSlider1", "SellBtn1", "ReturnFarm",
};

constexpr std::string_view Name(TutorialStepEnum step) { return TutorialStepEnumNames[static_cast<size_t>(step)]; }

constexpr std::optional<TutorialStepEnum> ParseTutorialStepEnum(std::string_view name) {
  for (size_t i = 0; i < TutorialStepEnumNames.size(); ++i)
    if (TutorialStepEnumNames[i] == name) return static_cast<TutorialStepEnum>(i);
  return std::nullopt;
}

} // namespace game
