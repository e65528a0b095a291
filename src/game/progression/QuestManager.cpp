#include "game/progression/QuestManager.h"

#include "game/core/Resource.h"

namespace game {

void QuestManager::StartQuest() { ++_startCount; }

void QuestManager::Hear(QuestType type, std::string_view subject, int amount) {
  Tally& tally = _heard[static_cast<size_t>(type)];
  ++tally.Calls;
  tally.Total += amount;
  tally.LastSubject.assign(subject);
  tally.LastAmount = amount;
}

void QuestManager::UpdateCollectQuest(Resource* resource, int amount) {
  Hear(QuestType::Collect, resource ? std::string_view(resource->ID) : std::string_view(), amount);
}

void QuestManager::UpdateProduceQuest(Resource* resource, int amount) {
  Hear(QuestType::Produce, resource ? std::string_view(resource->ID) : std::string_view(), amount);
}

void QuestManager::UpdateUpgradeQuest(std::string_view zoneID, int level) { Hear(QuestType::Upgrade, zoneID, level); }

void QuestManager::UpdateSellQuest(Resource* resource, int amount) {
  Hear(QuestType::Sell, resource ? std::string_view(resource->ID) : std::string_view(), amount);
}

void QuestManager::UpdateUnlockQuest(std::string_view zoneID) { Hear(QuestType::Unlock, zoneID, 1); }

void QuestManager::UpdateBuyQuest(QuestBuyEnum item, int level) {
  Hear(QuestType::Buy, item == QuestBuyEnum::harvester ? "harvester" : "wagon", level);
}

} // namespace game
