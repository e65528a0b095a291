#pragma once
// Analytics calls and the global input switch. The Track_ calls are class-wide and build the
// colon-separated design events; every event goes to the sinks of the game they are given.
#include "engine/scene/Singleton.h"
#include "game/core/Analytics.h"
#include "game/core/InputSwitch.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class EventManager : public engine::Singleton<EventManager>, public Analytics, public InputSwitch {
public:
  using Sink = std::function<void(const std::string& designEvent)>;

  static void Track_CustomEvent(const engine::Services& services, const std::string& eventName);
  static void Track_FarmStarted(const engine::Services& services, const std::string& whichFarm);
  static void Track_PlayerLevelUp(const engine::Services& services, int level);
  static void Track_IncrementalUpgrade(const engine::Services& services, int level, const std::string& incName);
  // Progression events, sent as "progression:start:<step>" and "progression:complete:<step>".
  static void Track_QuestStart(const engine::Services& services, int step);
  static void Track_QuestComplete(const engine::Services& services, int step);

  // The same calls for gameplay, through Analytics.
  void TrackCustomEvent(const std::string& eventName) override { Track_CustomEvent(Services(), eventName); }
  void TrackFarmStarted(const std::string& whichFarm) override { Track_FarmStarted(Services(), whichFarm); }
  void TrackPlayerLevelUp(int level) override { Track_PlayerLevelUp(Services(), level); }
  void TrackIncrementalUpgrade(int level, const std::string& incName) override {
    Track_IncrementalUpgrade(Services(), level, incName);
  }
  void TrackQuestStart(int step) override { Track_QuestStart(Services(), step); }
  void TrackQuestComplete(int step) override { Track_QuestComplete(Services(), step); }

  // Every design event sent since the engine started, oldest first (automation and tests).
  static const std::vector<std::string>& SentEvents(const engine::Services& services);

  // The global input switch: while off no touch reaches a widget and nothing steers. It belongs
  // to the scene that turned it off: the next scene load turns it on again.
  void EnableEventSystem(bool enable) override;
  bool IsEventSystemEnabled() const override;

private:
  struct SentLog {
    std::vector<std::string> Events;
  };
  static void Send(const engine::Services& services, std::string designEvent);
};

} // namespace game
