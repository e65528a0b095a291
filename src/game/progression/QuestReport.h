#pragma once
// The quests' part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "quests": index (CurrentQuestIndex), id, kind, count and required of the current quest (the
// last one once all are done), started, allCompleted, and whether the panel shows and what the
// guide line points at (its scene path, or null).
void ReportQuests(const StateView& view, nlohmann::json& state);

} // namespace game
