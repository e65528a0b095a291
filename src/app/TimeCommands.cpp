/*
 * Steps the game by frames and moves the virtual wall clock. Frames and Wait both go through
 * RunFrames and differ in how they read the argument: a plain count, or whatever FramesOf accepts.
 * Clock changes the time without running a frame.
 */
#include "app/TimeCommands.h"

#include "app/CommandArguments.h"
#include "engine/time/DateTime.h"

namespace app::commands {

using nlohmann::json;

json Frames(CommandCall& call) {
  const long n = ParseNumber<long>(call.Arg(0), "frame count");
  // Both ends are allowed: 0 and MaxFramesPerCommand itself pass.
  if (n < 0 || n > MaxFramesPerCommand) throw CommandError("frame count out of range: " + call.Arg(0));
  call.RunFrames(n);
  return {{"ok", true}, {"frames", n}};
}

json Wait(CommandCall& call) {
  const long frames = FramesOf(call.Arg(0));
  call.RunFrames(frames);
  return {{"ok", true}, {"frames", frames}};
}

json Clock(CommandCall& call) {
  // A window run is told so whatever it asked.
  if (!call.Host.Settings().Headless) throw CommandError("clock: only a headless run has a virtual clock");
  auto& clock = call.Host.VirtualClock();
  // "+90" moves 90 seconds on; a lone "+" is too short and ends in the refusal below.
  if (call.ArgCount() == 1 && call.Arg(0).size() > 1 && call.Arg(0)[0] == '+') {
    const std::string& step = call.Arg(0);
    const double seconds = ParseNumber<double>(step.substr(1), "seconds");
    if (seconds < 0) throw CommandError("clock: time only moves forward (clock set goes back): " + step);
    // FromSeconds stops at the tick range, so a huge span still compares as too far.
    const engine::TimeSpan span = engine::TimeSpan::FromSeconds(seconds);
    // Compares the span with the room left instead of adding it to the present time, since that
    // sum could overflow. Landing exactly on LastMoment passes.
    if (span.Ticks > engine::VirtualClock::LastMoment.Ticks - clock.Now().Ticks)
      throw CommandError("clock: " + step + " would pass the year 9999");
    clock.Advance(span);
  } else if (call.ArgCount() == 2 && call.Arg(0) == "set") {
    const std::string& stamp = call.Arg(1);
    auto moment = engine::ParseStamp(stamp);
    if (!moment) throw CommandError("clock set needs \"yyyy-MM-dd HH:mm:ss\", got \"" + stamp + "\"");
    if (!engine::VirtualClock::InRange(*moment))
      throw CommandError("clock set: " + stamp + " is outside the years 1970 to 9999");
    clock.Set(*moment);
  } else {
    call.RefuseShape();
  }
  return {{"ok", true}, {"value", engine::FormatStamp(clock.Now())}};
}

} // namespace app::commands
