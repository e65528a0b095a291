#pragma once
// Counts the heap allocations the benchmark program makes (every operator new), so a benchmark can
// report allocations per iteration beside its time.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

} // namespace bench
