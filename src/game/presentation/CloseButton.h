#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Hides its panel and itself.
class CloseButton : public engine::Component {
public:
  engine::Ref<engine::SceneObject> Panel;
  void Close();
};

} // namespace game
