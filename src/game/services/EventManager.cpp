/*
 * Turns game events into colon-separated strings and hands them to Send, which logs them and
 * appends them to the SentLog in the engine's locals, where SentEvents reads them back. Two more
 * methods switch the UI system on or off and tell which it is.
 */
#include "game/services/EventManager.h"

#include "engine/log/Log.h"
#include "engine/scene/EngineLocals.h"
#include "engine/ui/UiSystem.h"
#include "game/core/StageManager.h"

namespace game {

void EventManager::Send(const engine::Services& services, std::string designEvent) {
  // Logged first, since the move below empties the string of its use.
  engine::LogInfo("analytics: {}", designEvent);
  services.Locals().Get<SentLog>().Events.push_back(std::move(designEvent));
}

const std::vector<std::string>& EventManager::SentEvents(const engine::Services& services) {
  return services.Locals().Get<SentLog>().Events;
}

void EventManager::Track_CustomEvent(const engine::Services& services, const std::string& eventName) { Send(services, eventName); }

void EventManager::Track_FarmStarted(const engine::Services& services, const std::string& whichFarm) {
  // Farm "corn" on attempt 2 gives "farm_enter:corn:2:null:null"; "null" fills the unused fields.
  Send(services, "farm_enter:" + whichFarm + ":" + std::to_string(StageManager::FarmAttempt(services)) + ":null:null");
}

void EventManager::Track_PlayerLevelUp(const engine::Services& services, int level) {
  Send(services, "level_up:" + std::to_string(level) + ":null:null:null");
}

void EventManager::Track_IncrementalUpgrade(const engine::Services& services, int level, const std::string& incName) {
  // The name goes before the level, the reverse of the parameters: level 3 of "speed" gives
  // "incremental_upgrade:speed:3:money:buy".
  Send(services, "incremental_upgrade:" + incName + ":" + std::to_string(level) + ":money:buy");
}

void EventManager::Track_QuestStart(const engine::Services& services, int step) {
  Send(services, "progression:start:" + std::to_string(step));
}

void EventManager::Track_QuestComplete(const engine::Services& services, int step) {
  Send(services, "progression:complete:" + std::to_string(step));
}

void EventManager::EnableEventSystem(bool enable) { Services().Ui().SetEnabled(enable); }

bool EventManager::IsEventSystemEnabled() const { return Services().Ui().IsEnabled(); }

} // namespace game
