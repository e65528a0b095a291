/*
 * Sells the levels of one upgrade for coins and draws its row. The stored level decides
 * everything: value, next value and price are looked up from it at each call, so a purchase only
 * has to store a new level. Upgrade tests the maximum, then the wallet, then spends, stores and
 * asks the page to redraw, which comes back here through SetElement.
 */
#include "game/economy/IncrementalElement.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Services.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Analytics.h"
#include "game/core/HapticFeedback.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Utilities.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {
// Out-of-range levels read the nearest end of the list; an empty list reads 0.
float At(const std::vector<float>& list, int index) {
  // Must come before the clamp, whose upper bound would be -1 for an empty list. With three
  // entries, index 5 reads entry 2.
  if (list.empty()) return 0.0f;
  return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

std::string Shortest(float value) {
  char buffer[32];
  // Without a precision to_chars gives the shortest text that reads back as the same float, so
  // 12.5 becomes "12.5" and 10 becomes "10". It writes no terminator, hence the string built from
  // the range.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}
} // namespace

std::string FormatStatText(std::string_view format, float first, float second) {
  std::string out;
  out.reserve(format.size() + 8);
  for (size_t i = 0; i < format.size(); ++i) {
    // Only the exact forms "{0}" and "{1}" are replaced; another brace is copied as it stands.
    // "+{0}%" with 15 gives "+15%".
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += Shortest(format[i + 1] == '0' ? first : second);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

float IncrementalElement::StatValue() const { return At(Def.StatValues, StatLevel()); }
float IncrementalElement::StatValueNext() const { return At(Def.StatValues, std::min(StatLevel() + 1, StatLevelMax())); }
float IncrementalElement::StatCost() const { return At(Def.StatCosts, StatLevel()); }

// Looks at the coins alone, not at the maximum level, so callers test that themselves. Without a
// wallet or a coin record the answer is no.
bool IncrementalElement::CanUpgrade() const {
  auto* wallet = ResourceManager::Instance(Services());
  const Resource* coin = wallet ? wallet->GetResource("Coin") : nullptr;
  return coin && coin->Count >= StatCost();
}

void IncrementalElement::Upgrade() {
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::Button);
  if (StatLevel() >= StatLevelMax()) return;
  auto& tweens = Services().Tweens();
  engine::SceneObject* button = upgradeButton.Get();
  // The last press's animation is finished first, since the relative scale below starts from
  // whatever size the button has.
  if (button) tweens.Complete(*button);
  if (!CanUpgrade()) {
    if (button) tweens.ShakeRotation(*button, 0.25, 5.0f, 10, 90.0f, false).SetUpdate(engine::TimeBase::Real);
    return;
  }
  if (button)
    tweens.Scale(*button, -0.075f, 0.125)
        .SetRelative()
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetUpdate(engine::TimeBase::Real);
  // Read before the level rises, because StatCost follows the stored level and would then give the
  // next price.
  const float cost = StatCost();
  // This fires ResourceChanged while the old level is still stored; the SetElements call below
  // recomputes the badge with the new one.
  ResourceManager::Instance(Services())->SpendResource("Coin", cost);
  SetStatLevel(StatLevel() + 1);
  if (Page) Page->SetElements();
  if (auto* analytics = Seam<Analytics>(Services()))
    analytics->TrackIncrementalUpgrade(StatLevel() + 1, Def.IncrementalEventName);
}

void IncrementalElement::SetElement() {
  if (auto* t = nameText.Get()) t->text = Def.IncrementalName;
  if (auto* t = levelText.Get()) t->text = "Level: " + std::to_string(StatLevel() + 1);
  // An empty value table has a maximum of -1, so such an upgrade shows as complete at level 0.
  if (IsMaxLevel()) {
    if (auto* o = maxText.Get()) o->SetActive(true);
    if (auto* o = upgradeButton.Get()) o->SetActive(false);
    _buttonInteractable = false;
    if (auto* t = descriptionText.Get()) t->text = FormatStatText(Def.IncrementalMaxDescription, StatValue());
    return;
  }
  const bool canPay = CanUpgrade();
  if (auto* o = maxText.Get()) o->SetActive(false);
  if (auto* o = upgradeButton.Get()) o->SetActive(true);
  _buttonInteractable = canPay;
  if (auto* t = costText.Get()) {
    t->text = Utilities::ConvertToText(StatCost(), true);
    t->color = canPay ? glm::vec4(1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  }
  if (auto* t = descriptionText.Get()) t->text = FormatStatText(Def.IncrementalDescription, StatValue(), StatValueNext());
}

} // namespace game
