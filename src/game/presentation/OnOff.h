#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/presentation/SlideSwitch.h"

namespace game {

// Shows textON while its switch is on, textOFF otherwise.
class OnOff : public engine::Component {
public:
  engine::Ref<engine::SceneObject> textOFF;
  engine::Ref<engine::SceneObject> textON;
  engine::Ref<SlideSwitch> switchSlide;
  void Start() override;
  void Update() override;
};

} // namespace game
