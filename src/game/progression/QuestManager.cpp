/*
 * Counts gameplay events towards quests and carries the chain from one quest to the next. A hook
 * picks the quest it concerns and adds to its stored count; in the base it then refreshes the
 * panel and completes a full quest. CompleteQuest pays and moves the index on, and a delayed call
 * runs StartQuest for the next quest. Counts that filled without a completion, in a field or while
 * waiting, are caught by a delayed check after a start or a load. Awake must resolve the scene
 * objects before Start hides or reveals them.
 */
#include "game/progression/QuestManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Analytics.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/core/InputSwitch.h"
#include "game/core/Resource.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/TutorialHooks.h"
#include "game/economy/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// An empty path means the quest names no object and passes silently; a path that finds nothing
// logs a warning and also gives an empty reference.
engine::Ref<engine::SceneObject> Resolve(const engine::Scene& scene, const std::string& path) {
  if (path.empty()) return {};
  engine::SceneObject* object = scene.FindPath(path);
  if (!object) engine::LogWarning("quests: no object \"{}\" in the scene", path);
  return object ? object->SelfRef() : engine::Ref<engine::SceneObject>();
}

// {0} and {1} are the only placeholders content lets through.
std::string Format(std::string_view text, int count, int required) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // With count 3 and required 10, "{0}/{1}" becomes "3/10". The bound on i + 2 keeps a brace
    // near the end of the text from reading past it; any other brace is copied as it stands.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && (text[i + 1] == '0' || text[i + 1] == '1')) {
      out += std::to_string(text[i + 1] == '0' ? count : required);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

} // namespace

Quest* QuestManager::CurrentQuest() {
  if (Quests.empty()) return nullptr;
  return &Quests[static_cast<size_t>(std::clamp(CurrentQuestIndex(), 0, static_cast<int>(Quests.size()) - 1))];
}

const Quest* QuestManager::CurrentQuest() const { return const_cast<QuestManager*>(this)->CurrentQuest(); }

int QuestManager::questCurrentCount(const Quest& quest) const {
  return quest.CurrentCount.Get(Services(), Name(quest.Def.questID));
}

void QuestManager::SetCount(Quest& quest, int count) {
  quest.CurrentCount.Set(Services(), Name(quest.Def.questID), count);
}

bool QuestManager::IsInBase() const {
  const auto* gm = EX_GameManager::Instance(Services());
  // Without a game manager the scene counts as the base, so quests still complete.
  return !gm || gm->isInBase;
}

void QuestManager::AddQuestReq(Quest& quest, int amount) { AddQuestReq(quest, amount, CurrentQuest()); }

void QuestManager::AddQuestReq(Quest& quest, int amount, const Quest* current) {
  if (isCompleted(quest)) return;
  if (&quest != current && !quest.Def.UpdateWhenNotActive) return;
  // Summed in 64 bits so a large amount cannot overflow before the clamp: at 3 of 6, adding 5
  // gives 8 and stores 6, while a negative amount stops at 0.
  const int64_t sum = static_cast<int64_t>(questCurrentCount(quest)) + amount;
  SetCount(quest, static_cast<int>(std::clamp<int64_t>(sum, 0, quest.Def.questReqCount)));
}

void QuestManager::Counted(Quest& quest) {
  // The panel is refreshed first because completing moves the index on, after which SetQuestPanel
  // would describe the next quest.
  SetQuestPanel();
  if (isCompleted(quest)) CompleteQuest();
}

void QuestManager::UpdateResourceQuest(QuestType type, const Resource* resource, int amount) {
  // Only the current quest is considered, so a waiting quest of these types gains nothing here,
  // even with UpdateWhenNotActive.
  Quest* quest = CurrentQuest();
  if (!quest || !resource || quest->Def.questType != type || quest->Def.questResource != resource->ID) return;
  if (isCompleted(*quest)) return;
  AddQuestReq(*quest, amount);
  // In a field the count waits in the store for the base to load again.
  if (!IsInBase()) return;
  Counted(*quest);
}

void QuestManager::UpdateCollectQuest(Resource* resource, int amount) {
  UpdateResourceQuest(QuestType::Collect, resource, amount);
}

void QuestManager::UpdateProduceQuest(Resource* resource, int amount) {
  UpdateResourceQuest(QuestType::Produce, resource, amount);
}

void QuestManager::UpdateSellQuest(Resource* resource, int amount) {
  UpdateResourceQuest(QuestType::Sell, resource, amount);
}

