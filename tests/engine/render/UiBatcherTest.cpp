// Interface commands to quads and batches, without a graphics context.
#include "engine/render/UiBatcher.h"

#include "engine/log/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/IconAtlas.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::UiDrawCommand;
using engine::UiDrawKind;
using glm::vec2;

// Two different nonzero ids, so a batch's texture tells the font from the sprite and neither can
// be taken for the 0 that FindTexture gives an unknown name.
constexpr uint32_t FontTexture = 7;
constexpr uint32_t GrassTexture = 9;

class UiBatcherTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    font = engine::FontAtlas::Load(ACREFIELD_FONT_PATH, &error);
    ASSERT_TRUE(font) << error;
    batcher.FindTexture = [](const std::string& name) { return name == "grass" ? GrassTexture : 0u; };
    // The null camera means that commands marked InWorld draw nothing until a test calls Begin
    // again with a matrix. Begin also drops the quads gathered so far, so a test can start over
    // with the same batcher.
    batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), FontTexture);
  }
  static UiDrawCommand Command(UiDrawKind kind, vec2 min, vec2 max) {
    UiDrawCommand c;
    c.Kind = kind;
    c.Min = min;
    c.Max = max;
    return c;
  }

  std::unique_ptr<engine::FontAtlas> font;
  engine::UiBatcher batcher;
};

TEST_F(UiBatcherTest, RunsBreakOnlyWhereTextureOrClipChanges) {
  batcher.Add(Command(UiDrawKind::Rect, {0, 0}, {100, 100}));
  auto label = Command(UiDrawKind::Text, {0, 0}, {100, 100});
  label.Text = "Hi";
  batcher.Add(label);
  auto grass = Command(UiDrawKind::Image, {0, 0}, {50, 50});
  grass.Sprite = "grass";
  batcher.Add(grass);
  auto clipped = Command(UiDrawKind::Rect, {0, 0}, {100, 100});
  clipped.ClipMin = {10, 20};
  clipped.ClipMax = {60, 90};
  batcher.Add(clipped);

  const auto& batches = batcher.Batches();
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[0].QuadCount, 3u) << "a plain quad and two glyphs share the font's run";
  EXPECT_EQ(batches[0].Texture, FontTexture);
  EXPECT_EQ(batches[1].Texture, GrassTexture);
  EXPECT_FALSE(batches[1].Scissor);
  EXPECT_TRUE(batches[2].Scissor);
  // The rectangle holds a corner and a size, not two corners: 60 - 10 = 50 wide and 90 - 20 = 70
  // high.
  EXPECT_EQ(batches[2].ScissorRect, glm::ivec4(10, 20, 50, 70));
  // Quads are numbered across all runs: the rectangle and the two letters are 0 to 2, the grass is
  // 3, so this run starts at 4.
  EXPECT_EQ(batches[2].FirstQuad, 4u);
}

// Corners run clockwise on the screen from the top left, so v[0] and v[1] are the ends of the top
// edge and v[2] is the bottom right.
TEST_F(UiBatcherTest, BarsAreCutFromTheirStartAndKeepTheirTexture) {
  auto bar = Command(UiDrawKind::Image, {100, 200}, {300, 220});
  bar.Sprite = "grass";
  bar.Fill = engine::FillMethod::Horizontal;
  bar.FillAmount = 0.25f;
  // The first pair is where the uv starts and the second how far it spans, so the whole bar would
  // run from u = 0.5 to 2.5.
  bar.UvRect = {0.5f, 0.0f, 2.0f, 1.0f};
  batcher.Add(bar);
  const auto& v = batcher.Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].Position.x, 100.0f);
  EXPECT_EQ(v[1].Position.x, 150.0f) << "a quarter of 200 pixels";
  EXPECT_EQ(v[1].Uv.x, 1.0f) << "uv follows the cut: 0.5 + 0.25 x 2";
  // Local is measured from the centre of the uncut bar, x = 200, so the cut edge at 150 gives -50.
  // Measured from the centre of the cut quad, 125, it would be +25.
  EXPECT_EQ(v[1].Local.x, -50.0f) << "the shape is still measured on the whole bar";

  batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), FontTexture);
  bar.Fill = engine::FillMethod::Vertical;
  batcher.Add(bar);
  // A quarter of the 20 pixel height is 5, so the top edge comes down to 220 - 5 = 215 while the
  // bottom edge stays.
  EXPECT_EQ(batcher.Vertices()[0].Position.y, 215.0f) << "vertical bars rise from the bottom (y down)";
  EXPECT_EQ(batcher.Vertices()[2].Position.y, 220.0f);

  batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), FontTexture);
  bar.FillAmount = 0.0f;
  batcher.Add(bar);
  EXPECT_TRUE(batcher.Vertices().empty()) << "an empty bar draws nothing";
}

