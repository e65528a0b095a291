#pragma once
// Counts the heap allocations the benchmark program makes (every operator new), so a benchmark can
// report allocations per iteration beside its time: all threads', or the calling thread's alone (the
// frame's, apart from worker threads such as the file writer's).
#include <cstdint>

namespace bench {

uint64_t AllocationCount();
uint64_t ThreadAllocationCount();

// The allocations f makes on this thread. Counted around the work itself, never around a whole
// benchmark loop: the benchmark library allocates as its loop starts and ends.
template <typename F>
uint64_t ThreadAllocationsOf(F&& f) {
  const uint64_t before = ThreadAllocationCount();
  f();
  return ThreadAllocationCount() - before;
}

} // namespace bench
