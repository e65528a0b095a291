#pragma once
// The rectangle of a widget, placed in its parent's rectangle. Canvas units, x right and y up,
// as authored: anchors and pivot are fractions of the parent's rectangle ((0, 0) bottom-left,
// (1, 1) top-right); SizeDelta is the size beyond the anchors' span (the plain size when both
// anchors are equal); AnchoredPosition moves the pivot from the anchors' reference point.
// The object's LocalScale (x, y) scales the widget and its children about the pivot; its
// LocalPosition and LocalRotation are not used by the interface.
//
// An object under a canvas without a RectTransform fills its parent and shows nothing of its
// own; its children are laid out as usual.
//
// The UiSystem lays widgets out (input step, draw collection, queries); the rectangles read
// here are those of its last layout.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class LayoutGroup;
class ScrollRect;
class Selectable;
class Text;
class TextInput;

// An axis-aligned rectangle, canvas units or pixels as stated where it is used.
struct UiRect {
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};
  glm::vec2 Size() const { return Max - Min; }
  glm::vec2 Center() const { return (Min + Max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
  bool HasArea() const { return Max.x > Min.x && Max.y > Min.y; }
};

class RectTransform : public Component {
public:
  glm::vec2 AnchorMin{0.5f};
  glm::vec2 AnchorMax{0.5f};
  glm::vec2 Pivot{0.5f};
  glm::vec2 SizeDelta{100.0f};
  glm::vec2 AnchoredPosition{0.0f};

  // Anchors at both corners of the parent with no margin: the widget fills its parent.
  void Stretch();
  // The rectangle in the parent's unscaled space, given the parent's rectangle in that space.
  UiRect LocalRectIn(const UiRect& parent) const;

  // From the last layout: false when this widget was not laid out (inactive, or not under an
  // active canvas).
  bool IsLaidOut() const;
  // Canvas units of its canvas, scale included.
  UiRect CanvasRect() const;
  // Pixels, origin top-left, y down; for widgets of screen-space canvases (empty otherwise).
  std::optional<UiRect> ScreenRect() const;
  Canvas* OwnerCanvas() const;

private:
  friend class UiSystem;
  // Sibling widget components, found once and found again when the object's components change
  // (which always changes their count or their last one). The pointers stay valid while the
  // cache is: a destroyed component is freed only after it has left the list. Users still
  // check IsDestroyed for one destroyed since.
  struct Siblings {
    Image* image = nullptr;
    Text* text = nullptr;
    TextInput* textInput = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scrollRect = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    CanvasGroup* canvasGroup = nullptr;
  };
  const Siblings& CachedSiblings();

  Siblings _siblings;
  size_t _siblingCount = static_cast<size_t>(-1);
  std::weak_ptr<Component> _siblingLast;
  uint64_t _stamp = 0;
  int _node = -1;
  uint64_t _clipStamp = 0;
};

} // namespace engine
