/*
 * Adds the gardens and trees of the current scene to the state report, reading each component
 * through its accessors and changing nothing in the scene.
 */
#include "game/production/ProductionReport.h"

#include "game/production/GardenController.h"
#include "game/production/ResourceTree.h"

namespace game {

void ReportProduction(const StateView& view, nlohmann::json& state) {
  if (view.Scene == nullptr) return;
  const auto gardenList = view.Scene->FindObjectsOfType<GardenController>();
  const auto treeList = view.Scene->FindObjectsOfType<ResourceTree>();
  // With no scene, or with neither kind in it, both keys stay absent from the state. If only one
  // kind exists, the other is still written as an empty array, so a reader finds either both keys
  // or none from here.
  if (gardenList.empty() && treeList.empty()) return;
  nlohmann::json gardens = nlohmann::json::array();
  for (const GardenController* garden : gardenList)
    gardens.push_back({{"id", garden->GardenID()},
                       {"resource", garden->Def.Resource},
                       {"ripe", garden->IsRipe()},
                       {"resetDate", garden->ResetDate()},
                       {"secondsLeft", garden->SecondsLeft()},
                       {"cropsCut", garden->CropsCut()},
                       {"crops", garden->Crops.size()}});
  nlohmann::json trees = nlohmann::json::array();
  for (const ResourceTree* tree : treeList)
    trees.push_back({{"id", tree->TreeID()},
                     {"resource", tree->Def.Resource},
                     {"ripe", tree->IsRipe()},
                     {"collecting", tree->collecting},
                     {"resetDate", tree->ResetDate()},
                     {"secondsLeft", tree->SecondsLeft()},
                     {"fruits", tree->FruitsHanging()},
                     {"fruitsOwed", tree->FruitsOwed()}});
  // Written only once both arrays are complete; moving them avoids copying the entries.
  state["gardens"] = std::move(gardens);
  state["trees"] = std::move(trees);
}

} // namespace game
