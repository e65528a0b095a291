#pragma once
// The named RGBA textures that materials and sprites draw with, held on the GPU by name: the
// built-ins "checker" and "noise", then whatever Renderer::SetTexture gives (replaced in place
// when the size holds). Also the 1 × 1 white texture drawn where none is named, so every draw
// samples something. Plain GL names: built and released while the renderer's context is current.
#include "engine/render/Material.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class GlTextureCache {
public:
  // Mipmapped, linear, repeating: the kind every texture here is. The caller owns the name.
  static unsigned int Make(int width, int height, const uint8_t* rgba);

  void Build();
  void Release();
  // Width × height RGBA pixels, top row first.
  void Put(const std::string& name, int width, int height, const uint8_t* rgba);
  // 0 when no texture has the name.
  unsigned int Find(std::string_view name) const {
    auto it = _named.find(name);
    return it == _named.end() ? 0 : it->second.Id;
  }
  // The material's texture, or 0 when it names none or one that does not exist (logged once a
  // name).
  unsigned int FindFor(const Material& material) {
    if (material.Texture.empty()) return 0;
    const unsigned int found = Find(material.Texture);
    return found != 0 ? found : ReportMissing(material);
  }
  unsigned int White() const { return _white; }

private:
  unsigned int ReportMissing(const Material& material);

  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct Texture {
    unsigned int Id = 0;
    int Width = 0;
    int Height = 0;
  };
  std::unordered_map<std::string, Texture, NameHash, std::equal_to<>> _named;
  std::unordered_set<std::string> _reported;
  unsigned int _white = 0;
};

} // namespace engine
