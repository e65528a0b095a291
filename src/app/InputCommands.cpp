/*
 * Turns command words into queued engine input or into frames run, and answers in JSON; a refusal
 * leaves as a CommandError. Key, Pointer and Type only queue, so their effect shows once a later
 * command runs a frame, while Joystick, WalkTo and Autoplay take a run of frames before they
 * answer. Pointer and Joystick share one finger and judge it by its queued state, so a press
 * queued by one command already counts for the next, even with no frame between them.
 */
#include "app/InputCommands.h"

#include "app/Autoplay.h"
#include "app/CommandArguments.h"
#include "app/StickFinger.h"
#include "app/WalkTo.h"

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace app::commands {

using nlohmann::json;

json Key(CommandCall& call) {
  auto key = engine::ParseKey(call.Arg(0));
  if (!key) throw CommandError("unknown key: " + call.Arg(0));
  const std::string& motion = call.Arg(1);
  if (motion != "down" && motion != "up") call.RefuseShape();
  call.Engine().Input().QueueKey(*key, motion == "down");
  return Ok();
}

json Pointer(CommandCall& call) {
  auto& input = call.Engine().Input();
  const std::string& phaseName = call.Arg(0);
  const bool positioned = call.ArgCount() == 3;
  // Only "up" may come without a position: "up" and "up 10 20" both pass, while "down" alone is
  // refused.
  if ((call.ArgCount() != 1 && !positioned) || (phaseName != "down" && phaseName != "move" && phaseName != "up") ||
      (!positioned && phaseName != "up"))
    call.RefuseShape();
  // One finger: it must be up to go down and down to come up.
  if (phaseName == "down" && input.QueuedPointerHeld()) throw CommandError("pointer down: the finger is already down");
  if (phaseName == "up" && !input.QueuedPointerHeld()) throw CommandError("pointer up: no finger is down");
  // A bare "up" lifts where the finger was last queued to be: after "down 10 20" and "move 30 40"
  // it lifts at 30, 40.
  glm::vec2 at = input.QueuedPointerPosition();
  if (positioned) at = {ParseNumber<float>(call.Arg(1), "x"), ParseNumber<float>(call.Arg(2), "y")};
  const auto phase = phaseName == "down" ? engine::PointerPhase::Down
                     : phaseName == "up" ? engine::PointerPhase::Up
                                         : engine::PointerPhase::Move;
  input.QueuePointer(phase, at.x, at.y);
  return Ok();
}

json Joystick(CommandCall& call) {
  const float x = ParseNumber<float>(call.Arg(0), "x");
  const float y = ParseNumber<float>(call.Arg(1), "y");
  const long frames = FramesOf(call.Arg(2));
  // The limit holds for each axis by itself: 10 and -10 pass together, 10.5 and 0 do not. This and
  // the checks below come before anything is queued, so a refused command leaves the finger as it
  // was.
  if (std::abs(x) > 10.0f || std::abs(y) > 10.0f) throw CommandError("joystick push out of range (at most 10 radii)");
  auto& input = call.Engine().Input();
  auto& ui = call.Engine().Ui();
  if (input.QueuedPointerHeld()) throw CommandError("joystick: the finger is already down (pointer up first)");
  engine::Joystick* found = nullptr;
  for (engine::Joystick* candidate : ui.Joysticks())
    if (candidate->IsActiveAndEnabled()) {
      found = candidate;
      break;
    }
  if (found == nullptr) throw CommandError("joystick: no joystick is showing");
  auto finger = StickFinger::Place(ui, *found);
  if (!finger) throw CommandError("joystick: no spot of its area is free of widgets");
  // The frames run below may destroy the joystick, so it is held by a reference that can be tested
  // afterwards. If it is gone, the direction answered is 0, 0.
  const auto stick = engine::RefOf(found);
  finger->Down(input);
  finger->Push(input, {x, y});
  call.RunFrames(frames);
  const glm::vec2 direction = stick ? stick->Direction() : glm::vec2(0.0f);
  // The finger lifts at the next frame.
  finger->Lift(input);
  return {{"ok", true}, {"frames", frames}, {"direction", {direction.x, direction.y}}};
}

json Type(CommandCall& call) {
  // Typed into the focused text input at the next frame, as the keyboard would.
  if (call.Engine().Ui().FocusedInput() == nullptr)
    throw CommandError("type: no text input has the focus (tap one first)");
  call.Engine().Input().QueueText(call.Arg(0));
  return Ok();
}

json WalkTo(CommandCall& call) {
  // The app:: is needed: inside this namespace the bare name finds this handler instead.
  const WalkOutcome walk = app::WalkTo(call.Host, call.Arg(0));
  if (!walk.Error.empty()) throw CommandError("walkto: " + walk.Error);
  return {{"ok", true}, {"frames", walk.Frames}};
}

json Autoplay(CommandCall& call) {
  AutoplayResult result;
  std::string error;
  if (!RunAutoplay(call.Host, FramesOf(call.Arg(0)), result, &error)) throw CommandError(error);
  return {{"ok", true}, {"frames", result.Frames}, {"ended", result.Ended}};
}

} // namespace app::commands
