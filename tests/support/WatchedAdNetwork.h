#pragma once
// An ad network whose every video is watched to the end at once: the request's completion runs
// inside the request. Records the placements it played.
#include "game/services/AdNetwork.h"

#include <functional>
#include <vector>

class WatchedAdNetwork : public game::AdNetwork {
public:
  std::vector<game::RWManager::Buttons> Played;

  bool Show(game::RWManager::Buttons button, std::function<void()> onWatched) override {
    Played.push_back(button);
    onWatched();
    return true;
  }
};
