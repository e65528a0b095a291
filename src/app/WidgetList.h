#pragma once
// What a player could press now: the paths of the widgets that are shown, interactable and not
// covered by another widget at their centre (buttons, sliders, text inputs and the other
// controls), and of the joysticks with a free spot to press. Nothing while the interface's input
// is switched off.
#include "engine/core/Engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Sorted; only the paths that start with prefix (all for an empty one).
std::vector<std::string> PressableWidgets(engine::Engine& engine, std::string_view prefix);

} // namespace app
