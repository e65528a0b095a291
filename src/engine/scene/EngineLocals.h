#pragma once
// State that would otherwise be class-wide, kept once per engine instead: one T per engine, made
// (value-initialised) on the first ask and the same object from then on. A restart or a second
// engine in one process starts with fresh ones. Main thread only. Looked up by a dense index per
// type, so an ask in the frame costs an array access, not a hash.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class EngineLocals {
public:
  template <typename T>
  T& Get() {
    const size_t index = IndexOf<T>();
    if (index >= _slots.size()) _slots.resize(index + 1);
    std::unique_ptr<Slot>& slot = _slots[index];
    if (!slot) slot = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*slot).Value;
  }

private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename T>
  struct Holder final : Slot {
    T Value{};
  };
  // Numbers the types in the order first asked for, once per process.
  static size_t NextIndex();
  template <typename T>
  static size_t IndexOf() {
    static const size_t index = NextIndex();
    return index;
  }

  std::vector<std::unique_ptr<Slot>> _slots;
};

} // namespace engine
