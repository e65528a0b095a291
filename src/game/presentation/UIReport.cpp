/*
 * Finds the overlay in the viewed scene and writes its level-up values; with no scene or no
 * overlay it adds no "levelUp" key, so readers must allow for its absence.
 */
#include "game/presentation/UIReport.h"

#include "game/presentation/EX_UIManager.h"

namespace game {

void ReportLevelUp(const StateView& view, nlohmann::json& state) {
  const auto* ui = view.Scene ? view.Scene->FindObjectOfType<EX_UIManager>() : nullptr;
  if (!ui) return;
  const auto* panel = ui->PlayerLevelUpPanel.Get();
  state["levelUp"] = {
      {"shown", panel && panel->ActiveSelf()}, {"step", ui->LevelUpStep}, {"gems", ui->LevelUpGemAmount},
      {"coins", ui->LevelUpMoneyAmount},       {"area", ui->LevelUpArea}, {"stars", ui->StarsInFlight()}};
}

} // namespace game
