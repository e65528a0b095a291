#pragma once
// How a surface looks: a base colour, an emission colour (glow, added after lighting; black is
// none) and an optional named texture multiplied with the colour. Materials are shared: a
// change reaches every renderer that uses it. Per-object changes go through a
// MaterialPropertyBlock instead.
#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

struct Material {
  std::string Name;
  // Linear RGBA.
  glm::vec4 Color{1.0f};
  glm::vec4 EmissionColor{0.0f, 0.0f, 0.0f, 1.0f};
  // A texture the renderer knows by name (built in or given to Renderer::SetTexture); empty: none.
  std::string Texture;
  // Repeats of the texture across each face.
  glm::vec2 TextureScale{1.0f};

  static std::shared_ptr<Material> Make(glm::vec4 color, glm::vec4 emission = {0.0f, 0.0f, 0.0f, 1.0f}) {
    auto material = std::make_shared<Material>();
    material->Color = color;
    material->EmissionColor = emission;
    return material;
  }
};

} // namespace engine
