/*
 * Resumes suspended coroutines from the main loop once their waits are over. An entry pairs the
 * root task, which owns the work, with the leaf handle to resume next and the condition it waits
 * for. While a step runs, g_resuming and _current point at its runner and entry, and
 * SuspendCurrent uses them to record the next leaf and wait. Start runs the first step at once,
 * and Run then goes through the list once per call.
 */
#include "engine/time/CoroutineRunner.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/time/FrameTime.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// Null outside a step, when the current times read as 0. It is one plain global, so all runners
// must be driven from the same thread.
CoroutineRunner* g_resuming = nullptr;
}

namespace detail {
double CurrentGameTime() { return g_resuming ? g_resuming->GameTime() : 0.0; }
double CurrentRealTime() { return g_resuming ? g_resuming->RealTime() : 0.0; }
} // namespace detail

// Stores the handle that Resume will continue, which lets a nested wait pick up at its own
// suspension point and not at the root.
void detail::SuspendCurrent(std::coroutine_handle<> leaf, WaitCondition condition) {
  assert(g_resuming && g_resuming->_current && "a Task awaited outside the CoroutineRunner");
  g_resuming->_current->leaf = leaf;
  g_resuming->_current->wait = std::move(condition);
}

CoroutineRunner::CoroutineRunner() { _entries.reserve(64); }
CoroutineRunner::~CoroutineRunner() { StopAll(); }

// Returns 0 when nothing is left to track: an invalid task, or one that finished or failed in its
// first step. Real ids start at 1.
CoroutineRunner::Id CoroutineRunner::Start(Task task, Ref<Component> owner) {
  if (!task.Valid()) return 0;
  // Remembered apart from the reference, so that Run can tell an owner that has gone from a task
  // that never had one.
  const bool owned = owner.Get() != nullptr;
  const Id id = _nextId++;
  auto leaf = std::coroutine_handle<>(task.GetHandle());
  // Resume before pushing: the first step may start other tasks and grow the list.
  Entry entry{id, std::move(task), leaf, {}, std::move(owner), owned};
  Resume(entry);
  if (entry.root.Done()) return 0;
  _entries.push_back(std::move(entry));
  return id;
}

// The outer runner and entry are saved and put back because a step may call Start, which resumes
// another task inside this one.
void CoroutineRunner::Resume(Entry& entry) {
  CoroutineRunner* outer = g_resuming;
  Entry* outerEntry = _current;
  g_resuming = this;
  _current = &entry;
  // Set before resuming, since SuspendCurrent overwrites it during the step. A step that records
  // no wait is due on the next Run.
  entry.wait = {WaitCondition::Kind::NextFrame, 0.0, {}};
  entry.leaf.resume();
  _current = outerEntry;
  g_resuming = outer;
  if (entry.root.Done()) {
    if (auto failure = entry.root.Failure()) {
      try {
        // Rethrowing is how the stored exception's type, and with it the message, is recovered for
        // the log.
        std::rethrow_exception(failure);
      } catch (const std::exception& e) {
        LogError("sequence failed: {}", e.what());
      } catch (...) {
        LogError("sequence failed");
      }
    }
  }
}

// The entry keeps its slot with an empty Task, so the indices of a Run in progress stay good; the
// sweep at the end of Run removes it.
void CoroutineRunner::Stop(Id id) {
  for (auto& e : _entries)
    if (e.id == id) e.root = Task();
}

void CoroutineRunner::StopAll() {
  // Destroying frames may run destructors that stop others; take the list first.
  auto entries = std::move(_entries);
  _entries.clear();
  entries.clear();
}

bool CoroutineRunner::IsRunning(Id id) const {
  return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id && !e.root.Done(); });
}

bool CoroutineRunner::IsDue(const Entry& e) const {
  switch (e.wait.kind) {
    case WaitCondition::Kind::NextFrame: return true;
    // The epsilon lets a wait end on its frame even when rounding leaves the clock a hair short.
    case WaitCondition::Kind::GameTime: return _gameTime + TimeEpsilon >= e.wait.until;
    case WaitCondition::Kind::RealTime: return _realTime + TimeEpsilon >= e.wait.until;
    case WaitCondition::Kind::Predicate: return e.wait.predicate();
  }
  return true;
}

void CoroutineRunner::Run(double gameTime, double realTime) {
  _gameTime = gameTime;
  _realTime = realTime;
  ++_frame;
  // Index loop: a resumed task may start new ones (appended, first resumed already).
  const size_t count = _entries.size();
  // Tasks started during this pass sit beyond `count` and are first checked on the next Run.
  for (size_t i = 0; i < count; ++i) {
    if (_entries[i].root.Done()) continue;
    // Tested before IsDue, so a predicate that may use the destroyed owner is not called.
    if (_entries[i].owned && !_entries[i].owner) {
      _entries[i].root = Task();
      continue;
    }
    if (!IsDue(_entries[i])) continue;
    // Resume a copy of the bookkeeping by index: the vector may reallocate during the step.
    Entry entry = std::move(_entries[i]);
    Resume(entry);
    _entries[i] = std::move(entry);
  }
  std::erase_if(_entries, [](const Entry& e) { return e.root.Done(); });
}

} // namespace engine