int Reports(const engine::LogCapture& log, std::string_view name) {
  int reports = 0;
  for (const auto& line : log.Lines()) reports += line.find(name) != std::string::npos;
  return reports;
}

TEST_F(UiBatcherTest, ProceduralSpritesAndUnknownNames) {
  engine::LogCapture log;
  auto icon = Command(UiDrawKind::Image, {0, 0}, {80, 40});
  icon.Sprite = "icon:Wheat";
  batcher.Add(icon);
  ASSERT_EQ(batcher.QuadCount(), 2u) << "with no icon atlas: the disc and its one letter";
  // The shorter side of 80 × 40 is 40, so the radius is 20. A quad has four vertices, which makes
  // Vertices()[4] the first corner of the letter's quad.
  EXPECT_EQ(batcher.Vertices()[0].Params.x, 20.0f) << "a disc on the shorter side";
  EXPECT_EQ(batcher.Vertices()[4].Params.z, static_cast<float>(engine::UiShade::Text));

  auto unknown = Command(UiDrawKind::Image, {0, 0}, {10, 10});
  unknown.Sprite = "tractor";
  batcher.Add(unknown);
  batcher.Add(unknown);
  EXPECT_EQ(batcher.QuadCount(), 4u) << "still drawn, as a plain quad";
  EXPECT_EQ(Reports(log, "'tractor'"), 1) << "reported once";
}

TEST_F(UiBatcherTest, IconsArePicturesSquareInTheirFrameInTheirOwnColours) {
  std::string error;
  const std::vector<engine::IconGlyph> glyphs = {{"Coin", 0x1FA99}, {"Wheat", 0x1F33E}};
  const auto icons = engine::IconAtlas::Build(ACREFIELD_ICON_FONT_PATH, glyphs, &error);
  ASSERT_TRUE(icons) << error;
  // The batcher gets a bare pointer, so the atlas must outlive the Adds below.
  batcher.SetIcons(icons.get());
  batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), FontTexture);

  engine::LogCapture log;
  auto wheat = Command(UiDrawKind::Image, {100, 200}, {180, 240});
  wheat.Sprite = "icon:Wheat";
  wheat.Color = {0.9f, 0.2f, 0.1f, 0.5f};
  wheat.CornerRadius = 12.0f;
  batcher.Add(wheat);
  ASSERT_EQ(batcher.QuadCount(), 1u) << "one picture, no disc or letter";
  const auto& v = batcher.Vertices();
  // The spare width, 80 - 40 = 40, is split evenly: x runs from 100 + 20 = 120 to 160, while y
  // fills the frame from 200 to 240.
  EXPECT_EQ(v[0].Position, glm::vec3(120.0f, 200.0f, 0.0f)) << "a 40 px square in the middle of 80 × 40";
  EXPECT_EQ(v[2].Position, glm::vec3(160.0f, 240.0f, 0.0f));
  EXPECT_EQ(v[0].Uv, icons->Find("Wheat")->UvMin);
  EXPECT_EQ(v[2].Uv, icons->Find("Wheat")->UvMax);
  EXPECT_EQ(v[0].Color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f)) << "not tinted; the alpha still fades it";
  EXPECT_EQ(v[0].Params, glm::vec3(-1.0f, 1.0f, static_cast<float>(engine::UiShade::Icon))) << "no rounded corners";
  auto label = Command(UiDrawKind::Text, {0, 0}, {100, 100});
  label.Text = "x";
  batcher.Add(label);
  batcher.Add(wheat);
  ASSERT_EQ(batcher.Batches().size(), 1u) << "icons join the font's run: they sample a unit of their own";
  EXPECT_EQ(batcher.Batches()[0].Texture, FontTexture);

  auto unknown = Command(UiDrawKind::Image, {0, 0}, {40, 40});
  unknown.Sprite = "icon:Tractor";
  batcher.Add(unknown);
  batcher.Add(unknown);
  // Wheat, the letter x and wheat again made three quads; two more for each unknown Add gives 7.
  EXPECT_EQ(batcher.QuadCount(), 7u) << "a name the atlas lacks: the disc and its letter, twice";
  EXPECT_EQ(Reports(log, "no icon named 'Tractor'"), 1) << "reported once";
  EXPECT_EQ(Reports(log, "Wheat"), 0);
}

