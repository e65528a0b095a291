#pragma once
// Fades, locks or lets the finger through a whole subtree at once (panels that fade in and out).
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
  // Multiplies the alpha of every graphic below.
  float Alpha = 1.0f;
  // False: no Selectable below is interactable.
  bool Interactable = true;
  // False: hit tests pass through every graphic below.
  bool BlocksRaycasts = true;
};

} // namespace engine