void QuestManager::UpdateUpgradeQuest(std::string_view zoneID, int level) {
  // The level must match exactly: a report of level 3 does not count for a quest that asks for
  // level 2. The first match in chain order is taken.
  const auto found = std::find_if(Quests.begin(), Quests.end(), [&](const Quest& q) {
    return q.Def.questType == QuestType::Upgrade && q.Def.questAreaID == zoneID && q.Def.questUpgradeLevel == level;
  });
  const Quest* current = CurrentQuest();
  // An empty chain always ends in the first test, so current is not null when it is dereferenced.
  // While the current quest is full but not yet completed, the report is dropped.
  if (found == Quests.end() || isCompleted(*current)) return;
  AddQuestReq(*found, 1);
  // A waiting quest gains its count silently; StartQuest keeps that count and its check completes
  // the quest if it is full.
  if (IsCurrent(*found) && IsInBase()) Counted(*found);
}

void QuestManager::UpdateUnlockQuest(std::string_view zoneID) {
  const auto found = std::find_if(Quests.begin(), Quests.end(), [&](const Quest& q) {
    return q.Def.questType == QuestType::Unlock && q.Def.questAreaID == zoneID;
  });
  const Quest* current = CurrentQuest();
  if (found == Quests.end() || isCompleted(*current)) return;
  AddQuestReq(*found, 1);
  if (IsCurrent(*found) && IsInBase()) Counted(*found);
}

void QuestManager::UpdateBuyQuest(QuestBuyEnum item, int level) {
  // The quest current when the buy happened: one it completes hands over to the next only after
  // 0.9 s, and the next is not counted by this buy unless it counts while waiting.
  const Quest* current = CurrentQuest();
  for (Quest& quest : Quests) {
    // Unlike an upgrade, a buy also meets lower levels: level 3 counts for quests that ask for 1,
    // 2 or 3.
    if (quest.Def.questType != QuestType::Buy || quest.Def.questBuyEnum != item || quest.Def.questBuyLevel > level ||
        isCompleted(quest))
      continue;
    AddQuestReq(quest, 1, current);
    if (&quest == current) {
      if (!IsInBase()) break;
      Counted(quest);
    }
  }
}

void QuestManager::StartQuests() {
  // Read before the flag is set, or no start would look like the first.
  const bool first = !IsQuestsStarted();
  SetIsQuestsStarted(true);
  if (first && ShowQuests) HideLockedObjects();
  StartQuest();
}

void QuestManager::StartQuest() {
  if (!ShowQuests || IsQuestsCompleted() || Quests.empty()) return;
  Quest& quest = *CurrentQuest();
  // Progress made before its turn is dropped unless the quest counts while waiting.
  if (!quest.Def.UpdateWhenNotActive) SetCount(quest, 0);
  if (auto* analytics = Seam<Analytics>(Services())) analytics->TrackQuestStart(CurrentQuestIndex() + 1);
  ActivateQuestPanel(true);
  if (quest.Def.tutorial != TutorialStepEnum::None)
    if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->StartStep(quest.Def.tutorial);
  // No further report may come for a quest that is full already, or that requires 0 and so is
  // complete at 0, so the check completes it.
  CheckCompleteAfter(StartCheckSeconds);
  _questStarted = true;
}

void QuestManager::CompleteQuest() {
  Quest* quest = CurrentQuest();
  // Both a hook and a delayed check can arrive here. After the last quest CurrentQuest still
  // returns that quest, and this flag keeps it from paying twice.
  if (!quest || quest->isCompleteUIStarted) return;
  const engine::Services& services = Services();
  const int index = CurrentQuestIndex();
  HideLine();

  // Everything the quest pays and the index that moves on land in this frame's store commit.
  quest->isCompleteUIStarted = true;
  SetCount(*quest, quest->Def.questReqCount);
  if (quest->Def.gemReward > 0.0f)
    if (auto* wallet = ResourceManager::Instance(services)) wallet->AddResource("Gem", quest->Def.gemReward, false);
  if (auto* analytics = Seam<Analytics>(services)) analytics->TrackQuestComplete(index + 1);
  // Relies on the order of the enum: only steps placed after GoToMechanic end their display here.
  if (quest->Def.tutorial > TutorialStepEnum::GoToMechanic)
    if (auto* tutorial = Seam<TutorialHooks>(services)) tutorial->EndTutorialDisplay();
  // Part of a star counts as a whole one: a reward of 2.3 gives 3 stars.
  const int stars = quest->Def.expReward > 0.0f ? static_cast<int>(std::ceil(quest->Def.expReward)) : 0;
  if (auto* ui = Seam<Screens>(services); ui && stars > 0) {
    const glm::vec3 from = PanelPoint();
    for (int i = 0; i < stars; ++i) ui->SpawnLevelStar(from);
  }
  for (auto& object : quest->UnlockedObjects)
    if (auto* o = object.Get()) o->SetActive(true);
  if (auto* sound = Seam<SoundPlayer>(services)) sound->PlaySound(SoundEnum::QuestComplete);
  engine::LogInfo("Quest Completed: {}", index);
  // From here CurrentQuest() returns the next quest, if there is one, so everything that concerns
  // the finished quest must come before this.
  SetCurrentQuestIndex(index + 1);

  services.Tweens().DelayedCall(
      NextQuestSeconds,
      [this] {
        // When another quest follows, StartQuest shows the panel again within this same callback,
        // cutting the hide short.
        ActivateQuestPanel(false);
        OnQuestCompleted.Invoke();
        if (!IsQuestsCompleted()) StartQuest();
      },
      engine::TimeBase::Real, *this);
}

