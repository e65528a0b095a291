#pragma once
// The automation's time commands: running frames and moving the virtual wall clock.
#include "app/AutomationCommand.h"

namespace app::commands {

nlohmann::json Frames(CommandCall& call);
nlohmann::json Wait(CommandCall& call);
nlohmann::json Clock(CommandCall& call);

} // namespace app::commands
