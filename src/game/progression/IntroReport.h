#pragma once
// The intro's part of the automation's `state`.
#include "game/core/StateReport.h"

namespace game {

// "intro": its phase ("playing", "naming", "ending" or "done", which a start past the intro
// reads at once) and, while it plays, the timeline's seconds and length.
void ReportIntro(const StateView& view, nlohmann::json& state);

} // namespace game
