#pragma once
// Where goods become coins: one row per sellable resource the player holds, each with a slider
// from 0 to the amount held. The sell button pays for what the sliders select, the sell-all button
// for everything listed. A price is the sum of amount × sell price over the rows, times the income
// factor (the skin stat Skin_Income and the upgrade Incremental_Income, each 1 + value / 100),
// rounded up to a whole coin. Coins are added before the goods are taken, each in one wallet change.
#include "engine/scene/Ref.h"
#include "engine/scene/Singleton.h"
#include "game/economy/SaleTotal.h"

#include <vector>

namespace engine {
class Button;
class Text;
struct Template;
} // namespace engine

namespace game {

struct Resource;
class SellElement;

class SellPanel : public engine::Singleton<SellPanel> {
public:
  // The resources that can be sold, in display order.
  std::vector<Resource*> Resources;
  engine::Ref<engine::SceneObject> _sellElementParent;
  // A row: a SellElement with its image, label and slider set.
  const engine::Template* RowTemplate = nullptr;
  std::vector<engine::Ref<SellElement>> SpawnedElements;
  engine::Ref<engine::SceneObject> Panel;
  engine::Ref<engine::Button> SellButton;
  engine::Ref<engine::Button> SellAllButton;
  engine::Ref<engine::Text> SellButtonText;
  engine::Ref<engine::Text> SellAllButtonText;

  // Builds the rows of what is held and opens the panel.
  void ShowSellPanel();
  void HideSellPanel();
  void SellResources();
  void SellAllResources();
  void OnSliderValueChanged(SellElement& row);

  // What the sale pays with the income stat and upgrade as they stand (see SaleTotal).
  double Coins(const SaleTotal& sale) const;

private:
  // The rows' selected amounts, and everything they hold, at their sell prices.
  SaleTotal Selection() const;
  SaleTotal Everything() const;
  void BuildRows();
  void SetSellButton();
  void SetSellAllButton();
  void Rebuild();
};

} // namespace game
