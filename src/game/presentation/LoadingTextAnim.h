#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Task.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// "LOADING" with zero to three full stops, one more every animationInterval (game time).
class LoadingTextAnim : public engine::Component {
public:
  engine::Ref<engine::Text> loadingText;
  std::string baseText = "LOADING";
  float animationInterval = 0.2f;
  void Start() override;

private:
  engine::Task Animate();
};

} // namespace game
