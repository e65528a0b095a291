#pragma once
// The automation's input commands: the keyboard, the one finger and the joystick it pushes, typed
// text, and the farmer and harvester steered through them. Queued input takes effect at the next
// frame, as a player's would.
#include "app/AutomationCommand.h"

namespace app::commands {

nlohmann::json Key(CommandCall& call);
nlohmann::json Pointer(CommandCall& call);
nlohmann::json Joystick(CommandCall& call);
nlohmann::json Type(CommandCall& call);
nlohmann::json WalkTo(CommandCall& call);
nlohmann::json Autoplay(CommandCall& call);

} // namespace app::commands
