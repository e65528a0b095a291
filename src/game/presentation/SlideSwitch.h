#pragma once
#include "engine/scene/Component.h"

namespace game {

// A slide switch: the state OnOff shows.
class SlideSwitch : public engine::Component {
public:
  bool textIsOn = false;
};

} // namespace game
