// The OpenGL renderer drawing real frames under SDL's offscreen driver (Mesa's software OpenGL),
// read back from the screenshot PNG or the frame buffer.
#include "DecodedPng.h"

#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using glm::ivec2;
using glm::ivec3;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Draws real frames and compares their pixels and draw statistics with values worked out from the
// lighting formula, the camera's projection and the widgets' rectangles. SetUp borrows one context
// shared by the whole run and gives the engine a new renderer, keeping a plain pointer to it for
// reading back. A test loads a scene, runs frames or sends interface commands straight to the
// renderer, and then reads pixels or statistics, which describe the latest frame, so they must be
// read before the next draw. Some tests draw the same registry with a second renderer under other
// settings and compare the results.
constexpr ivec2 FrameSize{540, 960};
constexpr vec3 Up{0.0f, 1.0f, 0.0f};
constexpr vec4 SkyColor{0.50f, 0.70f, 0.90f, 1.0f};
constexpr vec4 GroundColor{0.30f, 0.60f, 0.20f, 1.0f};
constexpr vec4 BoxColor{0.80f, 0.25f, 0.20f, 1.0f};
constexpr vec4 PanelColor{0.10f, 0.20f, 0.90f, 1.0f};
constexpr vec3 Ambient{0.30f};
// Normalized, this is about (-0.259, -0.864, -0.432). AddSun turns the sun along it and Lit uses
// it for the expected colours, so the scene and the sums change together.
const vec3 LightDirection = glm::normalize(vec3(-0.3f, -1.0f, -0.5f));

// Clamping comes before scaling, so a colour lit beyond 1 ends at 255 as it does in an 8-bit frame
// buffer. A channel of 0.25 gives 63.75 and rounds to 64.
ivec3 Bytes(vec3 color) { return ivec3(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f)); }
// Lambert with a white light of intensity 1: what the renderer promises for an opaque surface.
vec3 Lit(vec4 albedo, vec3 normal, vec3 emission = vec3(0.0f)) {
  // The max leaves a surface turned away from the light with ambient alone. For Up the dot is
  // 0.864, so the factor is 1.164 and BoxColor's red of 0.8 becomes 0.931, byte 237.
  return vec3(albedo) * (Ambient + std::max(glm::dot(normal, -LightDirection), 0.0f)) + emission;
}

::testing::AssertionResult Near(ivec3 actual, ivec3 expected, int tolerance = 3) {
  // Each channel is held to the tolerance by itself, so three small errors do not add up to a
  // failure. The result carries both colours for the failure message and also serves as a plain
  // condition when pixels are counted.
  const ivec3 d = glm::abs(actual - expected);
  if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x << ", " << expected.y
                                       << ", " << expected.z << ")";
}

class RenderTest : public testing_support::EngineFixture {
protected:
  // One context for the whole run, as the game keeps one for its life: the GL driver stays
  // loaded until the process ends instead of being loaded and unloaded for every test.
  static engine::OffscreenContext* SharedContext(std::string* error) {
    // The initialiser runs on the first call only, and its result is kept, null included. The
    // error text is therefore filled only by the call that runs it.
    static engine::OffscreenContext* context = [error] {
      // No display server here: anything in the process that starts SDL's video gets the
      // offscreen driver (the context also asks for it itself).
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      // Releasing the pointer gives up ownership, so no destructor closes the context at exit and
      // it outlasts the renderers of all the tests.
      return engine::OffscreenContext::Create(FrameSize, error).release();
    }();
    return context;
  }

  void SetUp() override {
    std::string error;
    context = SharedContext(&error);
    // A fatal failure here leaves SetUp, and GoogleTest then skips the test's body, so the tests
    // can use context and gl without checking them.
    ASSERT_TRUE(context) << "no OpenGL context under SDL's offscreen video driver; these tests need Mesa's "
                            "software OpenGL (scripts/install-deps installs it): "
                         << error;
    EngineFixture::SetUp();
    auto renderer = engine::GlRenderer::Create(*context, &error);
    ASSERT_TRUE(renderer) << error;
    // The plain pointer has to be taken before the move, which leaves the local owner empty.
    gl = renderer.get();
    engine->SetRenderer(std::move(renderer));
  }

  static engine::SceneObject& AddCamera(engine::Scene& scene, vec3 position, vec3 target, vec4 clear = SkyColor) {
    auto& object = scene.CreateObject("Camera");
    object.LocalPosition = position;
    // The look rotation needs a unit direction that is not parallel to Up, because its sideways
    // axis comes from their cross product. A camera looking straight down would need another up
    // vector.
    object.LocalRotation = glm::quatLookAt(glm::normalize(target - position), Up);
    object.AddComponent<engine::Camera>().ClearColor = clear;
    return object;
  }
  static void AddSun(engine::Scene& scene) {
    auto& sun = scene.CreateObject("Sun");
    sun.LocalRotation = glm::quatLookAt(LightDirection, Up);
    auto& light = sun.AddComponent<engine::DirectionalLight>();
    light.Color = vec3(1.0f);
    light.Intensity = 1.0f;
    light.Ambient = Ambient;
  }
  // The material is taken as a shared pointer, so meshes given the same one share its colour and
  // texture, and a later change to it reaches them all.
  static engine::MeshRenderer& AddMesh(engine::Scene& scene, std::string name, engine::MeshPart part, vec3 at,
                                       std::shared_ptr<engine::Material> material) {
    auto& object = scene.CreateObject(std::move(name));
    object.LocalPosition = at;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Primitive(part));
    renderer.SharedMaterial = std::move(material);
    return renderer;
  }
  // A screen-space widget at a pixel rectangle (x, y from the top-left).
  static engine::SceneObject& AddWidget(engine::SceneObject& canvas, std::string name, vec2 at, vec2 size) {
    auto& object = canvas.OwnerScene().CreateObject(std::move(name), &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the parent's top-left corner, where y grows upward. With
    // the anchors together SizeDelta is the size itself, and the y offset must be negated: a
    // widget at (20, 20) gets (20, -20).
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
    rect.SizeDelta = size;
    rect.AnchoredPosition = {at.x, -at.y};
    return object;
  }
  static engine::SceneObject& AddCanvas(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    return canvas;
  }

  // Needs an object named Camera with a Camera component in the active scene, as AddCamera makes.
  // The result is dereferenced unchecked, so scenes without a camera must not use ScreenOf.
  engine::Camera& TheCamera() { return *Active().Find("Camera")->GetComponent<engine::Camera>(); }
  ivec2 ScreenOf(vec3 world) {
    // Flooring picks the pixel that contains the point. The y is used without a flip, so it counts
    // down from the top just as the rows of a Frame do.
    const vec3 p = TheCamera().WorldToScreenPoint(world, vec2(FrameSize));
    return ivec2(glm::floor(vec2(p)));
  }

  // The frame buffer as it stands, top row first.
  struct Frame {
    std::vector<uint8_t> Rgba;
    ivec2 Size{0};
    ivec3 At(ivec2 p) const {
      // A probe off the frame is recorded as a failure and returns before the index is formed, so
      // a wrong projection shows up as a message instead of a read past the buffer.
      if (p.x < 0 || p.y < 0 || p.x >= Size.x || p.y >= Size.y) {
        ADD_FAILURE() << "pixel (" << p.x << ", " << p.y << ") is off the frame";
        return ivec3(-1);
      }
      // Rows are packed four bytes to a pixel. In a frame 540 wide, pixel (60, 880) is number
      // 475260 and starts at byte 1901040. Alpha, the fourth byte, is left out of the comparison.
      const size_t i = (static_cast<size_t>(p.y) * Size.x + p.x) * 4;
      return {Rgba[i], Rgba[i + 1], Rgba[i + 2]};
    }
  };
  Frame Read() {
    Frame frame;
    // A fatal assertion can't be used in a function that returns a value. If reading fails and the
    // size stays zero, At reports each later probe as off the frame.
    EXPECT_TRUE(gl->ReadPixels(frame.Rgba, frame.Size));
    return frame;
  }
  // Draws the scene as it stands with these interface commands in place of the UI's.
  Frame DrawCommands(const std::vector<engine::UiDrawCommand>& commands) {
    // This goes straight to the renderer without stepping the engine, so the scene's own canvases
    // add nothing and only the given commands are drawn over it.
    gl->Render(engine->RenderRegistry(), commands);
    return Read();
  }

  engine::OffscreenContext* context = nullptr;
  // The engine owns the renderer, and this only points at it. A test that calls SetRenderer again
  // must point this at the new one too, or it would read from a renderer the engine no longer
  // uses.
  engine::GlRenderer* gl = nullptr;
};

