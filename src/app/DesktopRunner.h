#pragma once
#include "app/GameHost.h"

namespace app {

// Plays the game in a window until it is closed; the exit status for main().
int RunDesktop(HostSettings settings);

} // namespace app
