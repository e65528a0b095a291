#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/presentation/ItemDescription.h"

namespace game {

// A button that opens the description window for the item named after its object.
class ItemDescriptionShow : public engine::Component {
public:
  engine::Ref<ItemDescription> itemDescription;
  void PressButton();
};

} // namespace game