TEST_F(RenderTest, ScreenshotShowsTheLitFarmUnderThePanel) {
  LoadScene([](engine::Scene& scene) {
    AddCamera(scene, {0.0f, 6.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    AddMesh(scene, "Ground", engine::MeshPart::Plane(40.0f, 40.0f), {}, engine::Material::Make(GroundColor));
    // The box is one unit high and centred at 0.5, so it stands on the ground with its top at y =
    // 1 and its front at z = 0.5, the heights and depths probed below.
    AddMesh(scene, "Box", engine::MeshPart::Box(vec3(1.0f)), {0.0f, 0.5f, 0.0f}, engine::Material::Make(BoxColor));
    auto& canvas = AddCanvas(scene);
    AddWidget(canvas, "Panel", {20.0f, 20.0f}, {200.0f, 100.0f}).AddComponent<engine::Image>().color = PanelColor;
  });
  Frames(1);

  testing_support::TempFolder folder;
  const auto file = folder / "farm.png";
  std::string error;
  ASSERT_TRUE(engine->Renderer().Screenshot(file, &error)) << error;
  const auto png = render_test::ReadPng(file);
  ASSERT_TRUE(png) << file << " is not a readable PNG";
  ASSERT_EQ(png->Width, FrameSize.x);
  ASSERT_EQ(png->Height, FrameSize.y);
  auto at = [&](ivec2 p) { return png->At(p.x, p.y); };

  EXPECT_TRUE(Near(at({120, 70}), Bytes(PanelColor))) << "inside the panel (top-left of the picture)";
  // The panel covers x from 20 up to 220 and y from 20 up to 120. Probing its very first pixel
  // catches an offset of one, and x = 230 lies just past its right edge.
  EXPECT_TRUE(Near(at({20, 20}), Bytes(PanelColor))) << "the panel's first pixel";
  EXPECT_TRUE(Near(at({270, 8}), Bytes(SkyColor))) << "beyond the ground's far edge: the camera's clear colour";
  EXPECT_TRUE(Near(at({230, 70}), Bytes(SkyColor))) << "just right of the panel";

  // Ground near the bottom of the picture, well clear of the box.
  const ivec2 groundPixel{60, 880};
  // A pixel's number names its corner, so half a pixel is added to send the ray through its
  // middle.
  const engine::Ray ray = TheCamera().ScreenPointToRay(vec2(groundPixel) + 0.5f, vec2(FrameSize));
  // Solves Origin.y + t * Direction.y = 0 for the distance t at which the ray meets the ground
  // plane. The camera is above the ground and the ray points down, so t is positive.
  const vec3 hit = ray.GetPoint(-ray.Origin.y / ray.Direction.y);
  // The plane is 40 across and centred on the origin, so it ends 20 away on each side. Both checks
  // guard the probe itself: if the camera moves, they fail before a misleading colour does.
  ASSERT_LT(std::max(std::abs(hit.x), std::abs(hit.z)), 20.0f) << "the pixel must look at the ground";
  ASSERT_GT(glm::length(vec2(hit.x, hit.z)), 2.0f) << "and not at the box";
  EXPECT_TRUE(Near(at(groundPixel), Bytes(Lit(GroundColor, Up))));

  // The box: its top faces the light more than its front does, and both are lit beyond ambient.
  const ivec3 top = at(ScreenOf({0.0f, 1.0f, 0.0f}));
  const ivec3 front = at(ScreenOf({0.0f, 0.3f, 0.5f}));
  EXPECT_TRUE(Near(top, Bytes(Lit(BoxColor, Up))));
  EXPECT_TRUE(Near(front, Bytes(Lit(BoxColor, {0.0f, 0.0f, 1.0f}))));
  // Ambient alone gives red 0.24, byte 61. The front's dot of 0.432 raises it to byte 149, and the
  // top's 0.864 to byte 237, so both margins of 40 are met with room to spare.
  EXPECT_GT(front.r, Bytes(vec3(BoxColor) * Ambient).r + 40) << "the front gets direct light too";
  EXPECT_GT(top.r, front.r + 40);
}

TEST_F(RenderTest, LabelsDrawGlyphsFromTheFont) {
  LoadScene([](engine::Scene& scene) {
    auto& canvas = AddCanvas(scene);
    auto& panel = AddWidget(canvas, "Panel", {40.0f, 200.0f}, {460.0f, 120.0f});
    panel.AddComponent<engine::Image>().color = PanelColor;
    // The label is a child of the panel, so its (0, 0) is the panel's corner. Both cover x 40 to
    // 500 and y 200 to 320 on screen, the area counted below.
    auto& label = AddWidget(panel, "Label", {0.0f, 0.0f}, {460.0f, 120.0f}).AddComponent<engine::Text>();
    label.text = "HARVEST";
    label.FontSize = 64.0f;
    label.color = vec4(1.0f);
  });
  Frames(1);
  const Frame frame = Read();
  int white = 0, panel = 0, total = 0;
  for (int y = 200; y < 320; ++y)
    for (int x = 40; x < 500; ++x, ++total) {
      const ivec3 p = frame.At({x, y});
      // The panel's red is only 26, so it can't pass for white. Blended pixels on the letters'
      // edges may fall in neither count, so the two need not add up to the total.
      if (glm::all(glm::greaterThan(p, ivec3(230)))) ++white;
      if (Near(p, Bytes(PanelColor))) ++panel;
    }
  // The area is 460 x 120, or 55200 pixels, so the letters must fill more than 1104 of them and
  // the bare panel more than 27600.
  EXPECT_GT(white, total / 50) << "the letters show in the label's colour";
  EXPECT_GT(panel, total / 2) << "around and between them the panel shows";
  // Centred: the middle column of the label crosses a letter, the far left does not.
  int leftWhite = 0;
  // These 40 columns are the panel's left margin. Text aligned to the left instead of centred
  // would put the H here.
  for (int y = 200; y < 320; ++y)
    for (int x = 40; x < 80; ++x) leftWhite += glm::all(glm::greaterThan(frame.At({x, y}), ivec3(230)));
  EXPECT_EQ(leftWhite, 0);
}

TEST_F(RenderTest, InterfaceShapesFillsAndClipsReachThePixels) {
  LoadScene([](engine::Scene&) {});
  using engine::FillMethod;
  using engine::UiDrawKind;
  const vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  // Builds a plain red command in pixels from the top-left. Each case below then changes just the
  // one property it is about.
  auto command = [&](UiDrawKind kind, vec2 min, vec2 max) {
    engine::UiDrawCommand c;
    c.Kind = kind;
    c.Min = min;
    c.Max = max;
    c.Color = red;
    return c;
  };
  std::vector<engine::UiDrawCommand> commands;
  commands.push_back(command(UiDrawKind::Rect, {10, 10}, {110, 60}));
  // The reference is finished with before the next command is added, because a growing vector may
  // move its elements and leave the reference dangling. The same holds for the other references
  // below.
  auto& horizontal = commands.emplace_back(command(UiDrawKind::Image, {10, 100}, {210, 150}));
  horizontal.Fill = FillMethod::Horizontal;
  // Half of x 10 to 210 ends at 110, so the probes at 60 and 160 sit in the middle of the filled
  // and the empty half.
  horizontal.FillAmount = 0.5f;
  auto& vertical = commands.emplace_back(command(UiDrawKind::Image, {10, 200}, {110, 300}));
  vertical.Fill = FillMethod::Vertical;
  // A quarter of the 100 pixel height, counted from the bottom, leaves y 275 to 300. The probe at
  // 290 is inside and the one at 210 is well above.
  vertical.FillAmount = 0.25f;
  auto& radial = commands.emplace_back(command(UiDrawKind::Image, {300, 100}, {400, 200}));
  radial.Fill = FillMethod::Radial360;
  // The turn goes round the centre (350, 150). A quarter from twelve o'clock covers the upper
  // right, where (375, 125) lies; (325, 175) is in the opposite corner.
  radial.FillAmount = 0.25f;
  // The disc has its centre at (350, 350) and a radius of 50. The probe at (303, 303) is about 66
  // from the centre, so it is off the disc though inside the command's rectangle.
  commands.emplace_back(command(UiDrawKind::Image, {300, 300}, {400, 400})).Sprite = "circle";
  auto& clipped = commands.emplace_back(command(UiDrawKind::Rect, {10, 400}, {210, 450}));
  clipped.ClipMin = {10, 400};
  clipped.ClipMax = {110, 450};
  // The top-left corner is an arc round (320, 520). Pixel (301, 501) is about 26 from that point,
  // beyond the radius of 20, while (305, 530) is below the arc on the straight side.
  commands.emplace_back(command(UiDrawKind::Rect, {300, 500}, {400, 560})).CornerRadius = 20.0f;
  // The renderer made in SetUp is given no icon atlas, so this name is drawn as a disc in the
  // command's colour with the letter on top.
  commands.emplace_back(command(UiDrawKind::Image, {10, 600}, {110, 700})).Sprite = "icon:A";

  const Frame frame = DrawCommands(commands);
  const ivec3 shown = Bytes(vec3(red)), none{0, 0, 0}; // no camera: the frame clears to black
  struct Probe {
    ivec2 At;
    ivec3 Expected;
    const char* What;
  };
  const Probe probes[] = {
      {{60, 35}, shown, "plain rectangle"},
      {{111, 35}, none, "right of the rectangle"},
      {{60, 125}, shown, "horizontal fill: the left half"},
      {{160, 125}, none, "horizontal fill: not the right half"},
      {{60, 290}, shown, "vertical fill: the bottom quarter"},
      {{60, 210}, none, "vertical fill: not the top"},
      {{375, 125}, shown, "radial fill: the first quarter turn, clockwise from twelve"},
      {{325, 175}, none, "radial fill: not the third quarter"},
      {{350, 350}, shown, "circle: the middle"},
      {{303, 303}, none, "circle: not the corner"},
      {{60, 425}, shown, "clipped rectangle: inside the clip"},
      {{160, 425}, none, "clipped rectangle: outside the clip"},
      {{350, 530}, shown, "rounded rectangle: the middle"},
      {{301, 501}, none, "rounded rectangle: not the corner"},
      {{305, 530}, shown, "rounded rectangle: the straight edge"},
      {{12, 602}, none, "icon: a disc, not its corner"},
  };
  for (const Probe& probe : probes) EXPECT_TRUE(Near(frame.At(probe.At), probe.Expected)) << probe.What;

  int letter = 0;
  // The window stays 10 pixels inside the icon. The disc is pure red, with no green or blue, so
  // only the letter's pixels can exceed 230 in all three channels.
  for (int y = 610; y < 690; ++y)
    for (int x = 20; x < 100; ++x) letter += glm::all(glm::greaterThan(frame.At({x, y}), ivec3(230)));
  EXPECT_GT(letter, 100) << "the icon's letter is drawn in white over the disc";
}

// An icon is its picture in its own colours, straightened from the atlas's premultiplied pixels;
// the command's colour only fades it.
TEST_F(RenderTest, IconsDrawTheirPicturesAndFadeWithAlpha) {
  std::string error;
  const std::vector<engine::IconGlyph> glyphs = {{"Apple", 0x1F34E}};
  std::shared_ptr<const engine::IconAtlas> icons = engine::IconAtlas::Build(ACREFIELD_ICON_FONT_PATH, glyphs, &error);
  ASSERT_TRUE(icons) << error;
  auto renderer = engine::GlRenderer::Create(*context, &error, {.Icons = icons});
  ASSERT_TRUE(renderer) << error;
  // SetUp's renderer has no atlas and is replaced, so gl is moved to the new one before ownership
  // passes to the engine.
  gl = renderer.get();
  engine->SetRenderer(std::move(renderer));
  LoadScene([](engine::Scene&) {});

  std::vector<engine::UiDrawCommand> commands(2);
  for (size_t i = 0; i < commands.size(); ++i) {
    commands[i].Kind = engine::UiDrawKind::Image;
    commands[i].Sprite = "icon:Apple";
    // The second icon is the same size and exactly 200 pixels to the right, so pixel (x, y) of one
    // matches (x + 200, y) of the other.
    commands[i].Min = {10.0f + 200.0f * static_cast<float>(i), 10.0f};
    commands[i].Max = commands[i].Min + vec2(136.0f);
    // The blue is there to be ignored: an icon multiplied by it would lose its red. Only the alpha
    // should have an effect, 1 for the first icon and 0.5 for the second.
    commands[i].Color = {0.0f, 0.0f, 1.0f, i == 0 ? 1.0f : 0.5f};
  }
  const Frame frame = DrawCommands(commands);
  int red = 0, faded = 0;
  for (int y = 10; y < 146; ++y)
    for (int x = 10; x < 146; ++x) {
      const ivec3 full = frame.At({x, y}), half = frame.At({x + 200, y});
      // Keeps only clearly red pixels, which leaves out the background, soft edges and parts of
      // other colours, where halving could not be judged well.
      if (full.r < 150 || full.r < full.g + 60 || full.r < full.b + 60) continue;
      ++red;
      // The frame behind is black, so half alpha should give half the value: a red of 200 must
      // come out between 97 and 103. The blue must not rise above that of the full icon.
      faded += std::abs(half.r - full.r / 2) <= 3 && half.b <= full.b;
    }
  // One third of the 136 x 136 square is 6165 pixels, enough to show that the picture fills its
  // rectangle instead of being a small mark in it.
  EXPECT_GT(red, 136 * 136 / 3) << "a red apple, not tinted blue";
  EXPECT_GT(faded, red * 9 / 10) << "half as bright over black at half alpha";
}

TEST_F(RenderTest, WorldSpaceCommandsDrawThroughTheMainCamera) {
  LoadScene([](engine::Scene& scene) { AddCamera(scene, {0.0f, 2.0f, 5.0f}, {0.0f, 2.0f, 0.0f}); });
  engine::UiDrawCommand sign;
  sign.Kind = engine::UiDrawKind::Rect;
  sign.InWorld = true;
  // One canvas unit is a centimetre; the sign is a metre square standing at (0, 2, 0).
  sign.World = glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), vec3(0.01f));
  // The rectangle is centred on its own origin, and 50 units x 0.01 is half a metre, so the sign
  // spans y 1.5 to 2.5. The probe at 2.4 is on it and the one at 2.7 is above.
  sign.Min = {-50.0f, -50.0f};
  sign.Max = {50.0f, 50.0f};
  sign.Color = {1.0f, 1.0f, 0.0f, 1.0f};
  const Frame frame = DrawCommands({sign});
  EXPECT_TRUE(Near(frame.At(ScreenOf({0.0f, 2.0f, 0.0f})), {255, 255, 0})) << "the sign's centre";
  EXPECT_TRUE(Near(frame.At(ScreenOf({0.4f, 2.4f, 0.0f})), {255, 255, 0})) << "near its top-right corner";
  EXPECT_TRUE(Near(frame.At(ScreenOf({0.0f, 2.7f, 0.0f})), Bytes(SkyColor))) << "above it";
}

