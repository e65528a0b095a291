#pragma once
// The tutorial's steps, named in content (tutorial.json, and the quest that starts each), so the
// names are spelled here once.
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
  SellSlider1 = 5,   // a sell row's slider moved to its end
  SellBtn1 = 6,      // sold with a sell button
  ReturnFarm = 7,    // the play page opened
};

inline constexpr std::array<std::string_view, 8> TutorialStepNames = {
    "None", "GoToMechanic", "BuyHarvester1", "CollectWheat", "GoToSell", "SellSlider1", "SellBtn1", "ReturnFarm",
};

constexpr std::string_view Name(TutorialStepEnum step) { return TutorialStepNames[static_cast<size_t>(step)]; }

constexpr std::optional<TutorialStepEnum> ParseTutorialStep(std::string_view name) {
  for (size_t i = 0; i < TutorialStepNames.size(); ++i)
    if (TutorialStepNames[i] == name) return static_cast<TutorialStepEnum>(i);
  return std::nullopt;
}

} // namespace game
