#pragma once
// The core's part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "playTime": total (whole seconds, stored) and session (seconds of this run).
void ReportPlayTime(const StateView& view, nlohmann::json& state);
// In the game scene: "player" (level, xp, requiredXP) and "area" ("base" or "field").
void ReportPlayer(const StateView& view, nlohmann::json& state);

} // namespace game
