/*
 * Turns a list of named characters into one texture image with FreeType. Build opens the font,
 * fixes one size for all glyphs, then takes each icon through the same steps: render, convert to
 * RGBA with ToPicture, shrink with FitGlyphSquare, copy into its grid cell and record its uv
 * square for Find. A single failing icon discards the whole atlas, so a caller gets either every
 * icon or null.
 */
#include "engine/render/IconAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Locals are destroyed in reverse order, so Build declares the library before the face: a face
// must be closed before the library it came from.
struct LibraryDone {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// A rasterised glyph as premultiplied RGBA, top row first.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;
};

// FreeType's bitmap to RGBA; false for a pixel mode no font of ours uses.
bool ToPicture(const FT_Bitmap& bitmap, Picture& out) {
  // Source rows are stepped by pitch, since they may be padded, while the output is tight. A
  // bitmap with no pixels returns true whatever its mode, and Build then rejects it by its size.
  out.Width = static_cast<int>(bitmap.width);
  out.Height = static_cast<int>(bitmap.rows);
  out.Rgba.assign(static_cast<size_t>(out.Width) * out.Height * 4, 0);
  for (int y = 0; y < out.Height; ++y) {
    const uint8_t* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* to = &out.Rgba[static_cast<size_t>(y) * out.Width * 4];
    for (int x = 0; x < out.Width; ++x, to += 4) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        const uint8_t* p = row + x * 4;
        to[0] = p[2];
        to[1] = p[1];
        to[2] = p[0];
        to[3] = p[3];
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        // An outline font's coverage: a white picture.
        std::fill_n(to, 4, row[x]);
      } else {
        return false;
      }
    }
  }
  return true;
}

// Shrinks a picture larger than the glyph square to fit it, averaging the source pixels under
// each new one (premultiplied, so averaging is exact).
Picture FitGlyphSquare(Picture picture) {
  // Needs a picture with at least one pixel. A 272 × 256 bitmap becomes 136 × 128; the lower bound
  // of 1 keeps a very thin one, such as 1 × 400, from shrinking to nothing.
  const int longer = std::max(picture.Width, picture.Height);
  if (longer <= IconAtlas::GlyphPixels) return picture;
  const int width = std::max(1, picture.Width * IconAtlas::GlyphPixels / longer);
  const int height = std::max(1, picture.Height * IconAtlas::GlyphPixels / longer);
  Picture small{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    // Each source range ends where the next begins, so no row is skipped or counted twice:
    // shrinking 200 rows to 136, new row 1 takes source row 1 and new row 2 takes rows 2 and 3.
    const int y0 = y * picture.Height / height, y1 = std::max(y0 + 1, (y + 1) * picture.Height / height);
    for (int x = 0; x < width; ++x) {
      const int x0 = x * picture.Width / width, x1 = std::max(x0 + 1, (x + 1) * picture.Width / width);
      uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += picture.Rgba[(static_cast<size_t>(sy) * picture.Width + sx) * 4 + c];
      const auto count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        small.Rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = static_cast<uint8_t>(sum[c] / count);
    }
  }
  return small;
}

} // namespace

// Pads to at least four hex digits: 0x41 gives U+0041.
std::string IconAtlas::CodepointName(uint32_t codepoint) { return fmt::format("U+{:04X}", codepoint); }

