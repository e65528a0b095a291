#pragma once
// The automation's state commands: reading and writing the stored state, and the game's state as
// one JSON report.
#include "app/AutomationCommand.h"

namespace app::commands {

nlohmann::json Get(CommandCall& call);
nlohmann::json Set(CommandCall& call);
nlohmann::json State(CommandCall& call);

// The game's state as `state` reports it: the scene, clock, frame and store health, then each
// subsystem's report.
nlohmann::json GameState(GameHost& host);

} // namespace app::commands
