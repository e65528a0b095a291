#pragma once
// The quest chain. The quests themselves come later; the hooks every Part reports to, and the
// stored start flag, are here so callers need not change when they arrive.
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

  bool IsQuestsStarted() const { return IsQuestsStartedState.Get(Services()); }
  void SetIsQuestsStarted(bool started) { IsQuestsStartedState.Set(Services(), started); }

  engine::Ref<engine::SceneObject> QuestPanel;

  void StartQuest();
  void UpdateCollectQuest(Resource* resource, int amount);
  int StartCount() const { return _startCount; }

private:
  int _startCount = 0;
};

} // namespace game
