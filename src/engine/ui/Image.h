#pragma once
// A rectangle of colour or a named sprite, optionally filled part way (bars, timers).
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawCommand.h"

#include <string>

namespace engine {

class Image : public Graphic {
public:
  // Empty: a plain quad of the colour.
  std::string Sprite;
  FillMethod Fill = FillMethod::None;
  // 0 to 1: the fraction shown along Fill.
  float FillAmount = 1.0f;
  // Canvas units.
  float CornerRadius = 0.0f;
  // Texture rectangle (x, y, width, height) in texture units; moving x or y scrolls the sprite.
  glm::vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
