#pragma once
// Small helpers for building widgets in code, as a scene editor would lay them out: a rectangle
// by anchor, pivot, size and position (canvas units), a rounded fill, a label, a button with its
// caption.
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace game::widgets {

inline const glm::vec4 Ink{0.2f, 0.17f, 0.14f, 1.0f};
inline const glm::vec4 Cream{0.99f, 0.96f, 0.88f, 1.0f};
inline const glm::vec4 Dim{0.0f, 0.0f, 0.0f, 0.55f};
inline const glm::vec4 Green{0.3f, 0.72f, 0.3f, 1.0f};
inline const glm::vec4 Blue{0.2f, 0.55f, 0.9f, 1.0f};
inline const glm::vec4 Red{0.86f, 0.3f, 0.25f, 1.0f};
inline const glm::vec4 Track{0.05f, 0.06f, 0.08f, 0.85f};
inline const glm::vec4 White{1.0f};
inline const glm::vec4 Gold{0.98f, 0.78f, 0.22f, 1.0f};

inline engine::SceneObject& Child(engine::SceneObject& parent, std::string name) {
  return parent.OwnerScene().CreateObject(std::move(name), &parent);
}

inline engine::RectTransform& Rect(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                                   glm::vec2 position) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.AnchorMin = rect.AnchorMax = anchor;
  rect.Pivot = pivot;
  rect.SizeDelta = size;
  rect.AnchoredPosition = position;
  return rect;
}

// Centred on the parent's centre, offset by position.
inline engine::RectTransform& Centered(engine::SceneObject& object, glm::vec2 size, glm::vec2 position = {}) {
  return Rect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

inline void Stretch(engine::SceneObject& object) { object.AddComponent<engine::RectTransform>().Stretch(); }

inline engine::Image& Fill(engine::SceneObject& object, glm::vec4 colour, float corner = 0.0f, std::string sprite = {}) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = colour;
  image.CornerRadius = corner;
  image.Sprite = std::move(sprite);
  return image;
}

// A bar that fills left to right over its track.
inline engine::Image& BarFill(engine::SceneObject& object, glm::vec4 colour, float corner) {
  Stretch(object);
  auto& image = Fill(object, colour, corner);
  // A named shape, since a plain rectangle is drawn whole whatever its fill.
  image.Sprite = "rounded";
  image.Fill = engine::FillMethod::Horizontal;
  image.FillAmount = 0.0f;
  image.RaycastTarget = false;
  return image;
}

// A panel over the whole screen: a dim backdrop that takes every press, and its first child, the
// card that OpenPanel and HidePanel pop, centred at position. Returns the card.
inline engine::SceneObject& ModalPanel(engine::SceneObject& canvas, std::string name, glm::vec2 size,
                                       glm::vec2 position = {}, float corner = 32.0f,
                                       std::string contentName = "Content") {
  auto& panel = Child(canvas, std::move(name));
  Stretch(panel);
  Fill(panel, Dim);
  auto& content = Child(panel, std::move(contentName));
  Centered(content, size, position);
  Fill(content, Cream, corner);
  return content;
}

inline engine::Text& Label(engine::SceneObject& object, std::string text, float size, glm::vec4 colour = White,
                           engine::TextAlign align = engine::TextAlign::Center) {
  auto& label = object.AddComponent<engine::Text>();
  label.text = std::move(text);
  label.FontSize = size;
  label.color = colour;
  label.Align = align;
  label.RaycastTarget = false;
  return label;
}

// A card's "Title": a line of ink centred along its top edge, `top` below it.
inline engine::Text& CardTitle(engine::SceneObject& card, std::string text, float fontSize, glm::vec2 size,
                               float top) {
  auto& title = Child(card, "Title");
  Rect(title, {0.5f, 1.0f}, {0.5f, 1.0f}, size, {0.0f, -top});
  return Label(title, std::move(text), fontSize, Ink);
}

// A rounded button with a centred caption child "Label".
inline engine::Button& CaptionButton(engine::SceneObject& object, glm::vec4 colour, std::string caption, float fontSize,
                                     float corner) {
  Fill(object, colour, corner);
  auto& label = Child(object, "Label");
  Stretch(label);
  Label(label, std::move(caption), fontSize);
  return object.AddComponent<engine::Button>();
}

} // namespace game::widgets
