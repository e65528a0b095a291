/*
 * Replaces plain global new and delete with malloc and free; each such new raises a process-wide
 * and a per-thread counter before allocating, so failed requests count too.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
thread_local uint64_t threadAllocations = 0;

void Count() {
  // Relaxed is enough, as the total orders no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++threadAllocations;
}
} // namespace

uint64_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t bench::ThreadAllocationCount() { return threadAllocations; }

void* operator new(std::size_t size) {
  Count();
  // malloc(0) may return null, which would throw here as if memory had run out.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Counted once, in the operator it forwards to.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Must stay paired with the malloc above.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
