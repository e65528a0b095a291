/*
 * Builds the sell rows, prices them and carries out the sale. Showing the panel creates the rows
 * first, because both button prices are summed from them. A slider change reprices the sell button
 * alone, as the sell-all total depends on the maximums. Either sale takes its total before
 * touching the wallet, pays the coins, spends the goods row by row, and ends in Rebuild, which
 * makes fresh rows from what is left and hides the panel.
 */
#include "game/economy/SellPanel.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/HapticFeedback.h"
#include "game/core/PanelMotion.h"
#include "game/core/QuestHooks.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/TutorialHooks.h"
#include "game/core/Utilities.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/SellElement.h"
#include "game/economy/StatManager.h"

namespace game {

namespace {
// The same number of coins flies whatever the sale was worth.
constexpr int FlyingCoins = 5;
}

double SellPanel::Coins(const SaleTotal& sale) const {
  const engine::Services& services = Services();
  // In percent, as the stat and the upgrade hold them, so the total is taken exactly.
  float skin = 0.0f;
  // A missing manager, stat or upgrade leaves its percentage at 0, which is a factor of 1. With a
  // skin of 10 and an upgrade of 50, 7 units at price 1 give 7 × 1.1 × 1.5 = 11.55, paid as 12
  // coins.
  float incremental = 0.0f;
  if (auto* stats = StatManager::Instance(services))
    if (const Stat* stat = stats->GetStat(StatEnum::Skin_Income)) skin = stat->StatValue(services);
  if (auto* page = IncrementalPage::Instance(services))
    if (const IncrementalElement* element = page->GetElement(StatEnum::Incremental_Income))
      incremental = element->StatValue();
  return sale.Coins(skin, incremental);
}

SaleTotal SellPanel::Selection() const {
  SaleTotal sale;
  for (const auto& row : SpawnedElements)
    if (const auto* element = row.Get()) sale.Add(element->Selected(), element->UnitPrice());
  return sale;
}

// Reads the slider maximums, not the live counts, so a sell-all covers the amounts the rows were
// built with even if the player's stock has changed since.
SaleTotal SellPanel::Everything() const {
  SaleTotal sale;
  for (const auto& row : SpawnedElements)
    if (const auto* element = row.Get()) sale.Add(element->Maximum(), element->UnitPrice());
  return sale;
}

void SellPanel::ShowSellPanel() {
  if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::GoToSell);
  BuildRows();
  SetSellButton();
  SetSellAllButton();
  if (auto* panel = Panel.Get()) PanelMotion::Open(*panel);
}

void SellPanel::HideSellPanel() {
  // The active check keeps the hide motion from running on a panel that is already hidden.
  if (auto* panel = Panel.Get(); panel && panel->ActiveSelf()) PanelMotion::Hide(*panel);
}

void SellPanel::BuildRows() {
  // The old row objects are destroyed before their Refs are dropped, since this list is how they
  // are found.
  for (auto& row : SpawnedElements)
    if (auto* element = row.Get()) element->Object().OwnerScene().Destroy(element->Object());
  SpawnedElements.clear();
  engine::SceneObject* parent = _sellElementParent.Get();
  if (!parent || !RowTemplate) return;
  for (Resource* resource : Resources) {
    // A locked or empty resource gets no row, so neither sale can touch it.
    if (!resource->Unlocked || resource->Count == 0.0f) continue;
    engine::SceneObject& rowObject = Object().OwnerScene().Instantiate(*RowTemplate, parent);
    // Named after the resource, so the automation reaches each row's slider by path.
    rowObject.Name = resource->ID;
    auto* row = rowObject.GetComponent<SellElement>();
    if (!row) continue;
    row->Bind(*resource, *this);
    SpawnedElements.push_back(engine::RefOf(row));
  }
}

void SellPanel::OnSliderValueChanged(SellElement& row) {
  row.SetNameText();
  SetSellButton();
  HapticFeedback::RigidImpact(Services().Haptics());
  // A slider pulled all the way to its maximum completes the tutorial step.
  if (row.Selected() == row.Maximum())
    if (auto* tutorial = Seam<TutorialHooks>(Services())) tutorial->CompleteStep(TutorialStepEnum::SellSlider1);
}

