#pragma once
// The economy's part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "wallet": every resource record of the run, in wallet order: id, count, collectedInGame, unlocked.
void ReportWallet(const StateView& view, nlohmann::json& state);
// "piles": every storage pile of the scene shown, in content order: id, resource, amount, limit,
// units (lying on it) and visible (of those, shown).
void ReportPiles(const StateView& view, nlohmann::json& state);

} // namespace game