std::unique_ptr<IconAtlas> IconAtlas::Build(const std::filesystem::path& font, std::span<const IconGlyph> icons,
                                            std::string* error, size_t* failedIcon) {
  auto fail = [&](size_t icon, std::string why) {
    if (error) *error = std::move(why);
    if (failedIcon) *failedIcon = icon;
    return std::unique_ptr<IconAtlas>();
  };
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) return fail(icons.size(), "FreeType could not start");
  const std::unique_ptr<FT_LibraryRec_, LibraryDone> library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (const FT_Error status = FT_New_Face(library.get(), font.c_str(), 0, &rawFace); status != 0)
    return fail(icons.size(), fmt::format("cannot read the icon font {} (FreeType error {})", font.string(), status));
  const std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);

  // A bitmap font draws best at its largest strike; an outline font at the glyph square.
  FT_Error sized = 0;
  // Strikes come in fixed sizes, so the chosen one may exceed the glyph square; FitGlyphSquare
  // shrinks its pictures later.
  if (FT_HAS_FIXED_SIZES(face.get())) {
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
      if (face->available_sizes[i].height > face->available_sizes[best].height) best = i;
    sized = FT_Select_Size(face.get(), best);
  } else {
    sized = FT_Set_Pixel_Sizes(face.get(), 0, GlyphPixels);
  }
  if (sized != 0) return fail(icons.size(), fmt::format("cannot size the icon font {}", font.string()));

  std::unique_ptr<IconAtlas> atlas(new IconAtlas());
  // Rounds up: 17 icons give (17 + 7) / 8 = 3 rows. An empty list still gets one, so the image
  // never has zero height.
  const int rows = std::max<int>(1, static_cast<int>((icons.size() + Columns - 1) / Columns));
  atlas->_width = Columns * CellPixels;
  atlas->_height = rows * CellPixels;
  atlas->_pixels.assign(static_cast<size_t>(atlas->_width) * atlas->_height * 4, 0);

  Picture picture;
  for (size_t i = 0; i < icons.size(); ++i) {
    const IconGlyph& icon = icons[i];
    const FT_UInt index = FT_Get_Char_Index(face.get(), icon.Codepoint);
    if (index == 0) return fail(i, "the font has no glyph for " + CodepointName(icon.Codepoint));
    // Each load overwrites the face's glyph slot, so the bitmap must be copied out before the next
    // icon.
    if (FT_Load_Glyph(face.get(), index, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0)
      return fail(i, "the font's glyph for " + CodepointName(icon.Codepoint) + " cannot be drawn");
    if (!ToPicture(face->glyph->bitmap, picture))
      return fail(i, fmt::format("the font's glyph for {} comes in a bitmap format icons do not take (mode {})",
                                 CodepointName(icon.Codepoint), face->glyph->bitmap.pixel_mode));
    if (picture.Width == 0 || picture.Height == 0)
      return fail(i, "the font's glyph for " + CodepointName(icon.Codepoint) + " is blank");
    picture = FitGlyphSquare(std::move(picture));

    const int cellX = static_cast<int>(i % Columns) * CellPixels, cellY = static_cast<int>(i / Columns) * CellPixels;
    const int margin = (CellPixels - GlyphPixels) / 2;
    // Icon 10 sits in column 2, row 1, so its cell starts at (320, 160). With a margin of 12, a
    // 136 × 128 picture lands at left 332, top 176.
    const int left = cellX + margin + (GlyphPixels - picture.Width) / 2;
    const int top = cellY + margin + (GlyphPixels - picture.Height) / 2;
    for (int y = 0; y < picture.Height; ++y)
      std::copy_n(&picture.Rgba[static_cast<size_t>(y) * picture.Width * 4], static_cast<size_t>(picture.Width) * 4,
                  &atlas->_pixels[(static_cast<size_t>(top + y) * atlas->_width + left) * 4]);
    const glm::vec2 size(static_cast<float>(atlas->_width), static_cast<float>(atlas->_height));
    const glm::vec2 square(static_cast<float>(cellX + margin), static_cast<float>(cellY + margin));
    const bool added =
        atlas->_cells.try_emplace(icon.Name, IconCell{square / size, (square + glm::vec2(GlyphPixels)) / size}).second;
    // try_emplace keeps the first entry, so a repeated name would still find the earlier picture.
    assert(added && "icon names are unique");
    (void)added;
  }
  return atlas;
}

const IconCell* IconAtlas::Find(std::string_view name) const {
  // Looks up by string_view without building a string. The pointer handed out stays valid as long
  // as the atlas, whose map does not change after Build.
  const auto it = _cells.find(name);
  return it == _cells.end() ? nullptr : &it->second;
}

} // namespace engine
