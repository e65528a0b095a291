#pragma once
// A source of rewarded videos for the router (RWManager::Network).
#include "game/services/RWManager.h"

#include <functional>

namespace game {

class AdNetwork {
public:
  virtual ~AdNetwork() = default;
  // Plays a video for the placement; if it is watched to the end, calls onWatched once, then or
  // later. False when it has no video to show: onWatched is never called.
  virtual bool Show(RWManager::Buttons button, std::function<void()> onWatched) = 0;
};

} // namespace game
