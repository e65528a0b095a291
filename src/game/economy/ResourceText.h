#pragma once
// A label bound to one resource: the amount held, or this field trip's tally.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

struct Resource;

class ResourceText : public engine::Component {
public:
  Resource* resource = nullptr;
  engine::Ref<engine::Text> text;
  bool isInGame = false;

  void Start() override;
  void Redraw();
};

} // namespace game
