/*
 * Keeps the upgrade rows and the menu badge in step with the wallet: a wallet change recomputes
 * the badge alone, while opening the page or buying a level redraws the rows as well.
 */
#include "game/economy/IncrementalPage.h"

#include "game/core/Farmer.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/ResourceManager.h"

namespace game {

void IncrementalPage::Start() {
  if (auto* wallet = ResourceManager::Instance(Services()))
    Listen(wallet->ResourceChanged, [this](Resource* r) { SetCanBuyIndicator(r); });
  // Listening reports only later changes, so the badge is set once from the amounts already
  // loaded.
  SetCanBuyIndicator(nullptr);
}

IncrementalElement* IncrementalPage::GetElement(game::StatEnum statEnum) const {
  for (auto* element : elements)
    if (element->Def.StatEnum == statEnum) return element;
  return nullptr;
}

void IncrementalPage::OnPageOpen() {
  // The farmer stands still while the page is open.
  if (auto* player = Services().Scenes().FindObjectOfType<Farmer>()) player->_canMove = false;
  SetElements();
}

void IncrementalPage::SetElements() {
  for (auto* element : elements) element->SetElement();
  SetCanBuyIndicator(nullptr);
}

void IncrementalPage::SetCanBuyIndicator(Resource*) {
  _badgeShown = false;
  // The maximum test is needed beside CanUpgrade, which compares coins only and still finds a
  // price at the last level.
  for (auto* element : elements)
    if (element->CanUpgrade() && !element->IsMaxLevel()) _badgeShown = true;
  if (auto* badge = CanBuyIndicator.Get()) badge->SetActive(_badgeShown);
}

} // namespace game
