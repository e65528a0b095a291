#pragma once
// One TrueType font baked on demand into a single-channel atlas of signed distance fields, so a
// glyph baked once draws sharp at any size. Needs no graphics context: the renderer uploads the
// pixels when Version() changes. Glyph metrics are pixels at BakePixels of font height, y down
// from the baseline; scale them by fontSize / BakePixels.
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
  glm::vec2 Offset{0.0f}; // top-left of the bitmap from the pen on the baseline
  glm::vec2 Size{0.0f};   // bitmap size; zero for blanks
  glm::vec2 UvMin{0.0f};
  glm::vec2 UvMax{0.0f};
  float Advance = 0.0f;
};

class FontAtlas {
public:
  static constexpr int AtlasSize = 1024;
  static constexpr float BakePixels = 48.0f;
  // Distance-field margin around each glyph, atlas pixels.
  static constexpr int Padding = 5;

  // Null, with the reason (naming the file) in *error, when the file is missing or no font.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file, std::string* error);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Bakes the glyph the first time it is asked for. A character the font lacks shows as '?';
  // once the atlas is full, new characters show as '?' too.
  const Glyph& Find(uint32_t codepoint);

  // Pixels for a font of fontSize pixels height (ascent to descent).
  float Ascent(float fontSize) const { return _ascent * fontSize / BakePixels; }
  float LineHeight(float fontSize) const { return _lineHeight * fontSize / BakePixels; }
  float Kerning(uint32_t left, uint32_t right, float fontSize) const;
  // Width of one line (no line breaks in it) and the size of a block of lines.
  float LineWidth(std::string_view utf8Line, float fontSize);
  glm::vec2 Measure(std::string_view utf8, float fontSize);

  std::span<const uint8_t> Pixels() const { return _pixels; }
  // Changes whenever a glyph is baked.
  uint64_t Version() const { return _version; }

  // The next code point of UTF-8 text from byte `index` (advanced past it); U+FFFD for a
  // malformed sequence.
  static uint32_t NextCodepoint(std::string_view utf8, size_t& index);

private:
  struct FontData;
  FontAtlas() = default;
  std::optional<Glyph> Bake(uint32_t codepoint);

  std::unique_ptr<FontData> _font;
  std::vector<uint8_t> _pixels;
  float _ascent = 0.0f;
  float _lineHeight = 0.0f;
  float _scale = 1.0f; // font units to bake pixels
  int _penX = 0;
  int _penY = 0;
  int _rowHeight = 0;
  uint64_t _version = 0;
  std::array<std::optional<Glyph>, 128> _ascii{};
  std::unordered_map<uint32_t, Glyph> _others;
  Glyph _fallback;
};

} // namespace engine
