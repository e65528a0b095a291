#pragma once
// Per-object overrides of material properties: colours by property id. A renderer with a block
// draws its shared material with these values in place, leaving every other user of the
// material as it was. Blocks are small values (no allocation): copy them out with
// MeshRenderer::GetPropertyBlock, change them, and hand them back with SetPropertyBlock.
#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace engine {

class MaterialPropertyBlock {
public:
  static constexpr int MaxProperties = 8;
  // Ids of the properties the renderer reads.
  static constexpr int ColorId = 0;         // "_Color"
  static constexpr int EmissionColorId = 1; // "_EmissionColor"

  // The process-wide id of a property name; the same name always gets the same id.
  static int PropertyToId(std::string_view name);

  // Adds or replaces a colour. Beyond MaxProperties distinct ids the change is dropped with a
  // warning.
  void SetColor(int id, const glm::vec4& color);
  void SetColor(std::string_view name, const glm::vec4& color) { SetColor(PropertyToId(name), color); }
  // Transparent black when the block holds no such colour.
  glm::vec4 GetColor(int id) const { return FindColor(id).value_or(glm::vec4(0.0f)); }
  glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
  std::optional<glm::vec4> FindColor(int id) const;
  bool HasColor(int id) const { return FindColor(id).has_value(); }

  bool IsEmpty() const { return _count == 0; }
  void Clear() { _count = 0; }

private:
  struct Entry {
    int Id = -1;
    glm::vec4 Color{0.0f};
  };
  std::array<Entry, MaxProperties> _entries{};
  int _count = 0;
};

} // namespace engine
