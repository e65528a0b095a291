#pragma once
// State that would otherwise be class-wide, kept once per engine instead: one T per engine, made
// (value-initialised) on the first ask and the same object from then on. A restart or a second
// engine in one process starts with fresh ones. Main thread only.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class EngineLocals {
public:
  template <typename T>
  T& Get() {
    auto it = _slots.find(typeid(T));
    if (it == _slots.end()) it = _slots.emplace(typeid(T), std::make_unique<Holder<T>>()).first;
    return static_cast<Holder<T>&>(*it->second).Value;
  }

private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename T>
  struct Holder final : Slot {
    T Value{};
  };
  std::unordered_map<std::type_index, std::unique_ptr<Slot>> _slots;
};

} // namespace engine
