#pragma once
// The quest chain. The quests themselves come later; the hooks every Part reports to, and the
// stored start flag, are here so callers need not change when they arrive.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Singleton.h"
#include "game/core/StoredProperty.h"

namespace game {

struct Resource;

class QuestManager : public engine::Singleton<QuestManager> {
public:
  static constexpr StoredProperty<bool> IsQuestsStartedState{"IsQuestsStarted", false};
  // Counts from 0; equals the number of quests once the last is done.
  static constexpr StoredProperty<int32_t> CurrentQuestIndexState{"CurrentQuestIndex", 0, {.Min = 0}};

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
  void UpdateCollectQuest(Resource* resource, int amount);
  int StartCount() const { return _startCount; }

private:
  int _startCount = 0;
};

} // namespace game