TEST_F(UiBatcherTest, WorldCommandsNeedACameraAndFaceUp) {
  auto sign = Command(UiDrawKind::Rect, {0, 0}, {100, 50});
  sign.InWorld = true;
  sign.World = glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, 0.0f});
  batcher.Add(sign);
  EXPECT_EQ(batcher.QuadCount(), 0u) << "no camera draws the world";

  const glm::mat4 camera(1.0f);
  batcher.Begin({540.0f, 960.0f}, &camera, font.get(), FontTexture);
  batcher.Add(sign);
  ASSERT_EQ(batcher.QuadCount(), 1u);
  EXPECT_TRUE(batcher.Batches()[0].InWorld);
  // The first corner is the top-left: canvas y up, so the top edge is Max.y.
  EXPECT_EQ(batcher.Vertices()[0].Position, glm::vec3(0.0f, 53.0f, 0.0f));
  // Vertex 3 is the bottom left: Min.y plus the translation, 0 + 3 = 3, against 50 + 3 = 53 at the
  // top.
  EXPECT_EQ(batcher.Vertices()[3].Position, glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(UiBatcherTest, TextIsAlignedInItsRectangle) {
  auto text = Command(UiDrawKind::Text, {0, 0}, {400, 100});
  text.Text = "Sell";
  text.FontSize = 40.0f;
  // The expected edges come from the font's own measure of the line, so they don't depend on fixed
  // glyph widths: centred text has half of the spare 400 - width on its left, right-aligned text
  // all of it.
  const float width = font->LineWidth("Sell", 40.0f);
  struct Case {
    engine::TextAlign Align;
    float Left;
  };
  for (const Case& c : {Case{engine::TextAlign::Left, 0.0f}, Case{engine::TextAlign::Center, (400.0f - width) / 2},
                        Case{engine::TextAlign::Right, 400.0f - width}}) {
    // A fresh Begin for each case keeps the count at four quads, one per letter, and keeps the
    // last case's corners out of the minimum.
    batcher.Begin({540.0f, 960.0f}, nullptr, font.get(), FontTexture);
    text.Align = c.Align;
    batcher.Add(text);
    ASSERT_EQ(batcher.QuadCount(), 4u);
    float minX = 1e9f;
    for (const auto& v : batcher.Vertices()) minX = std::min(minX, v.Position.x);
    // The first glyph's bitmap starts a few pixels from the pen (its bearing and margin).
    EXPECT_NEAR(minX, c.Left, 8.0f) << static_cast<int>(c.Align);
  }
}

} // namespace
