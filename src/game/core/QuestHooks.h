#pragma once
// What gameplay tells the quest chain (progression/QuestManager implements it).
#include "engine/scene/SceneObject.h"
#include "game/content/QuestDef.h"

#include <string_view>

namespace game {

struct Resource;

class QuestHooks {
public:
  // Starts the chain (the first cinematic skipped or done).
  virtual void StartQuests() = 0;
  // The quest panel, hidden with its parent while the player is in a field; null if none.
  virtual engine::SceneObject* QuestPanelObject() const = 0;
  // Whole units added to the wallet, or a field crop harvested.
  virtual void UpdateCollectQuest(Resource* resource, int amount) = 0;
  // Units of output a machine made: live, caught up after a closed game, or by a skip.
  virtual void UpdateProduceQuest(Resource* resource, int amount) = 0;
  // A farm or machine reached a new level.
  virtual void UpdateUpgradeQuest(std::string_view zoneID, int level) = 0;
  // Whole units sold through the sell panel.
  virtual void UpdateSellQuest(Resource* resource, int amount) = 0;
  // An unlock pad opened the machine or garden of that id.
  virtual void UpdateUnlockQuest(std::string_view zoneID) = 0;
  // A harvester bought or put to use (with its level), or a wagon bought (level 1).
  virtual void UpdateBuyQuest(QuestBuyEnum item, int level) = 0;

protected:
  ~QuestHooks() = default;
};

} // namespace game
