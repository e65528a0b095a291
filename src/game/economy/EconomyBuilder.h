#pragma once
// The economy's objects in the game scene, built from content: the wallet, the stats and the
// upgrades page.
#include "game/scene/SceneAssembly.h"

namespace game {

// Fills Wallet: the run's resource records, and the farms' crops as the field crops.
void BuildWallet(SceneAssembly& assembly);
void BuildStats(SceneAssembly& assembly);
// One row per incremental upgrade; reads Canvas.
void BuildUpgradesPage(SceneAssembly& assembly);

} // namespace game
