/*
 * Holds the rules both shops draw by: how far the card row scrolls, how a price is written, and
 * which of the buy button, use button and in-use label is up. Nothing is stored here; callers pass
 * in ownership and use, and only the coin count is looked up, in the wallet.
 */
#include "game/shops/ShopKit.h"

#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Resource.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"

#include <algorithm>
#include <charconv>

namespace game {

float ScrollTarget(int index, int cards) {
  // This also keeps the divisor below above zero.
  if (cards <= 4) return 0.0f;
  // With 8 cards, index 3 gives 2 / 4 = 0.5, and index 7 gives 6 / 4, held to 1.
  return std::clamp(static_cast<float>(std::max(index - 1, 0)) / static_cast<float>(cards - 4), 0.0f, 1.0f);
}

void ScrollTo(const engine::Services& services, engine::ScrollBar& bar, float target) {
  engine::TweenManager& tweens = services.Tweens();
  // A second opening while the first still scrolls starts from where that one got to.
  tweens.Kill(bar);
  // The tween runs on after this call, so its setter holds a reference it can test, not the bar
  // itself.
  engine::Ref<engine::ScrollBar> ref = engine::RefOf(&bar);
  tweens.Value(
      bar.Value(), target, 0.01,
      [ref](float value) {
        if (auto* b = ref.Get()) b->SetValue(value);
      },
      bar);
}

std::string PlainNumber(float value) {
  char text[48];
  // Fixed format without a precision writes the fewest digits that read back as the same float,
  // and no exponent.
  const auto written = std::to_chars(text, std::end(text), value, std::chars_format::fixed);
  return {text, written.ptr};
}

bool ShopButtons::CanPay(const engine::Services& services, float price) {
  const auto* wallet = ResourceManager::Instance(services);
  const Resource* coins = wallet ? wallet->GetResource("Coin") : nullptr;
  // Without a wallet or a "Coin" entry even a price of 0 cannot be paid.
  return coins && coins->Count >= price;
}

void ShopButtons::Show(const engine::Services& services, bool owned, bool inUse, float price, bool freeWhenZero) const {
  SetShown(BuyButton, !owned);
  SetShown(UseButton, owned && !inUse);
  SetShown(InUseLabel, owned && inUse);
  if (owned) return;
  if (auto* button = BuyButton ? BuyButton->GetComponent<engine::Button>() : nullptr)
    button->Interactable = CanPay(services, price);
  const bool free = freeWhenZero && price == 0.0f;
  if (auto* text = BuyButtonCostText.Get())
    text->text = free ? std::string("FREE") : Utilities::ConvertToText(price, false);
  SetShown(BuyButtonCoin, !free);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  // Compares the object's own flag, so a hidden parent does not matter.
  if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

} // namespace game
