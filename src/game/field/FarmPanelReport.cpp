/*
 * Writes one JSON entry per farm of the game manager, describing its panel, and leaves the state
 * untouched when there is no scene or no manager.
 */
#include "game/field/FarmPanelReport.h"

#include "game/core/EX_GameManager.h"
#include "game/field/FarmManager.h"

namespace game {

void ReportFarmPanels(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  nlohmann::json panels = nlohmann::json::array();
  for (const FarmManager* farm : gm->Farms) {
    // A pop-up that no longer exists reports "shown" as false, and so does one that is hidden
    // through an inactive ancestor.
    const engine::SceneObject* popup = farm->FarmUI.Get();
    panels.push_back({{"id", farm->Def.FarmID},
                      {"level", farm->FarmLevel()},
                      {"shown", popup && popup->ActiveInHierarchy()},
                      {"enterable", farm->CarIsGoodEnough()},
                      {"resetting", farm->IsWaiting()},
                      {"countdown", farm->IsWaiting() ? nlohmann::json(farm->CountdownText()) : nlohmann::json()}});
  }
  state["farmPanels"] = std::move(panels);
}

} // namespace game
