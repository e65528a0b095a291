/*
 * Takes a price from the farmer in small instalments while they stand still on the pad. The
 * trigger callbacks set and clear _player, Update times the instalments, Fill sizes one, and
 * SpawnResource moves it from the wallet to the stored remainder before the flight is shown and
 * Complete may run. Label and ring are both derived from that remainder. Subclasses supply the
 * price, their own conditions and the effect of completion.
 */
#include "game/production/PaymentPad.h"

#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Farmer.h"
#include "game/core/HapticFeedback.h"
#include "game/core/ObjectPool.h"
#include "game/core/Resource.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/Utilities.h"
#include "game/economy/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace game {

float PaymentPad::RemainingAmount() const { return _remaining.GetOr(Services(), ID, FullPrice()); }

void PaymentPad::SetRemainingAmount(float amount) { _remaining.Set(Services(), ID, amount); }

void PaymentPad::Update() {
  auto* player = _player.Get();
  if (!player) {
    // Also covers a farmer who left while the pad was hidden, which reports no leave.
    if (_sensed) OnPlayerLeft();
    return;
  }
  // A player object without a Farmer component counts as standing still.
  const auto* walker = player->GetComponent<Farmer>();
  if ((walker && walker->_currentVelocity > StillSpeed) || !TakesPayment()) return;
  // The timer is tested before it grows: at 60 frames a second it reads 0, 0.017, then 0.033, so
  // every third frame pays. Walking or a refusal from TakesPayment pauses it without clearing it.
  if (fillTimer > FillInterval) {
    Fill();
    fillTimer = 0.0f;
  } else {
    fillTimer += static_cast<float>(Services().Time().DeltaTime);
  }
}

void PaymentPad::Fill() {
  const Resource* price = PriceResource();
  if (!price) return;
  // With P = 100 an instalment is ceil(2.5) = 3, so a full wallet pays 3 thirty-three times and
  // then the last 1.
  const float v = std::min({std::ceil(FullPrice() / Instalments), RemainingAmount(), price->Count});
  if (v < 1.0f) return;
  SpawnResource(v);
}

void PaymentPad::SpawnResource(float value) {
  auto* wallet = ResourceManager::Instance(Services());
  const Resource* price = PriceResource();
  if (!wallet || !price) return;
  const float left = RemainingAmount() - value;
  wallet->SpendResource(price->ID, value);
  SetRemainingAmount(left);
  // Shown before Complete, which may change what FullPrice returns; the ring must be measured
  // against the price just paid.
  ShowFlight(left);
  if (left < 1.0f) Complete();
}

void PaymentPad::ShowFlight(float remainingAfter) {
  const engine::Services& services = Services();
  auto* pool = ObjectPool::Instance(services);
  auto* player = _player.Get();
  engine::SceneObject* unit = (pool && UnitTemplate && player) ? pool->GetPooledObject(*UnitTemplate, nullptr) : nullptr;
  // The ring moves at payment, the label only on landing. With P = 100 and 97 left the ring reads
  // 0.03; a price of zero shows it full.
  if (auto* ring = fillRing.Get()) {
    const float full = FullPrice();
    ring->FillAmount = full > 0.0f ? std::clamp(1.0f - remainingAfter / full, 0.0f, 1.0f) : 1.0f;
  }
  // With no unit to fly, the landing happens at once, so the label, tap and sound still follow the
  // payment.
  if (!unit) {
    Landed(nullptr);
    return;
  }
  unit->SetPosition(player->Position() + glm::vec3(0.0f, 0.3f, 0.0f));
  unit->LocalRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  auto& tweens = services.Tweens();
  auto& random = services.Random();
  const glm::vec3 turn(static_cast<float>(random.Range(-90, 89)), static_cast<float>(random.Range(-90, 89)),
                       static_cast<float>(random.Range(-90, 89)));
  tweens.Rotate(*unit, turn, FlightSeconds).SetUpdate(engine::TimeBase::Real);
  // Two plain pointers keep the call small enough to need no allocation: the unit's tween dies
  // with the unit, and the pad lands its flights itself when it goes (OnDestroy).
  tweens.Jump(*unit, Object().Position(), 1.0f, 1, FlightSeconds)
      .SetUpdate(engine::TimeBase::Real)
      .SetTag(engine::TweenKey::Of(this))
      .OnComplete([pad = this, unit] { pad->Landed(unit); });
}

void PaymentPad::Landed(engine::SceneObject* unit) {
  const engine::Services& s = Services();
  if (unit)
    if (auto* pool = ObjectPool::Instance(s)) pool->ReturnPooledObject(*unit);
  if (_destroying) return;
  // Reads the store, not the amount at take-off: a flight lasts 0.5 s, so later instalments may
  // already be counted.
  if (auto* label = costText.Get()) label->text = Utilities::ConvertToText(RemainingAmount(), false);
  HapticFeedback::RigidImpact(s.Haptics());
  if (auto* sound = Seam<SoundPlayer>(s)) sound->PlaySound(SoundEnum::Drop);
}

void PaymentPad::OnDestroy() {
  // Set before the kill, which lands the flights: their units still return to the pool, but Landed
  // then stops before the label, haptics and sound.
  _destroying = true;
  Services().Tweens().Kill(engine::TweenKey::Of(this), true);
}

void PaymentPad::DrawCost() {
  const float remaining = RemainingAmount();
  if (auto* label = costText.Get()) label->text = Utilities::ConvertToText(remaining, false);
  if (auto* icon = costIcon.Get())
    if (const Resource* price = PriceResource()) {
      icon->Sprite = price->IconSprite;
      icon->color = price->IconColor;
    }
  if (auto* ring = fillRing.Get()) {
    const float full = FullPrice();
    ring->FillAmount = full > 0.0f ? std::clamp(1.0f - remaining / full, 0.0f, 1.0f) : 1.0f;
  }
}

void PaymentPad::OnDisable() { _player = nullptr; }

void PaymentPad::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  _player = other.Object().SelfRef();
  fillTimer = 0.0f;
}

void PaymentPad::OnTriggerExit(engine::Collider& other) {
  // Only the tracked body's leave counts; once OnDisable has cleared _player, a late exit does
  // nothing.
  if (!other.CompareTag("Player") || _player != &other.Object()) return;
  _player = nullptr;
  OnPlayerLeft();
}

} // namespace game
