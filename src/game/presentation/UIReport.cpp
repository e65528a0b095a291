/*
 * Adds the level-up panel's state to the automation report, and leaves the "levelUp" key out when
 * the scene, the UI manager or the panel is absent.
 */
#include "game/presentation/UIReport.h"

#include "game/presentation/EX_UIManager.h"

namespace game {

void ReportLevelUp(const StateView& view, nlohmann::json& state) {
  const auto* ui = view.Scene ? view.Scene->FindObjectOfType<EX_UIManager>() : nullptr;
  const auto* panel = ui ? ui->LevelUp.Get() : nullptr;
  if (!panel) return;
  state["levelUp"] = {
      {"shown", panel->IsUp()}, {"step", panel->Step}, {"gems", panel->GemAmount},
      {"coins", panel->MoneyAmount}, {"area", panel->Area}, {"stars", ui->StarsInFlight()}};
}

} // namespace game
