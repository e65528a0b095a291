#pragma once
// Delayed calls on the main loop, in game time (scaled) or real time. A call bound to an owner
// is dropped if the owner is destroyed first.
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;
enum class TimeBase { Game, Real };

class Scheduler {
public:
  using Id = uint64_t;

  Id After(double seconds, TimeBase base, std::function<void()> call, Ref<Component> owner = {});
  void Cancel(Id id);
  void CancelAll() { _calls.clear(); }
  // Runs the calls that are due at these clock readings.
  void Run(double gameTime, double realTime);
  size_t Pending() const { return _calls.size(); }

private:
  struct Call {
    Id id;
    TimeBase base;
    double due;
    std::function<void()> call;
    Ref<Component> owner;
    bool owned;
  };
  std::vector<Call> _calls;
  std::vector<Call> _due;
  Id _nextId = 1;
  double _gameTime = 0.0;
  double _realTime = 0.0;
};

} // namespace engine
