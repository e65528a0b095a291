#include "game/presentation/MenuManager.h"

namespace game {

void MenuManager::ChancePlayPage() {
  if (auto* page = BasePage.Get()) page->SetActive(false);
  if (auto* page = FieldPage.Get()) page->SetActive(true);
}

void MenuManager::HideSettingsPanel() {
  if (auto* panel = SettingsPanel.Get()) panel->SetActive(false);
}

} // namespace game
