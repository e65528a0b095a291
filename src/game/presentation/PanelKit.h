#pragma once
// Builder helpers the screen's panels and pages share, over the widget kit.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/WidgetKit.h"

#include <string>
#include <string_view>

namespace game::widgets {

inline const glm::vec4 PanelColor{0.13f, 0.16f, 0.22f, 0.88f};

// A centred icon of the colour font (an icons.json name) that takes no press.
inline engine::Image& Icon(engine::SceneObject& parent, std::string name, std::string_view icon, glm::vec2 size,
                           glm::vec2 position = {}) {
  auto& object = Child(parent, std::move(name));
  Centered(object, size, position);
  auto& image = Fill(object, White, 0.0f, "icon:" + std::string(icon));
  image.RaycastTarget = false;
  return image;
}

// A round close button in the corner of a pop-up's content.
inline engine::Button& CornerClose(engine::SceneObject& content) {
  auto& close = Child(content, "CloseButton");
  Rect(close, {1.0f, 1.0f}, {0.5f, 0.5f}, {64.0f, 64.0f}, {-10.0f, -10.0f});
  Fill(close, Red, 32.0f);
  Icon(close, "Glyph", "Close", {34.0f, 34.0f});
  return close.AddComponent<engine::Button>();
}

// A video button: the film icon, then its caption.
inline engine::Button& VideoButton(engine::SceneObject& parent, glm::vec2 size, glm::vec2 position,
                                   std::string caption) {
  auto& button = Child(parent, "VideoButton");
  Centered(button, size, position);
  Fill(button, Green, size.y * 0.5f);
  Icon(button, "Glyph", "Video", {44.0f, 44.0f}, {-size.x * 0.5f + 44.0f, 0.0f});
  auto& label = Child(button, "Label");
  Centered(label, {size.x - 90.0f, size.y}, {30.0f, 0.0f});
  Label(label, std::move(caption), 30.0f);
  return button.AddComponent<engine::Button>();
}

} // namespace game::widgets
