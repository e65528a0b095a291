/*
 * Converts seconds to whole frames and builds the plain success answer.
 */
#include "app/CommandArguments.h"

namespace app {

long FramesOf(const std::string& text) {
  const double seconds = ParseNumber<double>(text, "seconds");
  const double frames = std::round(seconds * GameHost::FramesPerSecond);
  // Checked before the cast, since converting an out-of-range double to long is undefined.
  if (seconds < 0 || frames > static_cast<double>(MaxFramesPerCommand)) throw CommandError("seconds out of range: " + text);
  return static_cast<long>(frames);
}

nlohmann::json Ok() { return nlohmann::json{{"ok", true}}; }

} // namespace app