void QuestManager::CheckCompleteAfter(double seconds) {
  const int index = CurrentQuestIndex();
  Services().Tweens().DelayedCall(
      seconds,
      [this, index] {
        // A quest that moved on meanwhile was completed already.
        if (CurrentQuestIndex() != index || IsQuestsCompleted()) return;
        if (isCompleted(*CurrentQuest())) CompleteQuest();
      },
      engine::TimeBase::Real, *this);
}

void QuestManager::CameraMoveToStepTarget() {
  auto* cameras = CameraManager::Instance(Services());
  const Quest* quest = CurrentQuest();
  const engine::SceneObject* target = quest ? quest->camTarget.Get() : nullptr;
  if (!cameras || cameras->isCamMoving || !target) return;
  cameras->MoveToTarget(target->Position(), static_cast<float>(CameraHoldSeconds));
}

void QuestManager::GoToQuest() {
  // The upper bound is the number of quests itself, which means all done: with 8 quests, a GoTo of
  // 10 becomes 8.
  const int index = std::clamp(GoTo, 0, static_cast<int>(Quests.size()));
  SetCurrentQuestIndex(index);
  SetIsQuestsStarted(true);
  // Past the end CurrentQuest() falls back to the last quest, whose count must not be cleared.
  if (Quest* quest = CurrentQuest(); quest && index < static_cast<int>(Quests.size())) {
    SetCount(*quest, 0);
    quest->isCompleteUIStarted = false;
  }
}

std::string QuestManager::GetQuestDesc(const Quest& quest) const {
  if (quest.Def.questReqCount == 0) return quest.Def.questDesc;
  return Format(quest.Def.questDesc, questCurrentCount(quest), quest.Def.questReqCount);
}

void QuestManager::SetQuestPanel() {
  const Quest* quest = CurrentQuest();
  if (!quest) return;
  if (auto* icon = QuestIcon.Get()) icon->Sprite = QuestIcons[static_cast<size_t>(quest->Def.questType)];
  if (auto* text = QuestDesc.Get()) text->text = GetQuestDesc(*quest);
  if (auto* fill = QuestFillBar.Get()) {
    const int required = quest->Def.questReqCount;
    // With 3 of 10 the bar is 0.3 full. A quest that requires nothing shows a full bar, which also
    // avoids dividing by zero.
    fill->FillAmount =
        required > 0 ? std::clamp(static_cast<float>(questCurrentCount(*quest)) / required, 0.0f, 1.0f) : 1.0f;
  }
  if (auto* info = QuestInfoButton.Get()) info->SetActive(quest->camTarget.Get() != nullptr);
}

