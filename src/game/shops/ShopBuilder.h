#pragma once
// The shops' objects in the game scene.
#include "game/core/SceneAssembly.h"

namespace game {

// The garage page's contents, under "Canvas/GaragePage" (the page the menu built): the tabs
// "CarTab" and "WagonTab" that switch between "CarShop" and "WagonShop", each with its "Name",
// "Showroom" (the stand's picture, turned by the finger), "Description", "BuyButton" (its price
// in "Cost/Text"), "UseButton", "InUse", the card row "Cards/Row/Card<index>" and its "ScrollBar"; the
// managers; and the hidden studio holding the showroom stands and the models the cards picture.
// Reads Canvas.
void BuildGarage(SceneAssembly& assembly);
// The stand in the base that shows the harvester in use, on the base's building "HarvesterStand"
// as "BaseArea/HarvesterStand/Stand"; none when the base has no such building. Reads BaseArea.
void BuildHarvesterStand(SceneAssembly& assembly);

} // namespace game
