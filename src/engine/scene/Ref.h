#pragma once
// A reference to a scene object or component that reads as null once its target is destroyed.
// Destruction marks the target at once; its memory goes at the end of the frame, so a pointer
// taken from Get() stays valid for the rest of the current step.
#include <memory>

namespace engine {

template <typename T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const std::shared_ptr<T>& target) : _target(target), _raw(target.get()) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : _target(other._target), _raw(other._raw) {}

  T* Get() const {
    if (_raw == nullptr || _target.expired() || _raw->IsDestroyed()) return nullptr;
    return _raw;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

private:
  template <typename U>
  friend class Ref;
  std::weak_ptr<T> _target;
  T* _raw = nullptr;
};

} // namespace engine
