/*
 * Fills the state by running six report functions, from the wallet to production, in list order
 * over the same JSON object.
 */
#include "game/scene/StateReport.h"

#include "game/core/CoreReport.h"
#include "game/economy/EconomyReport.h"
#include "game/field/FieldReport.h"
#include "game/production/ProductionReport.h"

namespace game {

void ReportGameState(const StateView& view, nlohmann::json& state) {
  static constexpr StateReport Reports[] = {ReportWallet, ReportPiles, ReportPlayTime, ReportPlayer, ReportFarms, ReportProduction};
  for (StateReport report : Reports) report(view, state);
}

} // namespace game
