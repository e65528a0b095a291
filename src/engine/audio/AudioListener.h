#pragma once
// The ears of the scene. Sources are heard through the listener that is enabled and active; the
// one enabled last wins when there are several. With none, every sound is silent (voices play on
// and come back when a listener does).
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
  void OnEnable() override;
  void OnDisable() override;
};

} // namespace engine
