#include "engine/render/MeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

namespace engine {

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  _mesh = std::move(mesh);
  // One weight per shape and none for a null mesh: DeformScale relies on this when it reads _mesh
  // without a null test.
  _weights.assign(_mesh ? static_cast<size_t>(_mesh->BlendShapeCount()) : 0, 0.0f);
}

glm::vec4 MeshRenderer::DrawnColor() const {
  if (auto color = _block.FindColor(MaterialPropertyBlock::ColorId)) return *color;
  return SharedMaterial ? SharedMaterial->Color : glm::vec4(1.0f);
}

glm::vec4 MeshRenderer::DrawnEmission() const {
  if (auto emission = _block.FindColor(MaterialPropertyBlock::EmissionColorId)) return *emission;
  return SharedMaterial ? SharedMaterial->EmissionColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || static_cast<size_t>(index) >= _weights.size()) {
    LogWarning("mesh renderer on '{}': no blend shape {} (the mesh has {})", Object().Name, index, _weights.size());
    return;
  }
  _weights[static_cast<size_t>(index)] = weight;
}

bool MeshRenderer::SetBlendShapeWeight(std::string_view name, float weight) {
  bool found = false;
  for (int i = 0; _mesh && i < _mesh->BlendShapeCount(); ++i)
    if (_mesh->GetBlendShapeName(i) == name) {
      _weights[static_cast<size_t>(i)] = weight;
      found = true;
    }
  return found;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _weights.size()) return 0.0f;
  return _weights[static_cast<size_t>(index)];
}

float MeshRenderer::GetBlendShapeWeight(std::string_view name) const {
  // An unknown name gives index -1, which the range test turns into 0.
  return _mesh ? GetBlendShapeWeight(_mesh->GetBlendShapeIndex(name)) : 0.0f;
}

glm::vec3 MeshRenderer::DeformScale() const {
  glm::vec3 scale(1.0f);
  for (size_t i = 0; i < _weights.size(); ++i) {
    const float t = _weights[i] / 100.0f;
    // Weight 50 with a FullScale of 1.2 gives 1 + 0.2 * 0.5 = 1.1, and two such shapes give 1.21.
    // Weights are not clamped: 200 gives 1.4.
    scale *= glm::vec3(1.0f) + (_mesh->GetBlendShape(static_cast<int>(i)).FullScale - glm::vec3(1.0f)) * t;
  }
  return scale;
}

void MeshRenderer::OnEnable() { Services().RenderRegistry().Meshes.Add(this); }
void MeshRenderer::OnDisable() { Services().RenderRegistry().Meshes.Remove(this); }

} // namespace engine
