#pragma once
// The economy's objects in the game scene, built from content: the wallet, the stats, the
// upgrades page, the storage piles and the sell panel with its spot.
#include "game/core/SceneAssembly.h"

namespace game {

// Fills Wallet: the run's resource records, and the farms' crops as the field crops.
void BuildWallet(SceneAssembly& assembly);
void BuildStats(SceneAssembly& assembly);
// One row per incremental upgrade; reads Canvas.
void BuildUpgradesPage(SceneAssembly& assembly);
// The piles of piles.json in the base, their units taken from the object pool; reads BaseArea.
void BuildPiles(SceneAssembly& assembly);
// The sell panel on the screen and the spot in the base that opens it; reads Canvas and BaseArea.
void BuildSellPanel(SceneAssembly& assembly);

} // namespace game
