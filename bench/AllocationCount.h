#pragma once
// Counts the heap allocations the benchmark program makes (every operator new), so a benchmark can
// report allocations per iteration beside its time: all threads', or the calling thread's alone (the
// frame's, apart from worker threads such as the file writer's).
#include <cstdint>

namespace bench {

uint64_t AllocationCount();
uint64_t ThreadAllocationCount();

} // namespace bench
