/*
 * Turns the wallet's records and the scene's piles into JSON for the state report, each function
 * reading the view and setting one key of the object it is given, so they can run in either order.
 */
#include "game/economy/EconomyReport.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Resource.h"
#include "game/economy/ResourceObject.h"
#include "game/economy/ResourceObjectHolder.h"

namespace game {

void ReportWallet(const StateView& view, nlohmann::json& state) {
  nlohmann::json wallet = nlohmann::json::array();
  for (const auto& r : view.Assets.Resources)
    wallet.push_back(
        {{"id", r->ID}, {"count", r->Count}, {"collectedInGame", r->CollectedInGame}, {"unlocked", r->Unlocked}});
  state["wallet"] = std::move(wallet);
}

void ReportPiles(const StateView& view, nlohmann::json& state) {
  // With no scene, or no pile in it, the "piles" key is left out altogether; an empty array is not
  // written.
  if (!view.Scene) return;
  const std::vector<ResourceObjectHolder*> holders = view.Scene->FindObjectsOfType<ResourceObjectHolder>();
  if (holders.empty()) return;
  nlohmann::json piles = nlohmann::json::array();
  for (const ResourceObjectHolder* pile : holders) {
    int visible = 0;
    // A null entry counts in "units" but not in "visible": five entries with one null and one
    // inactive give units 5, visible 3.
    for (const auto& unit : pile->SpawnedResources)
      if (unit && unit->Object().ActiveSelf()) ++visible;
    piles.push_back({{"id", pile->Def.ID},
                     {"resource", pile->Resource->ID},
                     {"amount", pile->resourceData.amount},
                     {"limit", pile->ResourceLimit()},
                     {"units", pile->SpawnedResources.size()},
                     {"visible", visible}});
  }
  state["piles"] = std::move(piles);
}

} // namespace game
