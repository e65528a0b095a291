#include "game/progression/QuestManager.h"

namespace game {

void QuestManager::StartQuest() { ++_startCount; }

void QuestManager::UpdateCollectQuest(Resource*, int) {
  // Collect quests count here once the quest chain exists.
}

} // namespace game
