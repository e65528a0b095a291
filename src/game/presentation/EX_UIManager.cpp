#include "game/presentation/EX_UIManager.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/core/EX_GameManager.h"

#include <algorithm>

namespace game {

void EX_UIManager::Awake() { SetLevelBar(); }

engine::Task EX_UIManager::ShowLoadingScreen(bool show) {
  if (auto* screen = LoadingScreen.Get()) screen->SetActive(show);
  co_await engine::RealSeconds{0.25};
}

void EX_UIManager::ActivateLevelBar(bool isActive) {
  if (isActive) SetLevelBar();
  if (auto* bar = PlayerLevelBarPanel.Get()) bar->SetActive(isActive);
}

void EX_UIManager::SetLevelBar() {
  auto* gm = EX_GameManager::Instance(Services());
  if (!gm) return;
  LevelText = "Level " + std::to_string(gm->PlayerLevel() + 1);
  XPText = std::to_string(gm->CurrentXP()) + "/" + std::to_string(gm->CurrentReqXP());
  // The bar's image clamps the fill; a negative or overfull value shows empty or full.
  LevelFill = static_cast<float>(gm->CurrentXP()) / static_cast<float>(std::max(1, gm->CurrentReqXP()));
  if (auto* t = PlayerLevelText.Get()) t->text = LevelText;
  if (auto* t = PlayerXPText.Get()) t->text = XPText;
  if (auto* bar = PlayerLevelBar.Get()) bar->FillAmount = std::clamp(LevelFill, 0.0f, 1.0f);
}

void EX_UIManager::ShowLevelUpPanel() {
  if (auto* panel = LevelUpPanel.Get()) panel->SetActive(true);
}

void EX_UIManager::SetCropCount(int current, int max) {
  FarmCountText = std::to_string(current) + "/" + std::to_string(max);
}

void EX_UIManager::UpdateCapacityBar(float percent, float collectedPercent) {
  CapacityPercent = percent;
  CollectedPercent = collectedPercent;
}

void EX_UIManager::ShowLevelEndPanel(int completeType) {
  LevelEndKind = completeType;
  if (auto* panel = LevelEndPanel.Get()) panel->SetActive(true);
}

void EX_UIManager::LE_ContinueBtn() {
  auto& scenes = Services().Scenes();
  scenes.LoadScene(scenes.ActiveScene()->BuildIndex());
}

} // namespace game
