#pragma once
// A completion bound to a component, for calls that may come later than the component lives
// (a rewarded video, a pop-up's button): it runs call(owner) only while the owner still lives.
#include "engine/scene/Component.h"

#include <functional>
#include <utility>

namespace game {

template <typename C, typename F>
std::function<void()> WhileAlive(C& owner, F call) {
  return [ref = engine::RefOf(&owner), call = std::move(call)] {
    if (C* alive = ref.Get()) call(*alive);
  };
}

} // namespace game
