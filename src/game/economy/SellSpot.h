#pragma once
// The sell spot's interaction volume: the farmer (the body tagged "Player") stepping in opens the
// sell panel, stepping out hides it.
#include "engine/scene/Component.h"

namespace game {

class SellSpot : public engine::Component {
public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
