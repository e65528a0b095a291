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
// The UiSystem lays widgets out (input step, draw collection, queries) and redoes only what
// changed since: a widget whose settings changed, with everything below it and the layout group
// it sits in; the whole tree when widgets join, leave or move in it, or the screen changes size.
// The rectangles read here are those of its last layout. The object's LocalScale has no change
// notice: the input step and the draw collection compare it on every widget.
#include "engine/scene/Component.h"
#include "engine/ui/LayoutValue.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class LayoutGroup;
class SceneObject;
class ScrollRect;
class Selectable;
class Text;
class TextInput;
class UiSystem;

// An axis-aligned rectangle, canvas units or pixels as stated where it is used.
struct UiRect {
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};
  glm::vec2 Size() const { return Max - Min; }
  glm::vec2 Center() const { return (Min + Max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
  bool HasArea() const { return Max.x > Min.x && Max.y > Min.y; }
};

inline UiRect Intersect(const UiRect& a, const UiRect& b) { return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)}; }
inline bool Overlaps(const UiRect& a, const UiRect& b) { return Intersect(a, b).HasArea(); }

class RectTransform : public Component {
public:
  using Value = LayoutValue<glm::vec2, RectTransform>;
  Value AnchorMin{this, glm::vec2(0.5f)};
  Value AnchorMax{this, glm::vec2(0.5f)};
  Value Pivot{this, glm::vec2(0.5f)};
  Value SizeDelta{this, glm::vec2(100.0f)};
  Value AnchoredPosition{this, glm::vec2(0.0f)};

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

  // Something the layout reads changed where it cannot see (the fields above tell it
  // themselves): the next layout redoes this widget, what lies below it and the group it is in.
  void MarkLayoutChanged();
  // The widget components of the object changed (one enabled, disabled, added or destroyed):
  // the next layout rebuilds the tree it belongs to.
  static void NoticeComponentsChanged(const SceneObject& object);

  void OnEnable() override;
  void OnDisable() override;
  void OnHierarchyChanged() override;

private:
  friend class UiSystem;
  // The interface of the object's scene, told of every change that needs a new layout.
  static UiSystem& UiOf(const SceneObject& object);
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
  // The interface that laid it out; null until its first layout, so changes before then mark nothing.
  UiSystem* _ui = nullptr;
  bool _layoutDirty = false;
  uint64_t _stamp = 0;
  int _node = -1;
  uint64_t _clipStamp = 0;
};

} // namespace engine
