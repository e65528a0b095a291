/*
 * Composes low-poly meshes from tinted boxes, spheres, cylinders and cones, with y = 0 as the
 * ground for beds, plants and trees. The local functions return part lists, and Make turns a list
 * into an immutable shared mesh. Plants, stubble, tree and fruit sit in function-local statics,
 * built on the first call and kept until the program ends, while Bed and Produce depend on their
 * argument and build anew. Several sizes here are matched by positions in ProductionBuilder.cpp,
 * so the two change together.
 */
#include "game/production/ProductionModels.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace game {

namespace {

using engine::Mesh;
using engine::MeshPart;

const glm::vec4 Leaf{0.27f, 0.6f, 0.25f, 1.0f};
const glm::vec4 DarkLeaf{0.2f, 0.45f, 0.2f, 1.0f};
const glm::vec4 Wood{0.48f, 0.3f, 0.17f, 1.0f};
const glm::vec4 Soil{0.42f, 0.29f, 0.18f, 1.0f};

std::shared_ptr<const Mesh> Make(std::vector<MeshPart> parts) { return std::make_shared<const Mesh>(std::move(parts)); }

std::vector<MeshPart> GrapeVine() {
  const glm::vec4 grape{0.42f, 0.25f, 0.63f, 1.0f};
  std::vector<MeshPart> parts{
      MeshPart::Cylinder(0.05f, 1.4f).At({-0.5f, 0.7f, 0.0f}).Tinted(Wood),
      MeshPart::Cylinder(0.05f, 1.4f).At({0.5f, 0.7f, 0.0f}).Tinted(Wood),
      MeshPart::Box({1.1f, 0.06f, 0.06f}).At({0.0f, 1.38f, 0.0f}).Tinted(Wood),
      MeshPart::Box({1.0f, 0.5f, 0.35f}).At({0.0f, 1.15f, 0.0f}).Tinted(Leaf),
  };
  // Three bunches, each a sphere with a cone below it; the half turn about x points the cone's tip
  // down. The leaf box is 0.35 deep, so its front face is at z = 0.175, and centres at 0.18 keep
  // the grapes showing in front of it.
  for (float x : {-0.3f, 0.05f, 0.35f}) {
    parts.push_back(MeshPart::Sphere(0.12f).At({x, 0.85f, 0.18f}).Tinted(grape));
    parts.push_back(MeshPart::Cone(0.1f, 0.25f)
                        .At({x, 0.7f, 0.18f})
                        .Turned(glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0)))
                        .Tinted(grape));
  }
  return parts;
}

std::vector<MeshPart> PepperBush() {
  const glm::vec4 pepper{0.85f, 0.15f, 0.12f, 1.0f};
  const glm::quat down = glm::angleAxis(glm::pi<float>(), glm::vec3(1, 0, 0));
  return {
      MeshPart::Cylinder(0.04f, 0.5f).At({0.0f, 0.25f, 0.0f}).Tinted(DarkLeaf),
      MeshPart::Sphere(0.26f).At({0.0f, 0.62f, 0.0f}).Tinted(Leaf),
      // Hanging outside the leaves, where they can be seen.
      MeshPart::Cone(0.1f, 0.34f).At({0.3f, 0.38f, 0.16f}).Turned(down).Tinted(pepper),
      MeshPart::Cone(0.1f, 0.34f).At({-0.28f, 0.42f, 0.2f}).Turned(down).Tinted(pepper),
      MeshPart::Cone(0.1f, 0.34f).At({0.04f, 0.36f, 0.34f}).Turned(down).Tinted(pepper),
  };
}

std::vector<MeshPart> StrawberryPlant() {
  const glm::vec4 berry{0.9f, 0.2f, 0.28f, 1.0f};
  const glm::vec4 flower{0.98f, 0.97f, 0.9f, 1.0f};
  return {
      MeshPart::Sphere(0.28f).At({0.0f, 0.18f, 0.0f}).Tinted(Leaf),
      MeshPart::Sphere(0.09f).At({0.22f, 0.1f, 0.12f}).Tinted(berry),
      MeshPart::Sphere(0.09f).At({-0.2f, 0.1f, 0.16f}).Tinted(berry),
      MeshPart::Sphere(0.09f).At({0.05f, 0.1f, -0.24f}).Tinted(berry),
      MeshPart::Sphere(0.06f).At({0.0f, 0.42f, 0.05f}).Tinted(flower),
  };
}

} // namespace

