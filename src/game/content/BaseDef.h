#pragma once
// The base's look from content/base.json: the ground and the buildings placed on it, each built
// from simple shapes until it has a model of its own.
#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {

struct BuildingPartDef {
  std::string Shape = "box"; // box, cylinder, sphere, capsule, plane, cone
  glm::vec3 Size{1.0f};      // world units along x, y, z
  glm::vec3 Offset{0.0f};    // from the building's position
  glm::vec4 Color{1.0f};
};

struct BuildingDef {
  std::string ID;
  glm::vec3 Position{0.0f};
  float RotationY = 0.0f; // degrees
  std::vector<BuildingPartDef> Parts;
};

struct BaseDef {
  glm::vec2 GroundSize{60.0f, 60.0f};
  glm::vec4 GroundColor{0.4f, 0.7f, 0.3f, 1.0f};
  std::vector<BuildingDef> Buildings;
};

} // namespace game
