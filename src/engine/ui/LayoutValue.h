#pragma once
// A widget setting the layout reads. It reads as its value; a write that changes the value tells
// its owner (a RectTransform, or a component beside one), whose widget the next layout redoes with
// everything below it. Writes of the same value cost nothing, so the layout may write its own
// results back (groups placing their children) without marking anything.
#include <glm/glm.hpp>

namespace engine {

template <typename T, typename Owner> class LayoutValue {
public:
  LayoutValue(Owner* owner, T value) : _owner(owner), _value(value) {}
  // A copy is a value to read; it still marks the owner it came from.
  LayoutValue(const LayoutValue&) = default;
  LayoutValue& operator=(const LayoutValue& other) { return *this = other._value; }
  LayoutValue& operator=(const T& value) {
    if (!(_value == value)) {
      _value = value;
      _owner->MarkLayoutChanged();
    }
    return *this;
  }
  template <typename U> LayoutValue& operator+=(const U& delta) { return *this = T(_value + delta); }
  template <typename U> LayoutValue& operator-=(const U& delta) { return *this = T(_value - delta); }

  operator const T&() const { return _value; }
  const T& Get() const { return _value; }
  // One axis of a vector value (0: x, 1: y).
  void SetAxis(int axis, float value) {
    T changed = _value;
    changed[axis] = value;
    *this = changed;
  }

  friend bool operator==(const LayoutValue& a, const T& b) { return a._value == b; }

private:
  Owner* _owner;
  T _value;
};

} // namespace engine