TEST_F(RenderTest, EmissionOverrideGlowsOnlyItsOwnObject) {
  auto shared = engine::Material::Make(BoxColor);
  LoadScene([&](engine::Scene& scene) {
    AddCamera(scene, {0.0f, 6.0f, 6.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    AddMesh(scene, "Plain", engine::MeshPart::Box(vec3(1.0f)), {-1.5f, 0.5f, 0.0f}, shared);
    // Both boxes hold the same material pointer, so the glow can only come from this renderer's
    // property block. The plain box then shows whether the override leaks into another draw.
    auto& glowing = AddMesh(scene, "Glowing", engine::MeshPart::Box(vec3(1.0f)), {1.5f, 0.5f, 0.0f}, shared);
    engine::MaterialPropertyBlock block;
    glowing.GetPropertyBlock(block);
    block.SetColor("_EmissionColor", {0.0f, 0.5f, 0.5f, 1.0f});
    glowing.SetPropertyBlock(block);
  });
  Frames(1);
  const Frame frame = Read();
  EXPECT_TRUE(Near(frame.At(ScreenOf({-1.5f, 1.0f, 0.0f})), Bytes(Lit(BoxColor, Up))));
  // Emission is added after the lighting. The top face's (0.931, 0.291, 0.233) plus (0, 0.5, 0.5)
  // gives bytes (237, 202, 187).
  EXPECT_TRUE(Near(frame.At(ScreenOf({1.5f, 1.0f, 0.0f})), Bytes(Lit(BoxColor, Up, {0.0f, 0.5f, 0.5f}))));
  EXPECT_EQ(shared->EmissionColor, vec4(0.0f, 0.0f, 0.0f, 1.0f)) << "the shared material is untouched";
}

TEST_F(RenderTest, ParticleBurstDrawsBillboardsUntilItDies) {
  engine::ParticleSystem* burst = nullptr;
  LoadScene([&](engine::Scene& scene) {
    // The camera clears to black instead of the sky colour, so white puffs stand out and the last
    // check can ask for pure black once they are gone.
    AddCamera(scene, {0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& cloud = scene.CreateObject("Cloud");
    burst = &cloud.AddComponent<engine::ParticleSystem>();
    burst->Count = 30;
    burst->Speed = 0.5f;
    burst->Size = 1.0f;
    burst->Lifetime = 1.0f;
  });
  burst->Play();
  Frames(1);
  // The count equals the burst's Count, so all the particles appear in the first frame after Play.
  EXPECT_EQ(gl->LastFrame().Particles, 30);
  EXPECT_GT(Read().At(FrameSize / 2).r, 100) << "white puffs over the black background";

  // With the frame above this makes 62 frames, which must cover the lifetime of one second. A
  // shorter time step in the fixture would need more frames here.
  Frames(61);
  EXPECT_FALSE(burst->IsPlaying());
  EXPECT_EQ(gl->LastFrame().Particles, 0);
  EXPECT_TRUE(Near(Read().At(FrameSize / 2), {0, 0, 0}));
}

TEST_F(RenderTest, AGuideLineLiesOnTheGroundInDashesWithItsHead) {
  engine::LineRenderer* line = nullptr;
  LoadScene([&](engine::Scene& scene) {
    AddCamera(scene, {0.0f, 10.0f, 7.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    AddMesh(scene, "Ground", engine::MeshPart::Plane(40.0f, 40.0f), {}, engine::Material::Make(GroundColor));
    AddMesh(scene, "Post", engine::MeshPart::Box(vec3(1.0f, 2.0f, 1.0f)), {0.0f, 1.0f, 3.0f},
            engine::Material::Make(BoxColor));
    line = &scene.CreateObject("Line").AddComponent<engine::LineRenderer>();
    line->Width = 0.6f;
    line->Color = {1.0f, 1.0f, 0.0f, 1.0f};
    line->DashLength = 1.0f;
    line->ArrowLength = 1.0f;
    // Point 0 is the tip, so the head takes x -4 to -3 and the dashes start behind it: a dash from
    // -3 to -2, a gap to -1, a dash to 0. The probes at -2.5, -1.5 and -0.5 hit their middles.
    line->SetPosition(0, {-4.0f, 0.1f, 0.0f});
    line->SetPosition(1, {4.0f, 0.1f, 0.0f});
  });
  Frames(1);
  const Frame frame = Read();
  const ivec3 yellow{255, 255, 0};
  const ivec3 ground = Bytes(Lit(GroundColor, Up));
  EXPECT_TRUE(Near(frame.At(ScreenOf({-3.7f, 0.1f, 0.0f})), yellow)) << "the head near its tip";
  EXPECT_TRUE(Near(frame.At(ScreenOf({-2.5f, 0.1f, 0.0f})), yellow)) << "the first dash";
  EXPECT_TRUE(Near(frame.At(ScreenOf({-1.5f, 0.1f, 0.0f})), ground)) << "the gap after it";
  EXPECT_TRUE(Near(frame.At(ScreenOf({-0.5f, 0.1f, 0.0f})), yellow)) << "the second dash";
  // Half the width is 0.3, so z = 0.6 is clear of the ribbon but still on the ground.
  EXPECT_TRUE(Near(frame.At(ScreenOf({-2.5f, 0.1f, 0.6f})), ground)) << "beside the ribbon";
  // One triangle for the head and two for the ribbon. The dashes add none, so the gaps are not
  // made by splitting the ribbon into pieces.
  EXPECT_EQ(gl->LastFrame().LineTriangles, 3);

  // What stands in front of the line hides it.
  line->DashLength = 0.0f;
  line->SetPosition(0, {0.0f, 0.1f, 1.0f});
  line->SetPosition(1, {0.0f, 0.1f, 5.0f});
  Frames(1);
  // The sight line from the camera at (0, 10, 7) through the post's top at (0, 2, 3) goes on to
  // meet the line's height at z = 2.05, which is within 1 to 5. Without a depth test this pixel
  // would be yellow.
  EXPECT_TRUE(Near(Read().At(ScreenOf({0.0f, 2.0f, 3.0f})), Bytes(Lit(BoxColor, Up))));
  EXPECT_TRUE(Near(Read().At(ScreenOf({0.0f, 0.1f, 4.8f})), yellow)) << "beyond the post";

  line->Object().SetActive(false);
  Frames(1);
  EXPECT_EQ(gl->LastFrame().LineTriangles, 0);
  EXPECT_TRUE(Near(Read().At(ScreenOf({-2.5f, 0.1f, 0.0f})), ground));
}

TEST_F(RenderTest, ScreenshotsExplainWhyTheyCannotBeWritten) {
  std::string error;
  // No frame has run yet, so the renderer has nothing to save. This has to stay ahead of the
  // Frames call below.
  EXPECT_FALSE(gl->Screenshot(std::filesystem::temp_directory_path() / "never.png", &error));
  EXPECT_NE(error.find("nothing has been drawn"), std::string::npos) << error;

  LoadScene([](engine::Scene&) {});
  // Even an empty scene counts as drawn, so the second attempt gets past the first refusal and
  // fails on the folder instead.
  Frames(1);
  testing_support::TempFolder folder;
  const auto missing = folder / "no-such-folder" / "shot.png";
  EXPECT_FALSE(gl->Screenshot(missing, &error));
  EXPECT_NE(error.find(missing.string()), std::string::npos) << "the message names the file: " << error;
}

TEST_F(RenderTest, MaterialTexturesAreLookedUpByName) {
  engine::MeshRenderer* ground = nullptr;
  LoadScene([&](engine::Scene& scene) {
    AddCamera(scene, {0.0f, 5.0f, 3.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    ground = &AddMesh(scene, "Ground", engine::MeshPart::Plane(4.0f, 4.0f), {}, engine::Material::Make(vec4(1.0f)));
  });
  // Two-by-two: dark left column, bright right column.
  const uint8_t pixels[] = {40, 40, 40, 255, 250, 250, 250, 255, 40, 40, 40, 255, 250, 250, 250, 255};
  gl->SetTexture("columns", 2, 2, pixels);
  // The material holds only a name, so the texture registered under it is picked up in the next
  // frame. Assigning another name below works the same way, without touching the mesh.
  ground->SharedMaterial->Texture = "columns";
  Frames(1);
  const Frame textured = Read();
  // A quarter and three quarters across the plane: the middles of the two columns.
  const ivec2 left = ScreenOf({-1.0f, 0.0f, 0.0f}), right = ScreenOf({1.0f, 0.0f, 0.0f});
  // The plane spans -2 to 2, with one column on each side of 0. By Lit's formula the bright column
  // goes past full and is clipped while the dark one stays near 47, so a margin of 60 is enough to
  // tell them apart.
  EXPECT_LT(textured.At(left).r + 60, textured.At(right).r);

  ground->SharedMaterial->Texture = "no-such-texture";
  Frames(1);
  const Frame plain = Read();
  EXPECT_TRUE(Near(plain.At(left), plain.At(right), 1)) << "an unknown texture draws the plain colour";
}

// Every kind of piece at once: the shapes, a capsule's three pieces, a mirrored object, tints,
// textures at two scales, colour and emission overrides, and a heap of one mesh and material.
void BuildMixedScene(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Camera");
  camera.LocalPosition = {0.0f, 7.0f, 9.0f};
  // The camera looks at the origin, so its direction is simply its own position negated.
  camera.LocalRotation = glm::quatLookAt(glm::normalize(-camera.LocalPosition), Up);
  camera.AddComponent<engine::Camera>().ClearColor = SkyColor;
  auto& sun = scene.CreateObject("Sun");
  sun.LocalRotation = glm::quatLookAt(LightDirection, Up);
  sun.AddComponent<engine::DirectionalLight>().Ambient = Ambient;

  auto add = [&scene](std::shared_ptr<const engine::Mesh> mesh, vec3 at, std::shared_ptr<engine::Material> material) {
    auto& object = scene.CreateObject("Piece");
    object.LocalPosition = at;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SharedMaterial = std::move(material);
    // A pointer is returned because the lambda's deduced return type would drop a reference and
    // try to copy the component. The callers use it to set a scale, a rotation or overrides
    // afterwards.
    return &renderer;
  };
  auto checker = engine::Material::Make(GroundColor);
  checker->Texture = "checker";
  checker->TextureScale = {8.0f, 8.0f};
  add(engine::Mesh::Primitive(engine::MeshPart::Plane(20.0f, 20.0f)), {}, checker);
  auto noise = engine::Material::Make(vec4(0.9f, 0.8f, 0.3f, 1.0f));
  noise->Texture = "noise";
  const engine::MeshPart shapes[] = {engine::MeshPart::Sphere(0.6f), engine::MeshPart::Cylinder(0.4f, 1.5f),
                                     engine::MeshPart::Capsule(0.4f, 1.8f), engine::MeshPart::Cone(0.5f, 1.2f)};
  // Odd shapes share the noise material while each even one gets its own, so the same frame holds
  // both materials in common and materials used once. The shapes stand at x -3, -1, 1 and 3.
  for (int i = 0; i < 4; ++i)
    add(engine::Mesh::Primitive(shapes[i]), {-3.0f + 2.0f * i, 0.9f, -2.0f},
        i % 2 ? noise : engine::Material::Make(BoxColor));
  // One mesh with two parts, each with its own offset and tint. The two trees below share it but
  // differ in scale or overrides, so those must be kept apart for each object even where pieces
  // share a call.
  auto tree = std::make_shared<const engine::Mesh>(
      std::vector{engine::MeshPart::Cylinder(0.15f, 1.0f).At({0, 0.5f, 0}).Tinted({0.5f, 0.3f, 0.1f, 1.0f}),
                  engine::MeshPart::Sphere(0.7f).At({0, 1.4f, 0}).Tinted({0.2f, 0.8f, 0.2f, 1.0f})});
  auto* mirrored = add(tree, {3.0f, 0.0f, 1.0f}, engine::Material::Make(vec4(1.0f)));
  // A negative scale on one axis reverses the winding of the triangles, so what counts as the
  // front is swapped. Drawn in one batch with unmirrored pieces and no allowance for this, the
  // wrong faces would be culled.
  mirrored->Object().LocalScale = {-1.0f, 1.0f, 1.0f};
  auto* glowing = add(tree, {-3.0f, 0.0f, 1.0f}, engine::Material::Make(vec4(1.0f)));
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", {0.6f, 0.6f, 1.0f, 1.0f});
  block.SetColor("_EmissionColor", {0.3f, 0.0f, 0.0f, 1.0f});
  glowing->SetPropertyBlock(block);
  // Cylinders and cones leaning every way, so the camera sees each from another side.
  for (int i = 0; i < 16; ++i) {
    const float turn = 0.39f * static_cast<float>(i);
    auto* leaning = add(engine::Mesh::Primitive(i % 2 ? engine::MeshPart::Cone(0.3f, 0.8f)
                                                      : engine::MeshPart::Cylinder(0.25f, 0.9f)),
                        {-4.0f + 0.55f * static_cast<float>(i), 2.6f + 0.4f * std::sin(turn), -0.5f},
                        engine::Material::Make(vec4(0.3f + 0.04f * static_cast<float>(i), 0.5f, 0.7f, 1.0f)));
    // The axis must have some length to be normalized, and the fixed 0.4 in y guarantees it
    // whatever the sine and cosine give.
    leaning->Object().LocalRotation =
        glm::angleAxis(0.8f * turn, glm::normalize(vec3(std::cos(turn), 0.4f, std::sin(2.0f * turn))));
  }
  auto unit = engine::Mesh::Primitive(engine::MeshPart::Box(vec3(0.3f)));
  auto crop = engine::Material::Make(vec4(0.9f, 0.7f, 0.2f, 1.0f));
  // Six columns by six rows to a layer, so 36 boxes lie on the ground and 24 on top. Box 40 is in
  // column 4, row 0, layer 1, at (0.28, 0.45, 1.5). A spacing of 0.32 leaves small gaps between
  // boxes 0.3 wide.
  for (int i = 0; i < 60; ++i)
    add(unit,
        {-1.0f + 0.32f * static_cast<float>(i % 6), 0.15f + 0.3f * static_cast<float>(i / 36),
         1.5f + 0.32f * static_cast<float>(i / 6 % 6)},
        crop);
}

TEST_F(RenderTest, InstancedDrawingGivesTheSamePixelsInFarFewerCalls) {
  LoadScene(BuildMixedScene);
  Frames(1);
  // The pixels must be read now, because the second renderer draws into the same context.
  const Frame instanced = Read();
  const engine::RenderStats batched = gl->LastFrame();

  std::string error;
  engine::GlRendererSettings perCall;
  perCall.Instancing = false;
  auto onePerCall = engine::GlRenderer::Create(*context, &error, perCall);
  ASSERT_TRUE(onePerCall) << error;
  // The scene has no canvas, so an empty command list gives this renderer the same input as the
  // engine's frame.
  onePerCall->Render(engine->RenderRegistry(), {});
  Frame single;
  ASSERT_TRUE(onePerCall->ReadPixels(single.Rgba, single.Size));
  const engine::RenderStats separate = onePerCall->LastFrame();

  // Fatal on purpose: the loop indexes both buffers by the first one's length, so unequal sizes
  // would read past the end of the other.
  ASSERT_EQ(instanced.Size, single.Size);
  size_t differing = 0;
  for (size_t i = 0; i < instanced.Rgba.size(); ++i) differing += instanced.Rgba[i] != single.Rgba[i];
  // No tolerance is allowed: batching may change how the pieces are sent but not a single byte of
  // the result.
  EXPECT_EQ(differing, 0u) << "bytes that differ between the two ways of drawing";
  EXPECT_EQ(batched.MeshPieces, separate.MeshPieces);
  EXPECT_EQ(separate.DrawCalls, separate.MeshPieces) << "one piece a call";
  // Pieces of one mesh, material and side facing the camera share a call: the heap is one.
  EXPECT_LT(batched.DrawCalls * 3, separate.DrawCalls);
  // The scene holds 87 pieces: 1 ground, 6 for the four shapes since the capsule counts as three,
  // 4 in the two trees, 16 leaning and 60 in the heap. The limit makes sure that the comparison
  // runs on nearly all of them.
  EXPECT_GE(separate.DrawCalls, 85);
  // The sides of cylinders and cones turned away from the camera are not sent at all.
  EXPECT_LT(batched.MeshTriangles * 20, separate.MeshTriangles * 19);
}

TEST_F(RenderTest, MeshesOutOfTheCamerasViewAreSkipped) {
  LoadScene([](engine::Scene& scene) {
    // The camera stands at z = 10 and looks towards negative z, so the box at z = 12 is behind it.
    // The other two are ruled out by the side of the view and by its far limit.
    AddCamera(scene, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    const auto box = engine::MeshPart::Box(vec3(1.0f));
    AddMesh(scene, "Ahead", box, {0.0f, 0.0f, 0.0f}, engine::Material::Make(BoxColor));
    AddMesh(scene, "Behind", box, {0.0f, 0.0f, 12.0f}, engine::Material::Make(BoxColor));
    AddMesh(scene, "FarLeft", box, {-40.0f, 0.0f, 0.0f}, engine::Material::Make(BoxColor));
    AddMesh(scene, "BeyondFar", box, {0.0f, 0.0f, -2000.0f}, engine::Material::Make(BoxColor));
    // Centred off to the side, but so wide that it reaches into the picture.
    AddMesh(scene, "Wall", engine::MeshPart::Box({40.0f, 1.0f, 1.0f}), {-19.0f, 3.0f, 0.0f},
            engine::Material::Make(PanelColor));
  });
  Frames(1);
  EXPECT_EQ(gl->LastFrame().MeshesCulled, 3);
  EXPECT_EQ(gl->LastFrame().MeshPieces, 2);
  const Frame frame = Read();
  EXPECT_TRUE(Near(frame.At(ScreenOf({-1.0f, 3.0f, 0.5f})), Bytes(Lit(PanelColor, {0.0f, 0.0f, 1.0f}))))
      << "the wall's end is drawn";

  // A mesh scaled up by its object reaches into the view from beyond it.
  Active().Find("FarLeft")->LocalScale = vec3(80.0f);
  Frames(1);
  EXPECT_EQ(gl->LastFrame().MeshesCulled, 2);
  // Without culling every mesh is drawn: the reference the benchmarks measure against.
  std::string error;
  engine::GlRendererSettings everything;
  everything.Culling = false;
  auto unculled = engine::GlRenderer::Create(*context, &error, everything);
  ASSERT_TRUE(unculled) << error;
  unculled->Render(engine->RenderRegistry(), {});
  EXPECT_EQ(unculled->LastFrame().MeshesCulled, 0);
  // Each of the five objects is a box, which is a single piece, so the pieces equal the meshes
  // once none is skipped.
  EXPECT_EQ(unculled->LastFrame().MeshPieces, 5);
}

} // namespace

// Rows of small crop-like units (cylinders, cones, spheres a dozen pixels wide) seen from afar, and
// one large ball near the camera.
void BuildSmallRoundUnits(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Camera");
  camera.LocalPosition = {0.0f, 17.0f, 13.0f};
  camera.LocalRotation = glm::quatLookAt(glm::normalize(-camera.LocalPosition), Up);
  camera.AddComponent<engine::Camera>().ClearColor = SkyColor;
  auto& sun = scene.CreateObject("Sun");
  sun.LocalRotation = glm::quatLookAt(LightDirection, Up);
  sun.AddComponent<engine::DirectionalLight>().Ambient = Ambient;
  // The parts are stacked: the cylinder from 0 to 0.36, the cone from there to 0.48, and the ball
  // from 0.45 to 0.65, covering the cone's tip.
  auto unit = std::make_shared<const engine::Mesh>(
      std::vector{engine::MeshPart::Cylinder(0.15f, 0.36f).At({0, 0.18f, 0}),
                  engine::MeshPart::Cone(0.17f, 0.12f).At({0, 0.42f, 0}).Tinted({1.0f, 0.9f, 0.6f, 1.0f}),
                  engine::MeshPart::Sphere(0.1f).At({0, 0.55f, 0}).Tinted({0.6f, 0.9f, 0.5f, 1.0f})});
  auto crop = engine::Material::Make(vec4(0.9f, 0.75f, 0.3f, 1.0f));
  // Twenty columns by ten rows, 0.42 apart, which spans x -4 to 3.98 and z -1 to 2.78.
  for (int i = 0; i < 200; ++i) {
    auto& object = scene.CreateObject("Unit");
    object.LocalPosition = {-4.0f + 0.42f * static_cast<float>(i % 20), 0.0f,
                            -1.0f + 0.42f * static_cast<float>(i / 20)};
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(unit);
    renderer.SharedMaterial = crop;
  }
  auto& ball = scene.CreateObject("Ball");
  // About 7.8 from the camera, against 21.4 for the origin among the units. With a radius of 1
  // against their 0.1 to 0.17 it is far larger on screen, so it must keep its full detail.
  ball.LocalPosition = {0.0f, 12.0f, 7.0f};
  auto& renderer = ball.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::Mesh::Primitive(engine::MeshPart::Sphere(1.0f)));
  renderer.SharedMaterial = engine::Material::Make(BoxColor);
}

TEST_F(RenderTest, SmallRoundShapesTakeFewerTrianglesAndLookTheSame) {
  LoadScene(BuildSmallRoundUnits);
  Frames(1);
  // Pixels and statistics are taken before the second renderer draws into the shared context.
  const Frame bySize = Read();
  const engine::RenderStats coarse = gl->LastFrame();

  std::string error;
  engine::GlRendererSettings allSlices;
  allSlices.DetailBySize = false;
  auto fullDetail = engine::GlRenderer::Create(*context, &error, allSlices);
  ASSERT_TRUE(fullDetail) << error;
  fullDetail->Render(engine->RenderRegistry(), {});
  Frame full;
  ASSERT_TRUE(fullDetail->ReadPixels(full.Rgba, full.Size));
  const engine::RenderStats fine = fullDetail->LastFrame();

  EXPECT_EQ(coarse.MeshPieces, fine.MeshPieces);
  // Fewer than half the triangles are allowed, although the ball costs the same in both pictures.
  EXPECT_LT(coarse.MeshTriangles * 2, fine.MeshTriangles) << "the units drawn with fewer slices";
  // Outlines move by less than a pixel and the facets shade a little differently: a pixel of one
  // picture with no colour near it a pixel away in the other is rare, and only on the units.
  ASSERT_EQ(bySize.Size, full.Size);
  // Looks for a colour within 24 on each channel among the nine pixels round p in the other
  // picture, so an outline that moves by one pixel still matches. The clamp keeps the search on
  // the frame at its borders.
  auto near = [](const Frame& a, const Frame& b, ivec2 p) {
    const ivec3 colour = a.At(p);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const ivec2 q = glm::clamp(p + ivec2(dx, dy), ivec2(0), b.Size - 1);
        const ivec3 d = glm::abs(b.At(q) - colour);
        if (std::max({d.x, d.y, d.z}) <= 24) return true;
      }
    return false;
  };
  // There is no ground in this scene, so the top-left pixel shows the clear colour. Taking it from
  // the frame lets covered compare exactly, free of rounding.
  const ivec3 sky = full.At({0, 0});
  auto covered = [sky](const Frame& frame) {
    size_t n = 0;
    for (int y = 0; y < frame.Size.y; ++y)
      for (int x = 0; x < frame.Size.x; ++x) n += frame.At({x, y}) != sky;
    return n;
  };
  size_t strays = 0;
  // Both directions are needed. A lone dark pixel in one picture has no match in the other, but
  // seen from the other side each sky pixel still finds sky beside it. A pixel that fails both
  // ways is counted once.
  for (int y = 0; y < full.Size.y; ++y)
    for (int x = 0; x < full.Size.x; ++x) strays += !near(bySize, full, {x, y}) || !near(full, bySize, {x, y});

  // The ball, large on screen, keeps every slice and every pixel.
  for (auto* object : Active().FindObjectsOfType<engine::MeshRenderer>())
    if (object->Object().Name == "Unit") object->Object().SetActive(false);
  Frames(1);
  // Frames redraws only the engine's own renderer, so the second one has to be told to draw the
  // changed scene.
  fullDetail->Render(engine->RenderRegistry(), {});
  EXPECT_EQ(gl->LastFrame().MeshPieces, 1);
  EXPECT_EQ(gl->LastFrame().MeshTriangles, fullDetail->LastFrame().MeshTriangles);
  const Frame ballBySize = Read();
  Frame ball;
  ASSERT_TRUE(fullDetail->ReadPixels(ball.Rgba, ball.Size));
  // The ball gets the same triangles from both renderers, so the pictures must agree byte for
  // byte. The neighbour search is not needed here.
  EXPECT_EQ(ballBySize.Rgba, ball.Rgba);

  // Taking away the ball's own pixels leaves those covered by units alone. Units hidden behind the
  // ball are not counted.
  const size_t unitPixels = covered(full) - covered(ball);
  EXPECT_GT(unitPixels, 20000u);
  // Fewer than one pixel in 40 may stray: for 20000 unit pixels, at most 499.
  EXPECT_LT(strays * 40, unitPixels) << strays << " of the units' " << unitPixels << " pixels stray";
}

// A subject kept hidden in the scene, pictured into a texture that an image shows: framed in the
// image with clear corners, never in the camera's view of the world, and drawn once per version
// by each renderer.
TEST_F(RenderTest, APictureShowsItsHiddenSubjectInAnImageDrawnOncePerVersion) {
  engine::MeshRenderer* box = nullptr;
  engine::Picture* picture = nullptr;
  LoadScene([&](engine::Scene& scene) {
    AddCamera(scene, {0.0f, 6.0f, 8.0f}, {0.0f, 0.0f, 0.0f});
    AddSun(scene);
    auto& studio = scene.CreateObject("Studio");
    // An inactive parent hides everything under it from the world, so the box becomes a child of
    // the studio and can be reached only through the picture's Subject.
    studio.SetActive(false);
    box = &AddMesh(scene, "Box", engine::MeshPart::Box(vec3(1.0f)), {0.0f, 0.5f, 0.0f}, engine::Material::Make(BoxColor));
    box->Object().SetParent(&studio);
    auto& canvas = AddCanvas(scene);
    auto& card = AddWidget(canvas, "Card", {100.0f, 100.0f}, {200.0f, 200.0f});
    card.AddComponent<engine::Image>().Sprite = "picture:box";
    picture = &card.AddComponent<engine::Picture>();
    // This must be the same name as the image's Sprite above, since the name is all that joins the
    // picture to the widget showing it.
    picture->Texture = "picture:box";
    picture->Size = {64, 64};
    picture->Subject = studio.SelfRef();
    picture->ViewDirection = {0.3f, 0.5f, 1.0f};
  });
  // These test the hue, not exact values, because the box's faces are lit differently and the 64
  // pixel picture is stretched over 200 pixels.
  auto reddish = [](ivec3 p) { return p.r > p.g + 60 && p.r > p.b + 60; };
  auto bluish = [](ivec3 p) { return p.b > p.r + 60 && p.b > p.g + 30; };

  Frames(1);
  EXPECT_EQ(gl->LastFrame().Pictures, 1);
  Frame frame = Read();
  EXPECT_TRUE(reddish(frame.At({200, 200}))) << "the box in the middle of the card";
  EXPECT_TRUE(Near(frame.At({104, 104}), Bytes(SkyColor))) << "the picture's clear corner shows what lies behind";
  EXPECT_TRUE(Near(frame.At(ScreenOf({0.0f, 0.5f, 0.0f})), Bytes(SkyColor))) << "the hidden box is not in the world";
  int boxPixels = 0;
  for (int y = 100; y < 300; ++y)
    for (int x = 100; x < 300; ++x) boxPixels += reddish(frame.At({x, y}));
  // A fifth of the card is 8000 pixels. A box framed too small would fall short of that even with
  // its middle in the right place.
  EXPECT_GT(boxPixels, 200 * 200 / 5) << "framed to fill the picture";

  Frames(1);
  EXPECT_EQ(gl->LastFrame().Pictures, 0) << "drawn once";
  // The subject changes but the picture's version does not, so the next frame must still show the
  // old red box.
  box->SharedMaterial = engine::Material::Make({0.2f, 0.3f, 0.9f, 1.0f});
  Frames(1);
  EXPECT_TRUE(reddish(Read().At({200, 200}))) << "a change shows only once the picture is retaken";
  picture->Retake();
  Frames(1);
  EXPECT_EQ(gl->LastFrame().Pictures, 1);
  EXPECT_TRUE(bluish(Read().At({200, 200})));

  std::string error;
  auto another = engine::GlRenderer::Create(*context, &error);
  ASSERT_TRUE(another) << error;
  gl = another.get();
  engine->SetRenderer(std::move(another));
  Frames(1);
  // The version has not changed since Retake, so this draw shows that each renderer keeps its own
  // record of what it has drawn.
  EXPECT_EQ(gl->LastFrame().Pictures, 1) << "a new renderer draws the pictures for itself";
  EXPECT_TRUE(bluish(Read().At({200, 200})));
}
