#pragma once
// One cutter size: the mesh's shape weight for it and the outline nodes under the cutter, whose
// world positions, in order, are the polygon the field cuts inside.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace game {

struct CutterLevel {
  float bShapeValue = 0.0f; // 0 to 100
  std::vector<engine::Ref<engine::SceneObject>> cutters;

  // Writes the nodes' world positions into out, which holds one slot per node; a node that is
  // gone keeps its slot's last value.
  void CopyWorldPositions(std::span<glm::vec3> out) const;
};

} // namespace game
