#pragma once
// The farms' panels in `state`.
#include "game/core/StateReport.h"

namespace game {

// In the game scene, "farmPanels": per farm in order: id, level, "shown" (the pop-up is up),
// "enterable" (the harvester in use is good enough), "resetting" (the field waits) and
// "countdown" (the time to the regrowth, "hh:mm:ss", or null while the field stands).
void ReportFarmPanels(const StateView& view, nlohmann::json& state);

} // namespace game
