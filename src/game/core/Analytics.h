#pragma once
// The design events gameplay reports (services/EventManager implements it and sends them).
#include <string>

namespace game {

class Analytics {
public:
  virtual void TrackCustomEvent(const std::string& eventName) = 0;
  virtual void TrackFarmStarted(const std::string& whichFarm) = 0;
  virtual void TrackPlayerLevelUp(int level) = 0;
  virtual void TrackIncrementalUpgrade(int level, const std::string& incName) = 0;
  // Progression events; step is the quest's place in the chain counted from 1.
  virtual void TrackQuestStart(int step) = 0;
  virtual void TrackQuestComplete(int step) = 0;

protected:
  ~Analytics() = default;
};

} // namespace game
