// The font atlas: metrics, baking on demand and UTF-8, without a graphics context.
#include "engine/render/FontAtlas.h"

#include <gtest/gtest.h>

namespace {

TEST(FontAtlas, MissingFontIsAClearError) {
  std::string error;
  EXPECT_EQ(engine::FontAtlas::Load("/no/such/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
}

TEST(FontAtlas, MeasuresScaleWithTheFontSize) {
  std::string error;
  auto font = engine::FontAtlas::Load(ACREFIELD_FONT_PATH, &error);
  ASSERT_TRUE(font) << error;
  // This width is the yardstick for the checks below: doubling the size must double it, and two
  // more letters must make it longer.
  const float small = font->LineWidth("Harvest", 20.0f);
  EXPECT_GT(small, 0.0f);
  EXPECT_NEAR(font->LineWidth("Harvest", 40.0f), small * 2.0f, 1e-3f);
  EXPECT_GT(font->LineWidth("Harvester", 20.0f), small);
  const glm::vec2 block = font->Measure("Harvest\nfields", 20.0f);
  // One newline makes two lines, so the height is two line heights. The width has to hold the
  // widest line, so it is at least that of the first.
  EXPECT_NEAR(block.y, font->LineHeight(20.0f) * 2.0f, 1e-4f);
  EXPECT_GE(block.x, small);
}

TEST(FontAtlas, BakesNewCharactersOnFirstUse) {
  std::string error;
  auto font = engine::FontAtlas::Load(ACREFIELD_FONT_PATH, &error);
  ASSERT_TRUE(font) << error;
  // The version tells whether the atlas changed: it stays put for a glyph already baked and rises
  // when Find has to bake one.
  const uint64_t before = font->Version();
  font->Find('A');
  EXPECT_EQ(font->Version(), before) << "printable ASCII is baked up front";
  const engine::Glyph& eacute = font->Find(0xE9);
  EXPECT_GT(eacute.Size.x, 0.0f);
  EXPECT_GT(font->Version(), before);
  const uint64_t after = font->Version();
  // The second lookup of the same character must reuse the glyph, so the version may not move
  // again.
  font->Find(0xE9);
  EXPECT_EQ(font->Version(), after) << "baked once";
}

TEST(FontAtlas, DecodesUtf8AndReplacesMalformedBytes) {
  struct Case {
    std::string Text;
    std::vector<uint32_t> CodePoints;
  };
  // A bad sequence gives one replacement character, not one per byte: the two bytes C0 AF yield a
  // single FFFD. In the last case the literal is split because a hex escape would otherwise
  // swallow the letter a.
  const Case cases[] = {
      {"Hay", {'H', 'a', 'y'}},
      {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x8C\xBD", {0x1F33D}},
      {"\xC3", {0xFFFD}},     // cut short
      {"\xC0\xAF", {0xFFFD}}, // overlong
      {"\xFF"
       "a",
       {0xFFFD, 'a'}}, // not a lead byte
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> decoded;
    // The loop has no step of its own. NextCodepoint moves i past what it read, so it must consume
    // at least one byte even on malformed input or this would never end. For caf\xC3\xA9 it runs
    // four times over five bytes.
    for (size_t i = 0; i < c.Text.size();) decoded.push_back(engine::FontAtlas::NextCodepoint(c.Text, i));
    EXPECT_EQ(decoded, c.CodePoints) << c.Text;
  }
}

} // namespace
