#pragma once
// Every command of the automation protocol, in one table.
#include "app/AutomationCommand.h"

#include <span>
#include <string_view>

namespace app {

std::span<const AutomationCommand> AutomationCommands();

// The entry named exactly so, or null.
const AutomationCommand* FindAutomationCommand(std::string_view name);

} // namespace app
