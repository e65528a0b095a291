#pragma once
// The payment pads' part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "pads": every pad of the scene in content order: id, kind ("farm", "machine" or "unlock"),
// owner (the farm, machine or garden id), remaining (the price still asked, as stored or the full
// price when never paid) and shown (the pad is in the scene for the farmer to stand on).
void ReportPads(const StateView& view, nlohmann::json& state);

} // namespace game
