/*
 * Fluent set-up and ending calls for one tween, forwarded to the manager that holds its state. A
 * handle carries just a manager pointer and an id; the setters go through Edit, which looks the id
 * up afresh and applies a small lambda to the live slot. Ids and tags go on to AssignKey, because
 * the manager's lookup chains must change with them.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

bool Tween::IsActive() const { return _manager && _manager->IsTweening(*this); }

// Set-up on a finished tween does nothing: its handle may well outlive it.
template <typename F> Tween& Tween::Edit(F&& edit) {
  if (_manager == nullptr) return *this;
  if (auto* slot = _manager->Find(_id); slot && slot->Live) edit(*slot);
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  return Edit([&](auto& s) { s.Curve = ease; });
}

Tween& Tween::SetDelay(double seconds) {
  return Edit([&](auto& s) { s.Delay = std::max(0.0, seconds); });
}

Tween& Tween::SetLoops(int count, LoopType type) {
  return Edit([&](auto& s) {
    // Any negative count becomes -1 and 0 becomes 1, so the manager can read Loops > 0 as finite.
    s.Loops = count < 0 ? -1 : std::max(1, count);
    s.Loop = type;
  });
}

Tween& Tween::SetRelative(bool relative) {
  return Edit([&](auto& s) { s.Relative = relative; });
}

Tween& Tween::SetId(const TweenKey& id) {
  return Edit([&](auto&) { _manager->AssignKey(_id, TweenManager::ById, id); });
}

Tween& Tween::SetTag(const TweenKey& tag) {
  return Edit([&](auto&) { _manager->AssignKey(_id, TweenManager::ByTag, tag); });
}

Tween& Tween::SetUpdate(TimeBase base) {
  return Edit([&](auto& s) {
    // The tween's age carries over to the other clock, so it still counts from the frame it was made in.
    const double age = _manager->Now(s.Base) - s.CreatedAt;
    // Changed after the age is read from the old clock. A tween made and edited at game time 10,
    // with real time at 50, has age 0 and gets CreatedAt 50.
    s.Base = base;
    s.CreatedAt = _manager->Now(base) - age;
  });
}

Tween& Tween::OnComplete(std::function<void()> call) {
  return Edit([&](auto& s) { s.OnComplete = std::move(call); });
}

Tween& Tween::OnUpdate(std::function<void()> call) {
  return Edit([&](auto& s) { s.OnUpdate = std::move(call); });
}

Tween& Tween::OnKill(std::function<void()> call) {
  return Edit([&](auto& s) { s.OnKill = std::move(call); });
}

void Tween::Complete() {
  if (_manager) _manager->Complete(*this);
}

void Tween::Kill(bool complete) {
  if (_manager) _manager->Kill(*this, complete);
}

} // namespace engine
