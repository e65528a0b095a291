#pragma once
// The level bar at the top left of the base: the portrait, "Level N" and the experience share,
// on "Canvas/PlayerLevelBar".
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game {

class LevelBar : public engine::Component {
public:
  engine::Ref<engine::Text> PlayerLevelText;
  engine::Ref<engine::Text> PlayerXPText;
  engine::Ref<engine::Image> PlayerLevelBar;

  // The fill is clamped: a negative or overfull share shows empty or full.
  void Show(std::string_view levelText, std::string_view xpText, float fill);
};

LevelBar& BuildLevelBar(engine::SceneObject& canvas);

} // namespace game
