#pragma once
// What the harvester shop and the wagon shop share: the card row's scroll, the price texts and
// the action buttons under the description.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Services;
}

namespace game {

// Where the card row scrolls to show the card at `index` second from the left: (index - 1, not
// below 0) / (cards - 4), within 0 to 1. A row of four cards or fewer never scrolls.
float ScrollTarget(int index, int cards);
// Moves the bar to `target` over 0.01 s, from where it stands.
void ScrollTo(const engine::Services& services, engine::ScrollBar& bar, float target);

// A number as it is written plainly: "300", "5.35", "0".
std::string PlainNumber(float value);

// The buy and use buttons of a shop, and the label that stands in their place while the item
// shown is the one in use.
struct ShopButtons {
  engine::Ref<engine::SceneObject> BuyButton;
  engine::Ref<engine::Text> BuyButtonCostText;
  // The coin beside the price; hidden on a free item.
  engine::Ref<engine::SceneObject> BuyButtonCoin;
  engine::Ref<engine::SceneObject> UseButton;
  engine::Ref<engine::SceneObject> InUseLabel;

  // Owned: use, unless it is the one in use. Not owned: buy, pressable from the price on, with
  // `price` on it ("FREE" when freeWhenZero and the price is 0).
  void Show(const engine::Services& services, bool owned, bool inUse, float price, bool freeWhenZero) const;
  // The wallet holds the price.
  static bool CanPay(const engine::Services& services, float price);
};

// Shows or hides what the reference still reaches, when that changes anything.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);

} // namespace game
