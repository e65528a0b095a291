/*
 * Writes the play time and the player's standing into the JSON state. The player's part is read
 * from the game manager, so without a scene or a manager in it "player" and "area" are left out.
 */
#include "game/core/CoreReport.h"

#include "game/core/EX_GameManager.h"
#include "game/core/Farmer.h"
#include "game/core/PlayTimeTracker.h"

namespace game {

void ReportPlayTime(const StateView& view, nlohmann::json& state) {
  state["playTime"] = {{"total", PlayTimeTracker::TotalPlaytime(view.Services)}, {"session", PlayTimeTracker::SessionPlaytime(view.Services)}};
}

void ReportPlayer(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  state["player"] = {{"level", gm->PlayerLevel()}, {"xp", gm->CurrentXP()}, {"requiredXP", gm->CurrentReqXP()}};
  // Without a farmer "player" is still written, but has no "position".
  if (const Farmer* farmer = gm->_PlayerController) {
    const glm::vec3 at = farmer->Object().Position();
    state["player"]["position"] = {at.x, at.y, at.z};
  }
  state["area"] = gm->isInBase ? "base" : "field";
}

} // namespace game
