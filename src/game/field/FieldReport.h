#pragma once
// The field's part of `state`.
#include "game/scene/StateReport.h"

namespace game {

// In the game scene, "farms": the game manager's farms in order: id, level, and the current field's
// resetTime, totalGrass and currentGrass.
void ReportFarms(const StateView& view, nlohmann::json& state);

} // namespace game
