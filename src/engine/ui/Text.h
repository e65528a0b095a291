#pragma once
// A label: the text it shows (UTF-8), its colour, size and alignment within its rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawCommand.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
  std::string text;
  // Canvas units of font height.
  float FontSize = 24.0f;
  TextAlign Align = TextAlign::Center;
};

} // namespace engine
