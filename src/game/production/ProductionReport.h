#pragma once
// The base production's part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "gardens": id, resource, ripe, resetDate, cropsCut (of crops); "trees": id, resource, ripe,
// collecting, resetDate, fruits (hanging), fruitsOwed. Content order.
void ReportProduction(const StateView& view, nlohmann::json& state);

} // namespace game
