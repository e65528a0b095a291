/*
 * Bakes glyphs from a TrueType font into one shared bitmap and measures text with their metrics.
 * Load reads the font, works out the scale and bakes '?' before anything else, since Find falls
 * back on it. Find calls Bake at most once for a character and remembers the outcome, so measuring
 * text may add glyphs and change the version. Bitmaps are packed left to right in rows, and their
 * space is not reclaimed.
 */
#include "engine/render/FontAtlas.h"

#include "engine/files/AtomicFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Info points into Bytes, so the string must stay unchanged and in place as long as Info is used.
struct FontAtlas::FontData {
  std::string Bytes; // stb reads the font in place
  stbtt_fontinfo Info{};
};

// Defined here, where FontData is complete, because the unique_ptr needs the full type to delete
// it.
FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = "font " + file.string() + ": " + why;
    return std::unique_ptr<FontAtlas>();
  };
  auto bytes = ReadWholeFile(file);
  if (!bytes) return fail("cannot be read");
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->_font = std::make_unique<FontData>();
  atlas->_font->Bytes = std::move(*bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(atlas->_font->Bytes.data());
  const int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || stbtt_InitFont(&atlas->_font->Info, data, offset) == 0) return fail("not a TrueType font");

  const stbtt_fontinfo& info = atlas->_font->Info;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  atlas->_scale = stbtt_ScaleForPixelHeight(&info, BakePixels);
  atlas->_ascent = static_cast<float>(ascent) * atlas->_scale;
  // Descent is negative below the baseline. With ascent 800, descent -200 and gap 100 the scale is
  // 48 / 1000, so a line is 1100 × 0.048 = 52.8 pixels.
  atlas->_lineHeight = static_cast<float>(ascent - descent + lineGap) * atlas->_scale;
  atlas->_pixels.assign(static_cast<size_t>(AtlasSize) * AtlasSize, 0);
  auto question = atlas->Bake('?');
  if (!question) return fail("has no '?' glyph");
  atlas->_fallback = *question;
  atlas->_ascii['?'] = *question;
  // The printable ASCII range is what nearly every label uses: bake it up front.
  for (uint32_t c = 32; c < 127; ++c) atlas->Find(c);
  return atlas;
}

std::optional<Glyph> FontAtlas::Bake(uint32_t codepoint) {
  const stbtt_fontinfo& info = _font->Info;
  const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  // Index 0 is the font's "missing glyph" box; reporting nothing lets Find put '?' there instead.
  if (index == 0 && codepoint != 0) return std::nullopt;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  Glyph glyph;
  glyph.Advance = static_cast<float>(advance) * _scale;

  int width = 0, height = 0, xoff = 0, yoff = 0;
  // An edge reads 128; each pixel outward drops 128 / Padding, so the margin spans the range.
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&info, _scale, index, Padding, 128, 128.0f / Padding, &width, &height, &xoff, &yoff);
  if (sdf == nullptr) return glyph; // a blank (space): advance only
  // The row is full: start another below its tallest glyph. The extra pixel keeps linear filtering
  // from picking up a neighbour.
  if (_penX + width + 1 > AtlasSize) {
    _penX = 0;
    _penY += _rowHeight + 1;
    _rowHeight = 0;
  }
  if (_penY + height + 1 > AtlasSize) {
    stbtt_FreeSDF(sdf, nullptr);
    return std::nullopt;
  }
  for (int y = 0; y < height; ++y)
    std::copy_n(sdf + static_cast<size_t>(y) * width, width,
                _pixels.begin() + static_cast<ptrdiff_t>((_penY + y) * AtlasSize + _penX));
  stbtt_FreeSDF(sdf, nullptr);

  const float texel = 1.0f / AtlasSize;
  glyph.Offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
  glyph.Size = {static_cast<float>(width), static_cast<float>(height)};
  glyph.UvMin = glm::vec2(_penX, _penY) * texel;
  glyph.UvMax = glm::vec2(_penX + width, _penY + height) * texel;
  _penX += width + 1;
  _rowHeight = std::max(_rowHeight, height);
  ++_version;
  return glyph;
}

const Glyph& FontAtlas::Find(uint32_t codepoint) {
  if (codepoint < _ascii.size()) {
    auto& slot = _ascii[codepoint];
    // The fallback is stored as well, so a character that cannot be baked is tried only once.
    if (!slot) slot = Bake(codepoint).value_or(_fallback);
    return *slot;
  }
  if (auto it = _others.find(codepoint); it != _others.end()) return it->second;
  // References into an unordered_map survive rehashing, so glyphs handed out earlier stay valid.
  return _others.emplace(codepoint, Bake(codepoint).value_or(_fallback)).first->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right, float fontSize) const {
  const int kern = stbtt_GetCodepointKernAdvance(&_font->Info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(kern) * _scale * fontSize / BakePixels;
}

float FontAtlas::LineWidth(std::string_view utf8Line, float fontSize) {
  const float scale = fontSize / BakePixels;
  float width = 0.0f;
  uint32_t previous = 0;
  for (size_t i = 0; i < utf8Line.size();) {
    const uint32_t c = NextCodepoint(utf8Line, i);
    if (previous != 0) width += Kerning(previous, c, fontSize);
    width += Find(c).Advance * scale;
    previous = c;
  }
  return width;
}

glm::vec2 FontAtlas::Measure(std::string_view utf8, float fontSize) {
  float width = 0.0f;
  int lines = 1;
  size_t start = 0;
  for (size_t end; (end = utf8.find('\n', start)) != std::string_view::npos; start = end + 1, ++lines)
    width = std::max(width, LineWidth(utf8.substr(start, end - start), fontSize));
  // The text after the last line break counts too: "a\nb" is two lines, and empty text is one line
  // high.
  width = std::max(width, LineWidth(utf8.substr(start), fontSize));
  return {width, LineHeight(fontSize) * static_cast<float>(lines)};
}

uint32_t FontAtlas::NextCodepoint(std::string_view utf8, size_t& index) {
  constexpr uint32_t Replacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  // The caller must ensure index < utf8.size(); nothing checks it here.
  const uint8_t lead = byte(index++);
  if (lead < 0x80) return lead;
  int extra = 0;
  uint32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return Replacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call reads it as a lead byte.
    if (index >= utf8.size() || (byte(index) & 0xC0) != 0x80) return Replacement;
    // Six bits at a time: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (byte(index++) & 0x3F);
  }
  static constexpr uint32_t Smallest[4] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and values past Unicode's
  // end.
  if (cp < Smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
  return cp;
}

} // namespace engine
