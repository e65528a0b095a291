#pragma once
// The automation's `walkto PATH`: walks the farmer, as a player would, to the scene object at PATH
// (object names from a root joined by "/"). The finger goes down on the base's joystick and is
// moved each frame, queued like the `joystick` command's, along a path planned on a grid round the
// scene's solid colliders and planned again whenever the farmer stops making way.
//
// The walk ends when the farmer's centre stands inside one of the object's trigger volumes (on it
// or its children), or, for an object without one, when the farmer's body comes within 1 unit of
// the object's solid footprint (of its position, when it has none). The finger lifts at the next
// frame. It fails at once, running no frame, for no such object or a hidden one, no farmer walking
// the base, a finger already down or no way there; and after 60 s of game time without arriving.
#include "app/GameHost.h"

#include <string>

namespace app {

struct WalkOutcome {
  long Frames = 0;
  // Empty when the farmer arrived.
  std::string Error;
};

WalkOutcome WalkTo(GameHost& host, const std::string& path);

} // namespace app