namespace {
// Whether a sale is priced is judged before the income factor; an unpriced one disables the button
// and shows 0.
void DrawPrice(engine::Button* button, engine::Text* label, bool priced, double coins) {
  if (button) button->Interactable = priced;
  if (label) label->text = priced ? Utilities::ConvertToText(static_cast<float>(coins), false) : "0";
}
} // namespace

void SellPanel::SetSellButton() {
  const SaleTotal sale = Selection();
  DrawPrice(SellButton.Get(), SellButtonText.Get(), sale.Priced(), Coins(sale));
}

void SellPanel::SetSellAllButton() {
  const SaleTotal sale = Everything();
  DrawPrice(SellAllButton.Get(), SellAllButtonText.Get(), sale.Priced(), Coins(sale));
}

void SellPanel::SellResources() {
  const engine::Services& services = Services();
  auto* wallet = ResourceManager::Instance(services);
  if (!wallet) return;
  const SaleTotal sale = Selection();
  // Nothing selected, or only goods priced at 0, ends here with the wallet and the quests
  // untouched.
  if (!sale.Priced()) return;
  if (auto* tutorial = Seam<TutorialHooks>(services)) tutorial->CompleteStep(TutorialStepEnum::SellBtn1);
  wallet->AddResource("Coin", static_cast<float>(Coins(sale)), false);
  auto* quests = Seam<QuestHooks>(services);
  for (auto& row : SpawnedElements)
    if (auto* element = row.Get(); element && element->Selected() > 0.0f) {
      wallet->SpendResource(element->_Resource->ID, element->Selected());
      if (quests) quests->UpdateSellQuest(element->_Resource, static_cast<int>(element->Selected()));
    }
  if (const Resource* coin = wallet->GetResource("Coin")) {
    // The coins start at the middle of the screen unless the sell button's centre can be found.
    glm::vec2 from = services.Ui().ScreenSize() * 0.5f;
    if (auto* button = SellButton.Get())
      if (auto* rect = button->Object().GetComponent<engine::RectTransform>())
        if (auto centre = services.Ui().ScreenCenter(*rect)) from = *centre;
    for (int i = 0; i < FlyingCoins; ++i) wallet->SpawnResourceUI(*coin, from);
  }
  Rebuild();
}

void SellPanel::SellAllResources() {
  const engine::Services& services = Services();
  auto* wallet = ResourceManager::Instance(services);
  if (!wallet) return;
  const SaleTotal sale = Everything();
  if (!sale.Priced()) return;
  wallet->AddResource("Coin", static_cast<float>(Coins(sale)), false);
  auto* quests = Seam<QuestHooks>(services);
  for (auto& row : SpawnedElements) {
    auto* element = row.Get();
    if (!element || element->Maximum() <= 0.0f) continue;
    wallet->SpendResource(element->_Resource->ID, element->Maximum());
    if (quests) quests->UpdateSellQuest(element->_Resource, static_cast<int>(element->Maximum()));
    // Cleared once the amount is spent and reported, because both read the maximum that this sets
    // to 0.
    element->ClearSlider();
  }
  if (const Resource* coin = wallet->GetResource("Coin"))
    for (int i = 0; i < FlyingCoins; ++i) wallet->SpawnResourceUI(*coin);
  Rebuild();
}

void SellPanel::Rebuild() {
  HapticFeedback::RigidImpact(Services().Haptics());
  // The rows come back with sliders at 0, so the sell button then reads 0 and is disabled, while
  // sell-all shows what is still held.
  BuildRows();
  SetSellButton();
  SetSellAllButton();
  HideSellPanel();
  if (auto* sound = Seam<SoundPlayer>(Services())) {
    sound->PlaySound(SoundEnum::Button);
    sound->PlaySound(SoundEnum::Sell);
  }
}

} // namespace game
