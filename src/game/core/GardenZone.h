#pragma once
// What a garden shows the farmer walking in it: its volumes carry the tag "Garden" and this
// component sits on the volume's object or above it. A garden whose crop is regrowing answers a
// non-empty ResetDate; an empty one means the crop is ripe, and the farmer slows to cut it.
#include "engine/scene/Component.h"

#include <string>

namespace game {

class GardenZone : public engine::Component {
public:
  // The stamp the crop is ripe again at; empty while it is ripe.
  virtual const std::string& ResetDate() const = 0;
};

} // namespace game
