/*
 * Refuses a call by throwing its usage, and steps the host's frames.
 */
#include "app/AutomationCommand.h"

namespace app {

void CommandCall::RefuseShape() const { throw CommandError("usage: " + std::string(Usage)); }

void CommandCall::RunFrames(long count) const {
  for (long i = 0; i < count; ++i) Host.Frame();
}

} // namespace app
