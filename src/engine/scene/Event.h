#pragma once
// Change notifications with listener tokens. A Subscription unsubscribes when it is destroyed;
// an event may die before its subscriptions. Listeners added during a dispatch are first called
// by the next one; listeners removed during a dispatch are not called again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
  virtual ~EventStateBase() = default;
  virtual void Remove(uint64_t id) = 0;
};
} // namespace detail

class Subscription {
public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : _state(std::move(state)), _id(id) {}
  Subscription(Subscription&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _state = std::move(other._state);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto state = _state.lock(); state && _id != 0) state->Remove(_id);
    _state.reset();
    _id = 0;
  }
  // Keeps the listener for the event's whole life (an object listening to its own parts).
  void Release() {
    _state.reset();
    _id = 0;
  }

private:
  std::weak_ptr<detail::EventStateBase> _state;
  uint64_t _id = 0;
};

template <typename... Args>
class Event {
public:
  using Listener = std::function<void(Args...)>;

  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const uint64_t id = _state->nextId++;
    _state->slots.push_back({id, std::move(listener)});
    return Subscription(_state, id);
  }

  void Invoke(Args... args) {
    // Keep the state alive even if a listener destroys the event's owner.
    auto state = _state;
    const size_t count = state->slots.size();
    ++state->depth;
    for (size_t i = 0; i < count; ++i) {
      if (state->slots[i].listener) state->slots[i].listener(args...);
    }
    if (--state->depth == 0 && state->removedDuringDispatch) state->Compact();
  }

  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& slot : _state->slots) n += slot.listener ? 1 : 0;
    return n;
  }

  void Clear() {
    for (auto& slot : _state->slots) slot.listener = nullptr;
    if (_state->depth == 0) _state->Compact();
    else _state->removedDuringDispatch = true;
  }

private:
  struct Slot {
    uint64_t id;
    Listener listener;
  };
  struct State : detail::EventStateBase {
    std::vector<Slot> slots;
    uint64_t nextId = 1;
    int depth = 0;
    bool removedDuringDispatch = false;

    void Remove(uint64_t id) override {
      for (auto& slot : slots) {
        if (slot.id == id) slot.listener = nullptr;
      }
      if (depth == 0) Compact();
      else removedDuringDispatch = true;
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.listener; });
      removedDuringDispatch = false;
    }
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace engine
