#pragma once
// One wagon body: its type and its crop heap, a mesh whose height follows the load and whose
// material takes the farm's crop colour. The body is this component's object.
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace game {

struct WagonDef;

class WagonModel : public engine::Component {
public:
  const WagonDef* WagonSO = nullptr;
  engine::Ref<engine::SceneObject> Parent;
  // Null for a body without a heap.
  engine::Ref<engine::MeshRenderer> CropMesh;

  // Shows or hides the body.
  void Show(bool shown) const;
};

} // namespace game
