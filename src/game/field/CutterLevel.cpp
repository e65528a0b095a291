/*
 * Fills a caller-owned buffer by index, without compacting, so a missing node does not shift the
 * outline's later points.
 */
#include "game/field/CutterLevel.h"

#include <cassert>

namespace game {

void CutterLevel::CopyWorldPositions(std::span<glm::vec3> out) const {
  assert(out.size() == cutters.size() && "one slot per outline node");
  for (size_t i = 0; i < cutters.size(); ++i)
    if (const engine::SceneObject* node = cutters[i].Get()) out[i] = node->Position();
}

} // namespace game
