// Icons rasterised from the packaged colour-emoji font (and, for white pictures, an outline font).
#include "engine/render/IconAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::IconAtlas;
using engine::IconGlyph;

// What the pixels of one icon's square hold.
struct Coverage {
  int Opaque = 0;   // alpha above 200
  int Coloured = 0; // opaque and far from grey
  // White is compared with alpha and not with 255, as in premultiplied pixels, so edge pixels that
  // are not fully opaque count too.
  int White = 0;    // opaque, every channel equal to alpha
};

// Counts pixels inside the icon's UV rectangle, turned back into atlas pixels. An unknown name
// fails the test and returns zero counts, so the caller goes on without touching a null cell.
Coverage Measure(const IconAtlas& atlas, std::string_view name) {
  const engine::IconCell* cell = atlas.Find(name);
  EXPECT_NE(cell, nullptr) << name;
  Coverage coverage;
  if (cell == nullptr) return coverage;
  const glm::ivec2 from(cell->UvMin * glm::vec2(atlas.Width(), atlas.Height()));
  const glm::ivec2 to(cell->UvMax * glm::vec2(atlas.Width(), atlas.Height()));
  const auto pixels = atlas.Pixels();
  for (int y = from.y; y < to.y; ++y)
    for (int x = from.x; x < to.x; ++x) {
      const uint8_t* p = &pixels[(static_cast<size_t>(y) * atlas.Width() + x) * 4];
      // Faint edge pixels are left out of all three counts, so Coloured and White are subsets of
      // Opaque.
      if (p[3] <= 200) continue;
      ++coverage.Opaque;
      // The comparison adds 0 or 1. A grey pixel has equal channels and sums to 0, while (200,
      // 150, 60) gives 50 + 90 = 140 and counts as coloured.
      coverage.Coloured += std::abs(p[0] - p[1]) + std::abs(p[1] - p[2]) > 60;
      coverage.White += p[0] == p[3] && p[1] == p[3] && p[2] == p[3];
    }
  return coverage;
}

TEST(IconAtlas, HoldsEachEmojiInItsOwnColoursInASquareOfItsOwn) {
  const std::vector<IconGlyph> icons = {{"Wheat", 0x1F33E}, {"Gem", 0x1F48E}, {"Apple", 0x1F34E}};
  std::string error;
  const auto atlas = IconAtlas::Build(ACREFIELD_ICON_FONT_PATH, icons, &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->Count(), 3u);
  EXPECT_EQ(atlas->Width(), IconAtlas::Columns * IconAtlas::CellPixels);
  EXPECT_EQ(atlas->Height(), IconAtlas::CellPixels) << "one row of cells is enough";
  for (const IconGlyph& icon : icons) {
    SCOPED_TRACE(icon.Name);
    const Coverage c = Measure(*atlas, icon.Name);
    // A picture fills much of its square, and most of it in colour.
    EXPECT_GT(c.Opaque, IconAtlas::GlyphPixels * IconAtlas::GlyphPixels / 8);
    EXPECT_GT(c.Coloured, c.Opaque / 2);
    const engine::IconCell& cell = *atlas->Find(icon.Name);
    // The UV rectangle spans the glyph square alone, not the whole cell, so the margin around it
    // is not part of the picture.
    const glm::vec2 side = (cell.UvMax - cell.UvMin) * glm::vec2(atlas->Width(), atlas->Height());
    EXPECT_NEAR(side.x, IconAtlas::GlyphPixels, 1e-3);
    EXPECT_NEAR(side.y, IconAtlas::GlyphPixels, 1e-3);
  }
  const engine::IconCell& wheat = *atlas->Find("Wheat");
  const engine::IconCell& gem = *atlas->Find("Gem");
  // Gem comes right after Wheat in the list, so it sits in the next cell to the right. Between the
  // two squares lie the margins of both cells, at least 24 pixels.
  EXPECT_GE(gem.UvMin.x * atlas->Width(), wheat.UvMax.x * atlas->Width() + 2 * 12) << "margins keep cells apart";
  EXPECT_EQ(atlas->Find("Coin"), nullptr);
}

TEST(IconAtlas, AnOutlineFontGivesWhitePictures) {
  // DejaVu's per-ten-thousand sign is wider than the glyph square at that size, so it is shrunk to fit.
  const std::vector<IconGlyph> icons = {{"Letter", 'W'}, {"Wide", 0x2031}};
  std::string error;
  const auto atlas = IconAtlas::Build(ACREFIELD_FONT_PATH, icons, &error);
  ASSERT_TRUE(atlas) << error;
  for (const IconGlyph& icon : icons) {
    SCOPED_TRACE(icon.Name);
    const Coverage c = Measure(*atlas, icon.Name);
    // Without a minimum, an empty picture would pass the next check with 0 equal to 0.
    EXPECT_GT(c.Opaque, 500);
    EXPECT_EQ(c.White, c.Opaque);
  }
}

TEST(IconAtlas, RefusesAMissingGlyphOrFontNamingTheCause) {
  // Each row builds two icons, of which the first, Wheat, is the same throughout; the font and the
  // second code point decide what goes wrong.
  const struct {
    const char* Font;
    uint32_t Second;
    // The index of the icon that failed, or the number of icons, 2, when the font itself could not
    // be read and no single icon is to blame.
    size_t Failed;
    std::string Expected;
  } cases[] = {
      {ACREFIELD_ICON_FONT_PATH, 0x0416, 1, "the font has no glyph for U+0416"},
      {ACREFIELD_ICON_FONT_PATH, 0x10FFFD, 1, "the font has no glyph for U+10FFFD"},
      {"/nonexistent/emoji.ttf", 0x1F48E, 2, "cannot read the icon font /nonexistent/emoji.ttf"},
      {ACREFIELD_CONTENT_DIR "/icons.json", 0x1F48E, 2, "cannot read the icon font"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expected);
    const std::vector<IconGlyph> icons = {{"Wheat", 0x1F33E}, {"Odd", c.Second}};
    std::string error;
    // Starts at a value no case expects, so a Build that leaves it unset is noticed.
    size_t failed = 99;
    EXPECT_FALSE(IconAtlas::Build(c.Font, icons, &error, &failed));
    // A substring match, so the last row can leave out the path that depends on the build.
    EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    EXPECT_EQ(failed, c.Failed);
  }
}

} // namespace
