#pragma once
// Runs a loop body over the indices 0 … count − 1 on the worker threads and returns once every
// index has run, each exactly once. The loop is cut into ranges of consecutive indices as idle
// threads ask for work, never below `batch` indices a range (the whole loop when count ≤ batch);
// one range runs in index order on one thread. The body of one index must touch only what that
// index owns. Called from the main thread (or from inside another ParallelFor); the body must not
// throw.
#include <cassert>
#include <cstddef>
#include <type_traits>

namespace engine {

// A borrowed callable over the half-open range [begin, end): no copy, no allocation.
struct IndexRangeFn {
  void* Context = nullptr;
  void (*Call)(void* context, size_t begin, size_t end) = nullptr;
};

// The worker side, kept out of the header so no caller sees the thread library.
void ParallelForRanges(size_t count, size_t batch, IndexRangeFn body);

template <typename F>
requires std::is_invocable_v<F&, size_t>
void ParallelFor(size_t count, size_t batch, F&& body) {
  assert(batch > 0 && "a batch holds at least one index");
  if (count == 0) return;
  auto range = [](void* context, size_t begin, size_t end) {
    F& fn = *static_cast<std::remove_reference_t<F>*>(context);
    for (size_t i = begin; i < end; ++i) fn(i);
  };
  ParallelForRanges(count, batch, IndexRangeFn{const_cast<void*>(static_cast<const void*>(&body)), range});
}

} // namespace engine
