#pragma once
// A model built from content's simple shapes, as the base's buildings, the machines and the piles'
// units are until they have models of their own.
#include "engine/render/Mesh.h"
#include "game/content/BaseDef.h"

#include <memory>
#include <vector>

namespace game {

// The parts in one mesh, each of its shape and size (world units), at its offset, in its colour.
// The shape names are those the content loader accepts.
std::shared_ptr<const engine::Mesh> MeshFromParts(const std::vector<BuildingPartDef>& parts);

} // namespace game
