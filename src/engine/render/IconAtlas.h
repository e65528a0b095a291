#pragma once
// Icons as pictures: each one a single character of a colour font (an emoji font's bitmaps, or any
// outline font's glyph in white), rasterised once at the font's own bitmap size and packed into one
// RGBA atlas. Every glyph sits centred in a square cell with a clear margin, so the GPU can shrink
// it through mipmaps without neighbours bleeding in. Pixels are premultiplied by alpha, as colour
// fonts store them, so filtering keeps the edges clean; whoever draws them divides alpha back out.
// Needs no graphics context: the renderer uploads Pixels() once.
#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct IconGlyph {
  std::string Name;
  uint32_t Codepoint = 0;
};

// Where one icon lies in the atlas: a square around its picture (so it keeps its proportions
// when drawn into a square), uv 0..1 with v down.
struct IconCell {
  glm::vec2 UvMin{0.0f};
  glm::vec2 UvMax{0.0f};
};

class IconAtlas {
public:
  // The square every glyph is fitted into: Noto Color Emoji's bitmaps are 136 × 128.
  static constexpr int GlyphPixels = 136;
  // A cell holds the glyph square and its margin.
  static constexpr int CellPixels = 160;
  static constexpr int Columns = 8;

  // Rasterises every icon with FreeType. Null when the font cannot be read or lacks one of the
  // characters: *error then holds the cause ("the font has no glyph for U+1F33E"), and *failedIcon
  // the index of the icon at fault, or icons.size() when the fault is the font's own.
  static std::unique_ptr<IconAtlas> Build(const std::filesystem::path& font, std::span<const IconGlyph> icons,
                                          std::string* error, size_t* failedIcon = nullptr);

  // Null for a name the atlas does not hold.
  const IconCell* Find(std::string_view name) const;
  size_t Count() const { return _cells.size(); }

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Width × Height premultiplied RGBA, top row first.
  std::span<const uint8_t> Pixels() const { return _pixels; }

  // "U+1F33E": how a character is named in messages and content.
  static std::string CodepointName(uint32_t codepoint);

private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  IconAtlas() = default;

  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
  std::unordered_map<std::string, IconCell, NameHash, std::equal_to<>> _cells;
};

} // namespace engine
