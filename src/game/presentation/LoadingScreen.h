#pragma once
// The loading screen over everything while the game moves between the base and a field
// ("Canvas/LoadingScreen", its caption "Caption").
#include "engine/scene/Component.h"

namespace game {

class LoadingScreen : public engine::Component {
public:
  static constexpr float FadeTime = 0.25f; // real seconds the screen fades in

  // True shows the screen and fades its image and caption in from alpha 0 to 1 over FadeTime;
  // false hides it at once.
  void Show(bool show);
};

LoadingScreen& BuildLoadingScreen(engine::SceneObject& canvas);

} // namespace game
