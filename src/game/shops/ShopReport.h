#pragma once
// The shops' part of `state`.
#include "game/core/StateReport.h"

namespace game {

// In the game scene, "garage": "shop", the shop shown on the garage page ("harvesters", "wagons",
// or null while the page is closed); "harvesters" and "wagons", each item in index order with its
// name, price, owned, inUse and shown (the one its shop shows, while that shop is up); and
// "stand", the harvester the base's stand shows (-1 for none, null without a stand).
void ReportGarage(const StateView& view, nlohmann::json& state);

} // namespace game
