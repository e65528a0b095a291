#pragma once
// Fades, locks or lets the finger through a whole subtree at once (panels that fade in and out).
#include "engine/scene/Component.h"
#include "engine/ui/LayoutValue.h"

namespace engine {

class CanvasGroup : public Component {
public:
  // Multiplies the alpha of every graphic below.
  LayoutValue<float, CanvasGroup> Alpha{this, 1.0f};
  // False: no Selectable below is interactable.
  bool Interactable = true;
  // False: hit tests pass through every graphic below.
  LayoutValue<bool, CanvasGroup> BlocksRaycasts{this, true};

  // The layout carries both settings down the subtree.
  void MarkLayoutChanged();
  void OnEnable() override;
  void OnDisable() override;
};

} // namespace engine
