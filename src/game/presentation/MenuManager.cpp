/*
 * Passes menu requests on to the components that carry them out, reached through Refs checked at
 * the call, so a request to a piece that is not set is dropped or gets a plain fallback. Awake has
 * to adjust the page flags before Start puts the footer on its first page. Unlocks run from a
 * completed quest through CheckPageUnlock to the banner, which calls back into HoldInput and
 * ReleaseInput to keep the hold count right.
 */
#include "game/presentation/MenuManager.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/Joystick.h"
#include "game/core/EX_GameManager.h"
#include "game/core/Seam.h"
#include "game/core/TutorialHooks.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/services/EventManager.h"

#include <utility>

namespace game {

void MenuManager::Awake() {
  engine::FrameTime& time = Services().Time();
  time.TargetFrameRate = 60;
  time.TimeScale = 1.0;
  time.FixedDeltaTime = 0.02;

  // With the quests off nothing would ever unlock them: every page but the last opens at once.
  auto* quests = QuestManager::Instance(Services());
  // Only the in-memory flag is set and nothing is stored, so quest progress still decides in a
  // later run that shows the quests. With five pages, 0 to 3 open and 4 keeps its own setting.
  if (auto* footer = Footer.Get(); footer && quests && !quests->ShowQuests)
    for (size_t i = 0; i < footer->Pages.size() && i < 4; ++i) footer->Pages[i].UnlockAtStart = true;
}

void MenuManager::Start() {
  if (auto* gm = EX_GameManager::Instance(Services())) gm->isInBase = true;
  if (auto* footer = Footer.Get()) footer->StartOnPlayPage();
  SetSettingsUI();
  if (auto* quests = QuestManager::Instance(Services()))
    Listen(quests->OnQuestCompleted, [this] { CheckPageUnlock(); });
  // A game stopped in the moment between a quest's completion and its event still opens the
  // pages that quest earned.
  CheckPageUnlock();
}

int MenuManager::GetCurrentPageIndex() const {
  const auto* footer = Footer.Get();
  // Without a footer the play page, 2, counts as current.
  return footer ? footer->CurrentPageIndex() : PlayPageIndex;
}

void MenuManager::SelectPage(int index) {
  if (auto* footer = Footer.Get()) footer->SelectPage(index);
}

void MenuManager::ChancePlayPage() {
  if (auto* page = BasePage.Get()) page->SetActive(!page->ActiveSelf());
  if (auto* page = FieldPage.Get()) page->SetActive(!page->ActiveSelf());
}

// Fires twice for one switch of page, so what it does has to bear repeating: the writes here set
// fixed values and do not toggle.
void MenuManager::OnPlayPageOpen() {
  if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::ReturnFarm);
  auto* gm = EX_GameManager::Instance(Services());
  // The cast gives null when the manager holds no controller or one of another type; the scene
  // search then stands in.
  PlayerController* player = gm ? dynamic_cast<PlayerController*>(gm->_PlayerController) : nullptr;
  if (!player) player = Services().Scenes().FindObjectOfType<PlayerController>();
  if (!player) return;
  player->_canMove = true;
  if (auto* stick = player->_joystick.Get()) stick->Object().SetActive(true);
}

// Holds are counted so that overlapping sequences share one switch: the first takes the count from
// 0 to 1 and turns input off, a second takes it to 2 and changes nothing, and input returns when
// both are released.
void MenuManager::HoldInput() {
  if (_inputHolds++ == 0)
    if (auto* events = EventManager::Instance(Services())) events->EnableEventSystem(false);
}

void MenuManager::ReleaseInput() {
  // A release without a hold is ignored. Were the count to reach -1, the next hold would only
  // bring it back to 0 and leave the input on.
  if (_inputHolds == 0) return;
  if (--_inputHolds == 0)
    if (auto* events = EventManager::Instance(Services())) events->EnableEventSystem(true);
}

void MenuManager::ShowPageAlertText(const std::string& text, glm::vec4 col) {
  if (auto* alert = Alert.Get()) alert->Show(text, col);
}

void MenuManager::SetFooterButtons(bool OnStart) {
  if (auto* footer = Footer.Get()) footer->SetButtons(OnStart);
}

// Can be run repeatedly, as the banner skips pages already unlocked. At index 3 page 0 opens; at
// index 7 with neither stored, both open in one call and their banners overlap.
void MenuManager::CheckPageUnlock() {
  auto* quests = QuestManager::Instance(Services());
  if (!quests || !quests->ShowQuests) return;
  if (quests->CurrentQuestIndex() > 2) UnlockPage(0);
  if (quests->CurrentQuestIndex() > 6) UnlockPage(1);
}

void MenuManager::UnlockPage(int pageIndex) {
  if (auto* banner = Unlock.Get()) banner->Play(pageIndex);
}

void MenuManager::ShowSettingsPanel() {
  if (auto* panel = Settings.Get()) panel->Show();
}

void MenuManager::HideSettingsPanel() {
  if (auto* panel = Settings.Get()) panel->Hide();
}

void MenuManager::SetSettingsUI() {
  if (auto* panel = Settings.Get()) panel->Refresh();
}

void MenuManager::SetHapticSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleVibration();
}

void MenuManager::SetSoundSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleSound();
}

void MenuManager::SetMusicSettings() {
  if (auto* panel = Settings.Get()) panel->ToggleMusic();
}

void MenuManager::ShowRenamePanel() {
  if (auto* panel = Rename.Get()) panel->Show();
  HideSettingsPanel();
}

void MenuManager::ShowNamingPanel(std::function<void()> onNamed) {
  auto* panel = Rename.Get();
  // No panel to ask with: the farm keeps its name and whoever asked goes on.
  if (!panel) {
    if (onNamed) onNamed();
    return;
  }
  panel->Show(std::move(onNamed));
}

void MenuManager::SetRenameButton() {
  if (auto* panel = Rename.Get()) panel->SetRenameButton();
}

void MenuManager::RenameFarm() {
  if (auto* panel = Rename.Get()) panel->RenameFarm();
}

void MenuManager::HideRenamePanel() {
  if (auto* panel = Rename.Get()) panel->Hide();
}

void MenuManager::OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  PopPanel::Open(_Panel, std::move(_Action));
}

void MenuManager::HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action) {
  PopPanel::Hide(_Panel, std::move(_Action));
}

} // namespace game
