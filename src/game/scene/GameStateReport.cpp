/*
 * Builds the game's state by running the subsystems' report functions over one shared JSON object.
 * Some, such as the tutorial's and the quests', add nothing when their manager is not in the
 * scene, so the same list serves whichever scene is loaded.
 */
#include "game/scene/GameStateReport.h"

#include "game/core/CoreReport.h"
#include "game/economy/EconomyReport.h"
#include "game/field/FarmPanelReport.h"
#include "game/field/FieldReport.h"
#include "game/presentation/UIReport.h"
#include "game/production/MachineReport.h"
#include "game/production/PadReport.h"
#include "game/production/ProductionReport.h"
#include "game/progression/IntroReport.h"
#include "game/progression/QuestReport.h"
#include "game/progression/TutorialReport.h"
#include "game/shops/ShopReport.h"

namespace game {

void ReportGameState(const StateView& view, nlohmann::json& state) {
  // A new report joins by being listed here, under a key of its own: assigning a key already in
  // use would replace the earlier part.
  static constexpr StateReport Reports[] = {ReportWallet, ReportPiles, ReportMachines,   ReportPads, ReportProduction, ReportPlayTime,
                                            ReportPlayer, ReportFarms, ReportFarmPanels, ReportRun, ReportLevelUp,
                                            ReportGarage, ReportIntro, ReportTutorial, ReportQuests};
  for (StateReport report : Reports) report(view, state);
}

} // namespace game
