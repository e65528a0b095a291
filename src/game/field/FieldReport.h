#pragma once
// The field's part of `state`.
#include "game/core/StateReport.h"

namespace game {

// In the game scene, "farms": the game manager's farms in order: id, level, and the current field's
// resetTime, totalGrass and currentGrass.
void ReportFarms(const StateView& view, nlohmann::json& state);
// In the game scene, "run": in a field, the farm's id, the harvester's type index, the storage's
// load and maximum, the wagon's (0 and 0 without one) and the level-end kind once the run has
// ended (else null); null in the base.
void ReportRun(const StateView& view, nlohmann::json& state);

} // namespace game
