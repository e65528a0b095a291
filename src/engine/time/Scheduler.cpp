/*
 * Holds delayed calls with absolute due times on two clocks and fires them from Run. After counts
 * a wait from the clock readings the last Run stored. Run moves due calls from _calls to _due and
 * invokes them by due time, so a call scheduled from a callback waits for a later Run.
 */
#include "engine/time/Scheduler.h"

#include "engine/scene/Component.h"
#include "engine/time/FrameTime.h"

#include <algorithm>
#include <iterator>

namespace engine {

Scheduler::Id Scheduler::After(double seconds, TimeBase base, std::function<void()> call, Ref<Component> owner) {
  // Kept apart from the reference, so Run can tell a call made without an owner, which still
  // fires, from one whose owner has gone.
  const bool owned = owner.Get() != nullptr;
  const double now = base == TimeBase::Game ? _gameTime : _realTime;
  const Id id = _nextId++;
  _calls.push_back({id, base, now + std::max(0.0, seconds), std::move(call), std::move(owner), owned});
  return id;
}

void Scheduler::Cancel(Id id) {
  std::erase_if(_calls, [id](const Call& c) { return c.id == id; });
  // Emptied in place, since erasing would disturb Run's loop over _due.
  for (auto& c : _due)
    if (c.id == id) c.call = nullptr;
}

void Scheduler::Run(double gameTime, double realTime) {
  _gameTime = gameTime;
  _realTime = realTime;
  // Move the due calls out first: a call may schedule or cancel others.
  _due.clear();
  auto isDue = [&](const Call& c) { return c.due <= (c.base == TimeBase::Game ? gameTime : realTime) + TimeEpsilon; };
  if (std::none_of(_calls.begin(), _calls.end(), isDue)) return;
  auto firstDue = std::stable_partition(_calls.begin(), _calls.end(), [&](const Call& c) { return !isDue(c); });
  if (firstDue == _calls.end()) return;
  std::move(firstDue, _calls.end(), std::back_inserter(_due));
  _calls.erase(firstDue, _calls.end());
  std::stable_sort(_due.begin(), _due.end(), [](const Call& a, const Call& b) { return a.due < b.due; });
  for (auto& c : _due) {
    if (!c.call || (c.owned && !c.owner)) continue;
    c.call();
  }
  _due.clear();
}

} // namespace engine
