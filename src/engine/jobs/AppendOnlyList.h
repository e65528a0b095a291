#pragma once
// A list that takes appends from many threads at once (the bodies of a ParallelFor) and is read
// after they are all done. Nothing is lost when more arrives than was reserved: the list grows by
// segments of doubling size that stay put, so a concurrent append never moves an element, and
// Clear keeps them for the next round. Past the largest round so far, appends allocate nothing.
//
// Appends from parallel bodies land in no set order: sort what was gathered if the order matters.
//
// Contract: Append may race with Append only. Size, operator[], Clear and Reserve run while no
// append is in flight (after the ParallelFor that appends has returned).
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

template <typename T> class AppendOnlyList {
public:
  // The first segment holds at least `capacity` elements, rounded up to a power of two.
  explicit AppendOnlyList(size_t capacity = 64) : _base(std::bit_ceil(capacity < 1 ? size_t{1} : capacity)) {
    _segments[0] = new T[_base]();
  }
  ~AppendOnlyList() {
    for (auto& segment : _segments) delete[] segment.load(std::memory_order_relaxed);
  }
  AppendOnlyList(const AppendOnlyList&) = delete;
  AppendOnlyList& operator=(const AppendOnlyList&) = delete;

  void Append(const T& value) {
    const size_t index = _count.fetch_add(1, std::memory_order_relaxed);
    Slot(index) = value;
  }

  size_t Size() const { return _count.load(std::memory_order_relaxed); }
  bool Empty() const { return Size() == 0; }
  const T& operator[](size_t index) const {
    assert(index < Size() && "index past the end of the list");
    const auto [segment, offset] = Locate(index);
    return _segments[segment].load(std::memory_order_relaxed)[offset];
  }
  // Elements that fit without growing.
  size_t Capacity() const {
    size_t capacity = 0;
    for (size_t s = 0; s < SegmentCount && _segments[s].load(std::memory_order_relaxed) != nullptr; ++s)
      capacity += SegmentSize(s);
    return capacity;
  }

  // Forgets the elements, keeps the memory.
  void Clear() { _count.store(0, std::memory_order_relaxed); }
  // Grows ahead of time, so the appends of the next round allocate nothing.
  void Reserve(size_t capacity) {
    if (capacity == 0) return;
    const size_t last = Locate(capacity - 1).first;
    for (size_t s = 0; s <= last; ++s) SegmentFor(s);
  }

  template <typename F> void ForEach(F&& visit) const {
    const size_t size = Size();
    for (size_t i = 0; i < size; ++i) visit((*this)[i]);
  }

private:
  // Segment 0 holds [0, base); segment s ≥ 1 holds [base·2^(s−1), base·2^s).
  static constexpr size_t SegmentCount = 48;

  size_t SegmentSize(size_t segment) const { return segment == 0 ? _base : _base << (segment - 1); }
  std::pair<size_t, size_t> Locate(size_t index) const {
    if (index < _base) return {0, index};
    const size_t segment = static_cast<size_t>(std::bit_width(index / _base));
    assert(segment < SegmentCount && "append-only list out of segments");
    return {segment, index - (_base << (segment - 1))};
  }
  T* SegmentFor(size_t segment) {
    T* memory = _segments[segment].load(std::memory_order_acquire);
    if (memory != nullptr) return memory;
    // Two threads may both find the segment missing: one installs its block, the other drops its own.
    T* fresh = new T[SegmentSize(segment)]();
    if (_segments[segment].compare_exchange_strong(memory, fresh, std::memory_order_acq_rel)) return fresh;
    delete[] fresh;
    return memory;
  }
  T& Slot(size_t index) {
    const auto [segment, offset] = Locate(index);
    return SegmentFor(segment)[offset];
  }

  const size_t _base;
  std::atomic<size_t> _count{0};
  std::array<std::atomic<T*>, SegmentCount> _segments{};
};

} // namespace engine
