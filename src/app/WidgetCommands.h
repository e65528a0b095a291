#pragma once
// The automation's widget commands: pressing a widget at a path, listing what a player could
// press, and reading a widget's text, visibility and whether it takes presses.
#include "app/AutomationCommand.h"

namespace app::commands {

nlohmann::json Tap(CommandCall& call);
nlohmann::json Widgets(CommandCall& call);
nlohmann::json Text(CommandCall& call);
nlohmann::json Visible(CommandCall& call);
nlohmann::json Interactable(CommandCall& call);

} // namespace app::commands
