#pragma once
// The global input switch (services/EventManager implements it): while off no touch reaches a
// widget and nothing steers. The next scene load turns it on again.
namespace game {

class InputSwitch {
public:
  virtual void EnableEventSystem(bool enable) = 0;
  virtual bool IsEventSystemEnabled() const = 0;

protected:
  ~InputSwitch() = default;
};

} // namespace game
