#pragma once
// A label: the text it shows and its colour.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class Text : public Component {
public:
  std::string text;
  glm::vec4 color{1.0f};
};

} // namespace engine
