/*
 * Gives the rest of the game one place to reach the screen's panels and passes each request on to
 * the panel concerned. The panels are held as references and looked up at each call, so a request
 * to an absent one is skipped. The class itself keeps the level bar's texts and the kind of the
 * current level end, which allows one end per run until HideLevelEndPanel clears it.
 */
#include "game/presentation/EX_UIManager.h"

#include "engine/log/Log.h"
#include "engine/time/CoroutineRunner.h"
#include "game/core/EX_GameManager.h"
#include "game/economy/ResourceManager.h"

#include <algorithm>

namespace game {

namespace {

// An empty reference is passed over, so callers need not check theirs.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get()) o->SetActive(shown);
}

} // namespace

// Copies the references the panels hold into this object's own fields, once. Loading, LevelEnd,
// Field and Skip must therefore be set before Awake; a panel assigned later is not mirrored.
void EX_UIManager::Awake() {
  if (auto* screen = Loading.Get()) LoadingScreen = screen->Object().SelfRef();
  if (auto* panel = LevelEnd.Get()) LevelEndPanel = panel->Object().SelfRef();
  if (auto* field = Field.Get()) {
    FarmCountText = field->FarmCountText;
    CapacityBar = field->CapacityBar;
  }
  if (auto* popup = Skip.Get()) SkipPopupIcon = popup->SkipPopupIcon;
  SetLevelBar();
}

void EX_UIManager::Start() {
  // The pop-up sleeps while hidden; the wallet is heard here for it.
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource*) {
      // Runs on a change of any resource, since the argument is ignored.
      if (auto* popup = FarmReset.Get()) popup->RefreshGemButton();
    });
}

// Starts the fade, then waits its length in real time, so a paused or slowed game does not hold it
// up. The wait also happens without a screen, which keeps the caller's timing the same.
engine::Task EX_UIManager::ShowLoadingScreen(bool show) {
  if (auto* screen = Loading.Get()) screen->Show(show);
  // Qualified because the member LoadingScreen hides the type of that name in this class.
  co_await engine::RealSeconds{game::LoadingScreen::FadeTime};
}

// The texts are brought up to date before the bar appears; hiding it leaves them alone.
void EX_UIManager::ActivateLevelBar(bool isActive) {
  if (isActive) SetLevelBar();
  if (auto* bar = Bar.Get()) bar->Object().SetActive(isActive);
}

// The level counts from 0 and is shown from 1. Level 0 with 30 of 120 points gives "Level 1",
// "30/120" and a fill of 0.25. The divisor is at least 1, so a requirement of 0 does not divide by
// zero.
void EX_UIManager::SetLevelBar() {
  auto* gm = EX_GameManager::Instance(Services());
  if (!gm) return;
  LevelText = "Level " + std::to_string(gm->PlayerLevel() + 1);
  XPText = std::to_string(gm->CurrentXP()) + "/" + std::to_string(gm->CurrentReqXP());
  LevelFill = static_cast<float>(gm->CurrentXP()) / static_cast<float>(std::max(1, gm->CurrentReqXP()));
  if (auto* bar = Bar.Get()) bar->Show(LevelText, XPText, LevelFill);
}

void EX_UIManager::ActivateFooterButtons(bool isActive) { SetShown(Footer, isActive); }

void EX_UIManager::SpawnLevelStar(glm::vec3 clickPos) {
  if (auto* stars = Stars.Get()) {
    stars->Spawn(clickPos);
    return;
  }
  // Without stars to fly, the point still counts.
  if (auto* gm = EX_GameManager::Instance(Services())) gm->AddPlayerXP(1);
}

int EX_UIManager::StarsInFlight() const {
  const auto* stars = Stars.Get();
  return stars ? stars->InFlight() : 0;
}

void EX_UIManager::ShowLevelUpPanel() {
  auto* gm = EX_GameManager::Instance(Services());
  // Passes the level as stored, counted from 0, without the 1 that the level bar adds.
  if (auto* panel = LevelUp.Get()) panel->Show(gm ? gm->PlayerLevel() : 0);
}

void EX_UIManager::LevelUpPanelNoThanks() {
  if (auto* panel = LevelUp.Get()) panel->NoThanks();
}

void EX_UIManager::LevelUpPanelRWComplete() {
  if (auto* panel = LevelUp.Get()) panel->RWComplete();
}

