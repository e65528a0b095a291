#pragma once
// The whole game's part of the automation's `state`, composed from every subsystem's report.
#include "game/core/StateReport.h"

namespace game {

// wallet, playTime, and in the game scene piles, player, area, farms, farmPanels, run and levelUp.
void ReportGameState(const StateView& view, nlohmann::json& state);

} // namespace game
