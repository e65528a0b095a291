#pragma once
// The models of gardens and fruit trees, made of the renderer's primitives. Each is built once
// and shared by every object that draws it.
#include "engine/render/Mesh.h"
#include "game/content/ProductionDefs.h"

#include <glm/glm.hpp>

#include <memory>

namespace game {

struct ProductionModels {
  // The soil bed under a garden of that many rows and columns at that spacing.
  static std::shared_ptr<const engine::Mesh> Bed(glm::vec2 extent);
  // One ripe plant of the garden's kind, standing on y = 0; it is scaled by its growth.
  static std::shared_ptr<const engine::Mesh> Plant(GardenLook look);
  // What stays of a plant once it is cut.
  static std::shared_ptr<const engine::Mesh> Stubble(GardenLook look);
  // A tree's trunk and crown, without its fruit.
  static std::shared_ptr<const engine::Mesh> Tree();
  // One fruit, drawn in white: its renderer's colour tints it.
  static std::shared_ptr<const engine::Mesh> Fruit();
  // One unit of produce flying to the farmer, in the resource's colour; a new mesh each call, so
  // its owner makes it once and keeps it.
  static std::shared_ptr<const engine::Mesh> Produce(glm::vec4 color);
};

} // namespace game
