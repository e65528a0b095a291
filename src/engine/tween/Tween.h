#pragma once
// A handle to one running tween, with its fluent set-up:
//   tweens.Scale(panel, 1.0f, 0.125).SetEase(Ease::OutBack).SetUpdate(TimeBase::Real).OnComplete(...);
// Set-up belongs right after creation: delay, relative and the start value take effect when the
// tween starts, at the first tween update after the frame it was made in. A handle outlives its
// tween harmlessly (every call on a finished tween does nothing) but never its manager.
#include "engine/time/Scheduler.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenKey.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenManager;

enum class LoopType {
  Restart,     // each loop runs from start to end again
  Yoyo,        // odd loops run back from end to start
  Incremental, // each loop carries on from where the last ended, by the same change
};

class Tween {
public:
  Tween() = default;

  // 0 for a null handle; never reused by another tween of the same manager.
  uint64_t Id() const { return _id; }
  // Running or waiting out its delay: not yet completed or killed.
  bool IsActive() const;

  Tween& SetEase(Ease ease);
  // Seconds, in the tween's time base, before it starts; applies once, not per loop.
  Tween& SetDelay(double seconds);
  // count -1 loops without end; 0 and 1 run once. Two yoyo loops go there and back.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // The end value is added to the value found when the tween starts (rotations: applied after it).
  Tween& SetRelative(bool relative = true);
  // Complete, kill and is-tweening by key match a tween's id or its tag.
  Tween& SetId(const TweenKey& id);
  Tween& SetTag(const TweenKey& tag);
  // Game time (the default) follows the time scale; real time is unaffected by it.
  Tween& SetUpdate(TimeBase base);
  // Each callback fires at most once per tween, OnUpdate once per update it moves in.
  // Order at the end: OnUpdate, OnComplete, OnKill. A killed tween fires only OnKill; a tween
  // whose target is destroyed fires nothing.
  Tween& OnComplete(std::function<void()> call);
  Tween& OnUpdate(std::function<void()> call);
  Tween& OnKill(std::function<void()> call);

  // Jumps to the end (end of the last loop) and fires the end callbacks.
  void Complete();
  void Kill(bool complete = false);

  bool operator==(const Tween& other) const { return _id == other._id && _manager == other._manager; }

private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint64_t id) : _manager(manager), _id(id) {}
  template <typename F> Tween& Edit(F&& edit);

  TweenManager* _manager = nullptr;
  uint64_t _id = 0;
};

} // namespace engine
