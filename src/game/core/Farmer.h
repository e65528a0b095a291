#pragma once
// The farmer on foot as the base sees it (progression/PlayerController is it): the piles, pads
// and trees read how fast it walks, the pages and panels switch its walking, and the game manager
// places it. Found on the object whose collider carries the tag "Player".
#include "engine/scene/Component.h"

namespace game {

class Farmer : public engine::Component {
public:
  // Walking allowed; the base's pages and panels switch it.
  bool _canMove = false;
  // The measured walking speed, world units per second, taken once per physics step.
  float _currentVelocity = 0.0f;
};

} // namespace game
