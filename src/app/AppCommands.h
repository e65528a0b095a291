#pragma once
// The automation's application commands: the notices the platform sends (focus, pause, resume),
// starting again cleanly or after a crash, a screenshot, and quitting.
#include "app/AutomationCommand.h"

namespace app::commands {

nlohmann::json Focus(CommandCall& call);
nlohmann::json Pause(CommandCall& call);
nlohmann::json Resume(CommandCall& call);
nlohmann::json Restart(CommandCall& call);
nlohmann::json Crash(CommandCall& call);
nlohmann::json Screenshot(CommandCall& call);
nlohmann::json Quit(CommandCall& call);

} // namespace app::commands