void EX_UIManager::ShowMessagePanel(std::string_view text, glm::vec4 textColor, std::function<void()> onComplete) {
  // Without a banner the callback is dropped uncalled.
  if (auto* banner = Banner.Get()) banner->Show(text, textColor, std::move(onComplete));
}

void EX_UIManager::SetCropCount(int current, int max) {
  if (auto* field = Field.Get()) field->SetCropCount(current, max);
}

void EX_UIManager::UpdateCapacityBar(float percent, float collectedPercent) {
  if (auto* field = Field.Get()) field->UpdateCapacityBar(percent, collectedPercent);
}

void EX_UIManager::ShowRunButtons(bool shown) {
  for (const auto& button : _settingsBtns) SetShown(button, shown);
  SetShown(_fpsCamBtn, shown);
  if (auto* field = Field.Get()) field->ShowLoadBar(shown);
}

void EX_UIManager::ShowLevelEndPanel(int completeType) {
  if (!game::LevelEndPanel::IsKnownKind(completeType)) {
    engine::LogError("ShowLevelEndPanel: unknown level-end kind {} (0 cleared, 1 capacity full, 2 leaving); no panel", completeType);
    return;
  }
  // One end per run: a second (the field bare in the step the load filled) must not restart the count.
  if (LevelEndKind >= 0) {
    engine::LogWarning("ShowLevelEndPanel: the run already ended with kind {}; kind {} ignored", LevelEndKind, completeType);
    return;
  }
  // Recorded before anything is hidden or shown, so a further request made during these steps is
  // already refused.
  LevelEndKind = completeType;
  ShowRunButtons(false);
  if (auto* field = Field.Get()) field->ShowLeaveButton(false);
  if (auto* panel = LevelEnd.Get()) panel->Show(completeType);
}

// The panel object decides when there is one: it counts as shown only if its parents are active
// too. The recorded kind is the answer only without a panel.
bool EX_UIManager::IsLevelEndShown() const {
  if (const engine::SceneObject* panel = LevelEndPanel.Get()) return panel->ActiveInHierarchy();
  return LevelEndKind >= 0;
}

void EX_UIManager::LE_ContinueBtn() {
  if (auto* panel = LevelEnd.Get()) panel->Continue();
}

void EX_UIManager::LE_DepositRWBtn() {
  if (auto* panel = LevelEnd.Get()) panel->DepositRW();
}

// Brings back the run buttons and load bar and sets the kind to -1, which lets the next run end.
// The leave button is not touched here.
void EX_UIManager::HideLevelEndPanel() {
  ShowRunButtons(true);
  LevelEndKind = -1;
  if (auto* panel = LevelEnd.Get()) panel->Hide();
}

void EX_UIManager::ShowFarmResetPopup(std::function<void()> onVideoWatched, std::function<void()> onGemsPaid) {
  if (auto* popup = FarmReset.Get()) popup->Show(std::move(onVideoWatched), std::move(onGemsPaid));
}

void EX_UIManager::ResetFarmRW() {
  if (auto* popup = FarmReset.Get()) popup->ResetFarmRW();
}

void EX_UIManager::ResetFarmGem() {
  if (auto* popup = FarmReset.Get()) popup->ResetFarmGem();
}

void EX_UIManager::HideFarmResetPopup() {
  if (auto* popup = FarmReset.Get()) popup->Hide();
}

void EX_UIManager::ShowSkipPopup() {
  if (auto* popup = Skip.Get()) popup->Show();
}

void EX_UIManager::ShowSkipPopup(engine::SceneObject& requester, std::string_view title, std::string_view count,
                                 const Resource* icon, std::function<void()> onVideoWatched) {
  if (auto* popup = Skip.Get()) popup->Show(requester, title, count, icon, std::move(onVideoWatched));
}

void EX_UIManager::SkipPopupRW() {
  if (auto* popup = Skip.Get()) popup->SkipRW();
}

// Null when there is no pop-up.
engine::SceneObject* EX_UIManager::SkipRequester() const {
  const auto* popup = Skip.Get();
  return popup ? popup->Requester() : nullptr;
}

void EX_UIManager::HideSkipPopup() {
  if (auto* popup = Skip.Get()) popup->Hide();
}

void EX_UIManager::ShowInvestorPopup() {
  if (auto* popup = Investor.Get()) popup->Show();
}

void EX_UIManager::HideInvestorPopup() {
  if (auto* popup = Investor.Get()) popup->Hide();
}

} // namespace game
