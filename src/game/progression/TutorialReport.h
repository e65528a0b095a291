#pragma once
// The tutorial's part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "tutorial": step (the current step's name, or null), finished (the last step of its chain is
// done and stays current, its pointers hidden), pointers (what each pointer shown points at: a
// widget path or a base object's name) and line (the guide line is drawn).
void ReportTutorial(const StateView& view, nlohmann::json& state);

} // namespace game
