#pragma once
// Runs started Tasks on the main loop: each frame, after the updates, wakes the sequences
// whose wait is over. A sequence started with an owner ends when the owner is destroyed.
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class CoroutineRunner {
public:
  using Id = uint64_t;

  CoroutineRunner();
  ~CoroutineRunner();

  // Runs the task at once up to its first wait. A task that fails is logged and dropped.
  Id Start(Task task, Ref<Component> owner = {});
  void Stop(Id id);
  void StopAll();
  bool IsRunning(Id id) const;
  size_t Count() const { return _entries.size(); }

  void Run(double gameTime, double realTime);

  double GameTime() const { return _gameTime; }
  double RealTime() const { return _realTime; }

private:
  friend void detail::SuspendCurrent(std::coroutine_handle<>, WaitCondition);
  struct Entry {
    Id id;
    Task root;
    std::coroutine_handle<> leaf;
    WaitCondition wait;
    Ref<Component> owner;
    bool owned;
  };
  void Resume(Entry& entry);
  bool IsDue(const Entry& entry) const;

  std::vector<Entry> _entries;
  Entry* _current = nullptr;
  Id _nextId = 1;
  uint64_t _frame = 0;
  double _gameTime = 0.0;
  double _realTime = 0.0;
};

} // namespace engine
