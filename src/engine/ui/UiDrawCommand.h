#pragma once
// What the user interface asks the renderer to draw, in back-to-front order. The UI module
// collects these from the canvases each frame; the renderer only draws them.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace engine {

enum class UiDrawKind { Rect, Image, Text };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

struct UiDrawCommand {
  UiDrawKind Kind = UiDrawKind::Rect;
  // Screen-space canvases: pixels, origin at the top-left of the window, y down.
  // World-space canvases: canvas units in the plane of World (x right, y up), drawn through the camera.
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};
  bool InWorld = false;
  glm::mat4 World{1.0f};
  glm::vec4 Color{1.0f};
  float CornerRadius = 0.0f;
  // Images: a named sprite (empty: a plain quad); fill shows that fraction, along FillMethod.
  std::string Sprite;
  FillMethod Fill = FillMethod::None;
  float FillAmount = 1.0f;
  // Texture rectangle (x, y, width, height) in texture units; (0, 0, 1, 1) shows the whole sprite.
  glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};
  // Text: pixels (or canvas units) of font height.
  std::string Text;
  float FontSize = 24.0f;
  TextAlign Align = TextAlign::Center;
  // Scissor rectangle in the same space as Min/Max; disabled when ClipMax <= ClipMin.
  glm::vec2 ClipMin{0.0f};
  glm::vec2 ClipMax{0.0f};
};

} // namespace engine