std::shared_ptr<const Mesh> ProductionModels::Bed(glm::vec2 extent) {
  return Make({
      MeshPart::Box({extent.x, 0.25f, extent.y}).At({0.0f, 0.125f, 0.0f}).Tinted(Soil),
      MeshPart::Box({extent.x + 0.3f, 0.3f, 0.15f}).At({0.0f, 0.15f, extent.y * 0.5f + 0.075f}).Tinted(Wood),
      MeshPart::Box({extent.x + 0.3f, 0.3f, 0.15f}).At({0.0f, 0.15f, -extent.y * 0.5f - 0.075f}).Tinted(Wood),
      MeshPart::Box({0.15f, 0.3f, extent.y}).At({extent.x * 0.5f + 0.075f, 0.15f, 0.0f}).Tinted(Wood),
      MeshPart::Box({0.15f, 0.3f, extent.y}).At({-extent.x * 0.5f - 0.075f, 0.15f, 0.0f}).Tinted(Wood),
  });
}

// The first call builds all three meshes, whichever look is asked for. A value outside the listed
// looks falls through to the grape vine, so a new look needs its own case here.
std::shared_ptr<const Mesh> ProductionModels::Plant(GardenLook look) {
  static const std::shared_ptr<const Mesh> grape = Make(GrapeVine());
  static const std::shared_ptr<const Mesh> pepper = Make(PepperBush());
  static const std::shared_ptr<const Mesh> strawberry = Make(StrawberryPlant());
  switch (look) {
  case GardenLook::Grape:
    return grape;
  case GardenLook::Pepper:
    return pepper;
  case GardenLook::Strawberry:
    return strawberry;
  }
  return grape;
}

// The trellis repeats the posts and the rail of GrapeVine with the same numbers, so the wood stays
// put when the plant is swapped for its stubble; a change to one must be made in the other.
std::shared_ptr<const Mesh> ProductionModels::Stubble(GardenLook look) {
  // The vine's trellis stays when its grapes are cut; the others leave a tuft.
  static const std::shared_ptr<const Mesh> trellis = Make({
      MeshPart::Cylinder(0.05f, 1.4f).At({-0.5f, 0.7f, 0.0f}).Tinted(Wood),
      MeshPart::Cylinder(0.05f, 1.4f).At({0.5f, 0.7f, 0.0f}).Tinted(Wood),
      MeshPart::Box({1.1f, 0.06f, 0.06f}).At({0.0f, 1.38f, 0.0f}).Tinted(Wood),
  });
  static const std::shared_ptr<const Mesh> tuft =
      Make({MeshPart::Sphere(0.1f).At({0.0f, 0.3f, 0.0f}).Tinted(DarkLeaf)});
  return look == GardenLook::Grape ? trellis : tuft;
}

// The trunk reaches y = 2.2 and the main sphere starts at 3.0 - 1.3 = 1.7, so the trunk's top is
// buried in the crown and leaves no gap.
std::shared_ptr<const Mesh> ProductionModels::Tree() {
  // The crown's main sphere (radius 1.3 about y = 3) leaves room for fruit hanging just outside it.
  static const std::shared_ptr<const Mesh> tree = Make({
      MeshPart::Cylinder(0.25f, 2.2f).At({0.0f, 1.1f, 0.0f}).Tinted(Wood),
      MeshPart::Sphere(1.3f).At({0.0f, 3.0f, 0.0f}).Tinted({0.25f, 0.56f, 0.23f, 1.0f}),
      MeshPart::Sphere(0.85f).At({0.5f, 3.9f, 0.2f}).Tinted({0.3f, 0.62f, 0.27f, 1.0f}),
  });
  return tree;
}

// The sphere has no tint of its own, which leaves its colour to the renderer. The stem covers y
// from 0.13 to 0.23, so its foot is sunk into the sphere of radius 0.16.
std::shared_ptr<const Mesh> ProductionModels::Fruit() {
  static const std::shared_ptr<const Mesh> fruit = Make({
      MeshPart::Sphere(0.16f),
      MeshPart::Cylinder(0.02f, 0.1f).At({0.0f, 0.18f, 0.0f}).Tinted({0.35f, 0.22f, 0.1f, 1.0f}),
  });
  return fruit;
}

std::shared_ptr<const Mesh> ProductionModels::Produce(glm::vec4 color) {
  return Make({MeshPart::Sphere(0.14f).Tinted(color), MeshPart::Sphere(0.1f).At({0.1f, 0.05f, 0.06f}).Tinted(color)});
}

} // namespace game
