#pragma once
// The quest chain: the hooks gameplay reports to (QuestHooks) and the stored start flag. Each hook
// keeps a tally of what it heard, per kind of quest.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Singleton.h"
#include "game/core/QuestHooks.h"
#include "game/core/StoredProperty.h"

#include <array>
#include <string>
#include <string_view>

namespace game {

struct Resource;

enum class QuestType { Collect = 0, Produce = 1, Upgrade = 2, Sell = 3, Buy = 4, Unlock = 5 };

class QuestManager : public engine::Singleton<QuestManager>, public QuestHooks {
public:
  static constexpr StoredProperty<bool> IsQuestsStartedState{"IsQuestsStarted", false};
  // Counts from 0; equals the number of quests once the last is done.
  static constexpr StoredProperty<int32_t> CurrentQuestIndexState{"CurrentQuestIndex", 0, {.Min = 0}};

  // What one kind of hook heard since the scene was built: the calls, their amounts summed (an
  // upgrade adds its level, an unlock 1) and the last call's subject (a resource or zone id).
  struct Tally {
    int Calls = 0;
    int Total = 0;
    std::string LastSubject;
    int LastAmount = 0;
  };

  bool IsQuestsStarted() const { return IsQuestsStartedState.Get(Services()); }
  void SetIsQuestsStarted(bool started) { IsQuestsStartedState.Set(Services(), started); }

  int CurrentQuestIndex() const { return CurrentQuestIndexState.Get(Services()); }
  void SetCurrentQuestIndex(int index) { CurrentQuestIndexState.Set(Services(), index); }

  // Quests switched on (content/game.json): the chain shows and the menu's pages unlock by it.
  bool ShowQuests = true;
  engine::Ref<engine::SceneObject> QuestPanel;
  // Raised after each completed quest, the index already moved on.
  engine::Event<> OnQuestCompleted;

  void StartQuest();
  // Marks the chain started, then StartQuest.
  void StartQuests() override {
    SetIsQuestsStarted(true);
    StartQuest();
  }
  engine::SceneObject* QuestPanelObject() const override { return QuestPanel.Get(); }
  // Whole units added to the wallet, or a field crop harvested.
  void UpdateCollectQuest(Resource* resource, int amount) override;
  // Units of output a machine made: live, caught up after a closed game, or by a skip.
  void UpdateProduceQuest(Resource* resource, int amount) override;
  // A farm or machine reached a new level.
  void UpdateUpgradeQuest(std::string_view zoneID, int level) override;
  // Whole units sold through the sell panel.
  void UpdateSellQuest(Resource* resource, int amount) override;
  // An unlock pad opened the machine or garden of that id.
  void UpdateUnlockQuest(std::string_view zoneID) override;
  void UpdateBuyQuest(QuestBuyEnum item, int level) override;

  int StartCount() const { return _startCount; }
  const Tally& Heard(QuestType type) const { return _heard[static_cast<size_t>(type)]; }

private:
  void Hear(QuestType type, std::string_view subject, int amount);

  int _startCount = 0;
  std::array<Tally, 6> _heard{};
};

} // namespace game
