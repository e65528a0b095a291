#include "game/economy/EconomyReport.h"

namespace game {

void ReportWallet(const StateView& view, nlohmann::json& state) {
  nlohmann::json wallet = nlohmann::json::array();
  for (const auto& r : view.Assets.Resources)
    wallet.push_back({{"id", r->ID}, {"count", r->Count}, {"collectedInGame", r->CollectedInGame}, {"unlocked", r->Unlocked}});
  state["wallet"] = std::move(wallet);
}

} // namespace game
