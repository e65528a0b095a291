#pragma once
// The economy's part of `state`.
#include "game/scene/StateReport.h"

namespace game {

// "wallet": every resource record of the run, in wallet order: id, count, collectedInGame, unlocked.
void ReportWallet(const StateView& view, nlohmann::json& state);

} // namespace game
