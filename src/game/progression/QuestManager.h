#pragma once
// The quest chain. The quests themselves come later; the hooks every Part reports to, and the
// stored start flag, are here so callers need not change when they arrive.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Singleton.h"
#include "engine/store/KeyValueStore.h"

namespace game {

struct Resource;

class QuestManager : public engine::Singleton<QuestManager> {
public:
  engine::Ref<engine::SceneObject> QuestPanel;

  bool IsQuestsStarted() const { return Services().Store().GetFlag("IsQuestsStarted"); }
  void SetIsQuestsStarted(bool started) { Services().Store().SetFlag("IsQuestsStarted", started); }

  void StartQuest();
  void UpdateCollectQuest(Resource* resource, int amount);
  int StartCount() const { return _startCount; }

private:
  int _startCount = 0;
};

} // namespace game
