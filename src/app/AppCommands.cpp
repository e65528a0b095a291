/*
 * Passes commands about the whole game to the engine or the host and turns the outcome into JSON.
 * A refusal leaves as a CommandError, which the driver makes into an answer, while Stopped is
 * shared with the driver and ends its reading.
 */
#include "app/AppCommands.h"

#include "app/CommandArguments.h"

namespace app::commands {

namespace {

using nlohmann::json;

// A game that cannot start again leaves nothing to drive: the driver reads no further line.
json StartedAgain(CommandCall& call, bool started, const std::string& error) {
  if (!started) {
    call.Stopped = true;
    return {{"ok", false}, {"error", "the game could not start again: " + error}};
  }
  return Ok();
}

} // namespace

json Focus(CommandCall& call) {
  const std::string& change = call.Arg(0);
  // RefuseShape never returns, so past this line the word is one of the two.
  if (change != "lost" && change != "gained") call.RefuseShape();
  call.Engine().NotifyFocus(change == "gained");
  return Ok();
}

json Pause(CommandCall& call) {
  call.Engine().NotifyPause(true);
  return Ok();
}

json Resume(CommandCall& call) {
  call.Engine().NotifyPause(false);
  return Ok();
}

json Restart(CommandCall& call) {
  std::string error;
  const bool started = call.Host.Restart(&error);
  return StartedAgain(call, started, error);
}

json Crash(CommandCall& call) {
  std::string error;
  const bool started = call.Host.Crash(&error);
  return StartedAgain(call, started, error);
}

json Screenshot(CommandCall& call) {
  std::string error;
  if (!call.Host.Screenshot(call.Arg(0), &error)) throw CommandError("screenshot: " + error);
  return {{"ok", true}, {"file", call.Arg(0)}};
}

json Quit(CommandCall& call) {
  call.Host.Quit();
  // Set before the throw below, so the driver stops reading even when the answer is an error.
  call.Stopped = true;
  if (const std::string unsaved = call.Host.UnsavedReason(); !unsaved.empty()) throw CommandError("quit: " + unsaved);
  return Ok();
}

} // namespace app::commands
