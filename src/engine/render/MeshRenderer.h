#pragma once
// Draws a Mesh at its object's transform with a shared Material, lit by the scene's directional
// light. Per-object overrides (a MaterialPropertyBlock) change only this object; blend-shape
// weights deform the mesh by its named shapes.
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
public:
  // Shared with every renderer that holds it; null draws plain white.
  std::shared_ptr<Material> SharedMaterial;

  // Replaces the mesh; every blend-shape weight starts at 0.
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const Mesh* GetMesh() const { return _mesh.get(); }
  const std::shared_ptr<const Mesh>& SharedMesh() const { return _mesh; }

  // Overrides: copied in and out whole, as values.
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  bool HasPropertyBlock() const { return !_block.IsEmpty(); }

  // What is drawn: the override where the block holds one, the material's value otherwise.
  glm::vec4 DrawnColor() const;
  glm::vec4 DrawnEmission() const;

  // Weights 0 to 100. An index out of range is ignored with a warning; a name sets every shape
  // of that name and answers whether there was one.
  void SetBlendShapeWeight(int index, float weight);
  bool SetBlendShapeWeight(std::string_view name, float weight);
  float GetBlendShapeWeight(int index) const;
  // The weight of the first shape of that name; 0 when the mesh has none.
  float GetBlendShapeWeight(std::string_view name) const;
  // The whole mesh's scale from its shapes at their weights.
  glm::vec3 DeformScale() const;

  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<const Mesh> _mesh;
  MaterialPropertyBlock _block;
  std::vector<float> _weights;
};

} // namespace engine
