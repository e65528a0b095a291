#include "game/services/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/core/StageManager.h"

namespace game {

namespace {
struct SentLog {
  uint64_t epoch = 0;
  std::vector<std::string> events;
};
SentLog& Sent() {
  static SentLog log;
  if (log.epoch != engine::Engine::Epoch()) log = {engine::Engine::Epoch(), {}};
  return log;
}
} // namespace

void EventManager::Send(std::string designEvent) {
  engine::LogInfo("analytics: {}", designEvent);
  Sent().events.push_back(std::move(designEvent));
}

const std::vector<std::string>& EventManager::SentEvents() { return Sent().events; }

void EventManager::Track_CustomEvent(const std::string& eventName) { Send(eventName); }

void EventManager::Track_FarmStarted(const std::string& whichFarm) {
  Send("farm_enter:" + whichFarm + ":" + std::to_string(StageManager::FarmAttempt()) + ":null:null");
}

void EventManager::Track_PlayerLevelUp(int level) { Send("level_up:" + std::to_string(level) + ":null:null:null"); }

void EventManager::Track_IncrementalUpgrade(int level, const std::string& incName) {
  Send("incremental_upgrade:" + incName + ":" + std::to_string(level) + ":money:buy");
}

void EventManager::EnableEventSystem(bool enable) { engine::Engine::Current().Ui().SetEnabled(enable); }

bool EventManager::IsEventSystemEnabled() const { return engine::Engine::Current().Ui().IsEnabled(); }

} // namespace game
