#pragma once
// The quest chain. One quest is current at a time; the hooks gameplay reports to count it, the
// quest panel shows it, and a guide line on the ground leads the farmer to its target. Once its
// count reaches the required count the quest pays its gems and experience stars, reveals what it
// unlocks, and 0.9 s later the next one starts.
//
// Progress lives in the store: each quest's count under "<QuestID name>Current", the current
// index under "CurrentQuestIndex" and the start under "IsQuestsStarted", read afresh every time.
// A completion writes the count, the gems, the stars owed and the next index in one frame, that is
// in one store commit, so a game killed at any moment of it neither pays a quest twice nor loses
// its pay; what the 0.9 s wait would still have shown (the next quest, the page unlocks) comes
// when the base loads again.
//
// The quests' scene objects (targets, revealed and locked objects) are named by path in content
// and looked up when the scene wakes. All delays are real time.
#include "engine/render/LineRenderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/QuestDef.h"
#include "game/core/QuestHooks.h"
#include "game/core/StoredProperty.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Resource;

// One quest of the chain: its content and what it names in the scene.
struct Quest {
  explicit Quest(QuestDef def) : Def(std::move(def)) {}

  QuestDef Def;
  engine::Ref<engine::SceneObject> camTarget;
  engine::Ref<engine::SceneObject> lineTarget;
  std::vector<engine::Ref<engine::SceneObject>> UnlockedObjects;
  // Completion has begun; lives in memory only.
  bool isCompleteUIStarted = false;
  // "<QuestID name>Current".
  StoredPattern<int32_t> CurrentCount{"", "Current", 0, {.Min = 0}};
};

class QuestManager : public engine::Singleton<QuestManager>, public QuestHooks {
public:
  static constexpr StoredProperty<bool> IsQuestsStartedState{"IsQuestsStarted", false};
  // Counts from 0; at or beyond the number of quests once the last is done.
  static constexpr StoredProperty<int32_t> CurrentQuestIndexState{"CurrentQuestIndex", 0, {.Min = 0}};

  static constexpr double NextQuestSeconds = 0.9;
  static constexpr double StartCheckSeconds = 0.25;
  static constexpr double LoadCheckSeconds = 0.125;
  static constexpr double LoadInputHoldSeconds = 0.2;
  static constexpr double PanelPopSeconds = 0.125;
  static constexpr double CameraHoldSeconds = 1.0;
  // The guide line's ends lie this far above what they point at.
  static constexpr float LineLift = 0.1f;

  // Quests switched on: the chain starts, loads and draws. The hooks count either way.
  bool ShowQuests = true;
  // Target index of the debug jump GoToQuest.
  int GoTo = 0;
  // Hidden at the start while the chain runs; a quest's UnlockedObjects show them again.
  std::vector<engine::Ref<engine::SceneObject>> LockedObjects;
  // The panel's icon of each QuestType, as sprite names.
  std::array<std::string, 6> QuestIcons;
  std::vector<Quest> Quests;
  // The guide line from the farmer to the current quest's lineTarget.
  engine::Ref<engine::LineRenderer> TutorialLine;
  // The panel sits in a holder that the start of farming hides.
  engine::Ref<engine::SceneObject> QuestPanel;
  engine::Ref<engine::Text> QuestDesc;
  engine::Ref<engine::Image> QuestIcon;
  engine::Ref<engine::Image> QuestFillBar;
  // Shown only while the current quest has a camTarget.
  engine::Ref<engine::SceneObject> QuestInfoButton;
  // Paths looked up when the scene wakes: the locked objects, from content.
  std::vector<std::string> LockedPaths;
  // Raised 0.9 s after each completion, the index already moved on.
  engine::Event<> OnQuestCompleted;

  bool IsQuestsStarted() const { return IsQuestsStartedState.Get(Services()); }
  void SetIsQuestsStarted(bool started) { IsQuestsStartedState.Set(Services(), started); }
  int CurrentQuestIndex() const { return CurrentQuestIndexState.Get(Services()); }
  void SetCurrentQuestIndex(int index) { CurrentQuestIndexState.Set(Services(), index); }
  bool IsQuestsCompleted() const { return CurrentQuestIndex() >= static_cast<int>(Quests.size()); }
  // The quest at the index, clamped into the chain: after the last completion, the last quest.
  // Null only for a chain without quests.
  Quest* CurrentQuest();
  const Quest* CurrentQuest() const;

  int questCurrentCount(const Quest& quest) const;
  bool isCompleted(const Quest& quest) const { return questCurrentCount(quest) >= quest.Def.questReqCount; }

  // Adds to a quest's count within 0 … its required count, if it is current or counts anyway.
  void AddQuestReq(Quest& quest, int amount);
  void StartQuest();
  void CompleteQuest();
  // The info button: the camera flies to the current quest's camTarget and back.
  void CameraMoveToStepTarget();
  // Debug jump to GoTo, its count cleared.
  void GoToQuest();
  void SetQuestPanel();
  std::string GetQuestDesc(const Quest& quest) const;
  void ActivateQuestPanel(bool show);
  // Where the stars fly from: the panel's centre, canvas units from the bottom-left.
  glm::vec3 PanelPoint() const;

  // Marks the chain started and starts its current quest; the first start also hides the
  // locked objects, as every later load of the base does.
  void StartQuests() override;
  engine::SceneObject* QuestPanelObject() const override { return QuestPanel.Get(); }
  void UpdateCollectQuest(Resource* resource, int amount) override;
  void UpdateProduceQuest(Resource* resource, int amount) override;
  void UpdateUpgradeQuest(std::string_view zoneID, int level) override;
  void UpdateSellQuest(Resource* resource, int amount) override;
  void UpdateUnlockQuest(std::string_view zoneID) override;
  void UpdateBuyQuest(QuestBuyEnum item, int level) override;

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  bool Runs() const { return ShowQuests && IsQuestsStarted() && !IsQuestsCompleted(); }
  bool IsCurrent(const Quest& quest) const { return &quest == CurrentQuest(); }
  bool IsInBase() const;
  void SetCount(Quest& quest, int count);
  // As AddQuestReq, with the quest that counts as current given.
  void AddQuestReq(Quest& quest, int amount, const Quest* current);
  // Collect, Produce and Sell: the current quest of that type and resource.
  void UpdateResourceQuest(QuestType type, const Resource* resource, int amount);
  // The quest was counted: in the base its panel shows it, and it completes once full.
  void Counted(Quest& quest);
  void HideLockedObjects();
  void HideLine();
  // After `seconds`, completes the current quest if it is full and still the one current now.
  void CheckCompleteAfter(double seconds);

  // StartQuest ran in this scene: the chain began with this load.
  bool _questStarted = false;
  engine::Ref<engine::SceneObject> _farmer;
};

} // namespace game
