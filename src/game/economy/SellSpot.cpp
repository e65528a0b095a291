/*
 * Routes trigger contacts tagged "Player" to the sell panel, opening it on entry and hiding it on
 * exit; without a panel instance nothing happens.
 */
#include "game/economy/SellSpot.h"

#include "engine/physics/Collider.h"
#include "game/economy/SellPanel.h"

namespace game {

void SellSpot::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* panel = SellPanel::Instance(Services())) panel->ShowSellPanel();
}

void SellSpot::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (auto* panel = SellPanel::Instance(Services())) panel->HideSellPanel();
}

} // namespace game
