#pragma once
// The screen overlay's part of the automation's `state`.
#include "game/core/StateReport.h"

namespace game {

// "levelUp": the level-up panel shown or not, its step (-1 while none is up), the rewards it
// pays, and the experience stars still flying.
void ReportLevelUp(const StateView& view, nlohmann::json& state);

} // namespace game