void QuestManager::ActivateQuestPanel(bool show) {
  engine::SceneObject* panel = QuestPanel.Get();
  if (!panel) return;
  auto& tweens = Services().Tweens();
  // Ends a pop still running, so that a show and a hide never pull the scale in opposite
  // directions.
  tweens.Complete(*panel);
  if (show) {
    SetQuestPanel();
    // Shrunk before it is activated, so the panel does not flash at full size.
    panel->LocalScale = glm::vec3(0.1f);
    tweens.Scale(*panel, 1.0f, PanelPopSeconds).SetEase(engine::Ease::OutBack).SetUpdate(engine::TimeBase::Real);
    panel->SetActive(true);
  } else {
    tweens.Scale(*panel, 0.1f, PanelPopSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(engine::TimeBase::Real)
        .OnComplete([shown = panel->SelfRef()] {
          if (auto* p = shown.Get()) p->SetActive(false);
        });
  }
}

glm::vec3 QuestManager::PanelPoint() const {
  const engine::SceneObject* panel = QuestPanel.Get();
  if (!panel) return glm::vec3(0.0f);
  const engine::SceneObject* canvas = panel;
  while (canvas->Parent()) canvas = canvas->Parent();
  const auto* panelRect = panel->GetComponent<engine::RectTransform>();
  const auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
  auto& ui = Services().Ui();
  ui.Refresh();
  const auto at = panelRect ? ui.CanvasRectOf(*panelRect) : std::nullopt;
  const auto frame = canvasRect ? ui.CanvasRectOf(*canvasRect) : std::nullopt;
  if (!at || !frame) return glm::vec3(0.0f);
  // Subtracting the canvas's lower corner moves the origin there: a centre of (-300, 200) on a
  // canvas starting at (-640, -360) gives (340, 560).
  return glm::vec3(at->Center() - frame->Min, 0.0f);
}

void QuestManager::HideLockedObjects() {
  // Everything is hidden first and then the finished quests reveal theirs again: at index 3 those
  // are quests 0 to 2. The reverse order would hide what has been earned.
  for (auto& object : LockedObjects)
    if (auto* o = object.Get()) o->SetActive(false);
  const int done = std::min(CurrentQuestIndex(), static_cast<int>(Quests.size()));
  for (int i = 0; i < done; ++i)
    for (auto& object : Quests[static_cast<size_t>(i)].UnlockedObjects)
      if (auto* o = object.Get()) o->SetActive(true);
}

void QuestManager::HideLine() {
  if (auto* line = TutorialLine.Get()) line->Object().SetActive(false);
}

void QuestManager::Awake() {
  const engine::Scene& scene = Object().OwnerScene();
  for (Quest& quest : Quests) {
    quest.camTarget = Resolve(scene, quest.Def.camTarget);
    quest.lineTarget = Resolve(scene, quest.Def.lineTarget);
    // Cleared so that waking again would not list objects twice; paths that find nothing are left
    // out.
    quest.UnlockedObjects.clear();
    for (const std::string& path : quest.Def.UnlockedObjects)
      if (auto object = Resolve(scene, path)) quest.UnlockedObjects.push_back(std::move(object));
  }
  LockedObjects.clear();
  for (const std::string& path : LockedPaths)
    if (auto object = Resolve(scene, path)) LockedObjects.push_back(std::move(object));
}

void QuestManager::Start() {
  HideLine();
  if (const auto* gm = EX_GameManager::Instance(Services()); gm && gm->_PlayerController)
    _farmer = gm->_PlayerController->Object().SelfRef();
  if (!Runs()) return;
  HideLockedObjects();
  // A chain that began with this load has shown its quest already.
  if (!_questStarted && !Quests.empty()) {
    // Unlike StartQuest, this leaves the stored count alone, so progress survives a load.
    Quest& quest = *CurrentQuest();
    ActivateQuestPanel(true);
    if (quest.Def.tutorial != TutorialStepEnum::None)
      if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->StartStep(quest.Def.tutorial);
    // A quest filled in the field completes here.
    CheckCompleteAfter(LoadCheckSeconds);
  }
  // Input stays off for 0.2 s, longer than the 0.125 s of the load check, so a quest filled in the
  // field completes before the player can press anything.
  if (auto* input = Seam<InputSwitch>(Services())) {
    input->EnableEventSystem(false);
    Services().Tweens().DelayedCall(
        LoadInputHoldSeconds,
        [this] {
          if (auto* on = Seam<InputSwitch>(Services())) on->EnableEventSystem(true);
        },
        engine::TimeBase::Real, *this);
  }
}

void QuestManager::Update() {
  if (!Runs()) return;
  // Runs() is true only while the index lies inside the chain, so the quest is not null.
  const Quest* quest = CurrentQuest();
  const engine::SceneObject* target = quest->lineTarget.Get();
  engine::LineRenderer* line = TutorialLine.Get();
  const engine::SceneObject* farmer = _farmer.Get();
  // A quest without a lineTarget leaves the line as it is, which after HideLine means hidden.
  if (!target || !line || !farmer) return;
  if (!line->Object().ActiveSelf()) line->Object().SetActive(true);
  const glm::vec3 lift(0.0f, LineLift, 0.0f);
  line->SetPosition(1, farmer->Position() + lift);
  line->SetPosition(0, target->Position() + lift);
}

} // namespace game
