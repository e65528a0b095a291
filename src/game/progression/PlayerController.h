#pragma once
// The farmer on foot. Walking comes with the base; the play flow only places it.
#include "engine/scene/Component.h"

namespace game {

class PlayerController : public engine::Component {
public:
  bool _canMove = true;
};

} // namespace game
