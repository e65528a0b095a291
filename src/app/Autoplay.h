#pragma once
// The built-in driver of a field run: it steers the harvester toward standing crop through the
// on-screen joystick, with the same queued pointer a player's finger gives (down on the joystick's
// free spot, then moves), re-aiming every few frames. It stops as soon as the run ends or after a
// number of frames, and lifts the finger at the next frame.
#include "app/GameHost.h"

#include <string>

namespace app {

struct AutoplayResult {
  long Frames = 0;
  bool Ended = false; // the run ended (field bare, load full, or left)
};

// Refuses (false, the reason in *error, nothing changed) outside a field or with the finger down.
bool RunAutoplay(GameHost& host, long maxFrames, AutoplayResult& result, std::string* error);

} // namespace app
