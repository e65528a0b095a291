#include "app/AutomationCommands.h"

#include "app/AppCommands.h"
#include "app/InputCommands.h"
#include "app/StateCommands.h"
#include "app/TimeCommands.h"
#include "app/WidgetCommands.h"

#include <algorithm>

namespace app {

namespace {

// A new command is one entry here, with its handler in the file of its kind, and its row in
// README.md's command table (a test checks that the two name the same commands). Outside tests
// rely on every answer, so an entry's usage and errors never change.
constexpr AutomationCommand Table[] = {
    {"frames", "frames N", Exactly(1), commands::Frames},
    {"wait", "wait SECONDS", Exactly(1), commands::Wait},
    // A window run's clock is refused before the shape is read.
    {"clock", "clock +SECONDS | clock set \"yyyy-MM-dd HH:mm:ss\"", AnyArgs, commands::Clock},
    {"key", "key NAME down|up", Exactly(2), commands::Key},
    {"pointer", "pointer down X Y | pointer move X Y | pointer up [X Y]", Between(1, 3), commands::Pointer},
    {"joystick", "joystick X Y SECONDS", Exactly(3), commands::Joystick},
    {"walkto", "walkto PATH", Exactly(1), commands::WalkTo},
    {"autoplay", "autoplay SECONDS", Exactly(1), commands::Autoplay},
    {"tap", "tap PATH", Exactly(1), commands::Tap},
    {"widgets", "widgets [PREFIX]", Between(0, 1), commands::Widgets},
    {"text", "text PATH", Exactly(1), commands::Text},
    {"visible", "visible PATH", Exactly(1), commands::Visible},
    {"interactable", "interactable PATH", Exactly(1), commands::Interactable},
    {"get", "get KEY [int|float|text]", Between(1, 2), commands::Get},
    {"set", "set KEY int|float|text VALUE", Exactly(3), commands::Set},
    {"state", "state", Exactly(0), commands::State},
    {"focus", "focus lost|gained", Exactly(1), commands::Focus},
    {"pause", "pause", Exactly(0), commands::Pause},
    {"resume", "resume", Exactly(0), commands::Resume},
    {"restart", "restart", Exactly(0), commands::Restart},
    {"crash", "crash", Exactly(0), commands::Crash},
    {"type", "type TEXT", Exactly(1), commands::Type},
    {"screenshot", "screenshot FILE", Exactly(1), commands::Screenshot},
    {"quit", "quit", Exactly(0), commands::Quit},
};

} // namespace

std::span<const AutomationCommand> AutomationCommands() { return Table; }

const AutomationCommand* FindAutomationCommand(std::string_view name) {
  const auto* found = std::ranges::find(Table, name, &AutomationCommand::Name);
  return found == std::end(Table) ? nullptr : found;
}

} // namespace app
