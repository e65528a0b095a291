#pragma once
// The user interface's layout and input dispatcher, owned by the Engine.
//
// At the input step it brings the layout up to date, then hands the frame's pointer changes to
// the widgets (topmost first: screen-space canvases above world-space ones, then canvas sort
// order, then hierarchy order, later siblings on top), feeds typed text to the focused text
// input and steps the joysticks. While switched off (SetEnabled(false)) no pointer reaches any
// widget and the joysticks let go; a press already under way still gets its up notice, but no
// click.
//
// The layout redoes only what changed since the last one (see RectTransform): a frame where
// nothing changed lays nothing out. The code lives by concern: UiLayout.cpp (layout and
// geometry), UiDispatch.cpp (hit tests, pointer dispatch, focus), UiDraw.cpp (draw commands),
// UiProbes.cpp (what tools and tests ask of widgets).
//
// Layout, hit tests and draw commands read canvas units y up; the screen is pixels, origin
// top-left, y down. World-space canvases are hit only through the world-to-screen function
// the camera provides.
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiPointerHandler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Input;
class Joystick;
class SceneManager;
class SceneObject;
class TextInput;
class UiPointerHandler;
struct PointerSample;

class UiSystem {
public:
  static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
  using WorldToScreen = std::function<std::optional<glm::vec2>(glm::vec3)>;

  explicit UiSystem(SceneManager& scenes);
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The global input switch.
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return _enabled; }

  // Window size in pixels; 540 x 960 until told otherwise. A new size lays everything out again.
  void SetScreenSize(int width, int height);
  glm::vec2 ScreenSize() const { return _screen; }

  // Layers (0 to 31) of the objects the finger can reach.
  void SetEventMask(uint32_t mask) { _eventMask = mask; }
  uint32_t EventMask() const { return _eventMask; }

  // From the renderer's camera: a world point to screen pixels, empty when it is not in view.
  void SetWorldToScreen(WorldToScreen worldToScreen) { _worldToScreen = std::move(worldToScreen); }

  // The clock the widgets' looks ease by (seconds of real time); the engine sets it each frame.
  void SetTime(double seconds) { _now = seconds; }
  double Now() const { return _now; }

  // The engine's input step.
  void ProcessInput(const Input& input);
  // Brings the layout up to date now: what changed since the last one.
  void Refresh();
  // Something changed that the widgets cannot tell: the next layout rebuilds the whole tree.
  void MarkDirty() { _structureDirty = true; }
  // A widget shown, hidden, moved in the hierarchy or given other components: the canvases it was
  // laid out in and lies in now are built again, the others kept.
  void MarkDirty(const SceneObject& object, const RectTransform* rect);

  // Hit tests first bring the layout up to date with the widgets' changes (all but their
  // objects' scales, which the input step and the draw collection read).
  // The topmost widget that blocks the finger at a screen point, on a layer of the mask.
  SceneObject* Raycast(glm::vec2 screen, uint32_t layerMask = AllLayers);
  // Every such widget, topmost first.
  void RaycastAll(glm::vec2 screen, std::vector<SceneObject*>& out, uint32_t layerMask = AllLayers);
  // Whether a widget on a layer of the mask lies under the pointer's last position.
  bool IsPointerOverUi(uint32_t layerMask = AllLayers) { return Raycast(_pointer, layerMask) != nullptr; }
  // The topmost widget under the pointer's last position (any layer the dispatcher reaches).
  SceneObject* CurrentElement() { return Raycast(_pointer, _eventMask); }
  // Whether this frame's press landed on a widget (the joysticks ignore such presses).
  bool PressLandedOnWidget() const { return _pressOnWidget; }

  SceneObject* FindWidget(std::string_view path) const;
  // Active in the hierarchy and, for a widget, laid out with some of it on the screen (clipping
  // included). An object that is not a widget only needs to be active.
  bool IsVisible(SceneObject& object);
  // Presses and releases on the widget now, as a finger would, without running a frame. False
  // with a reason when it cannot be tapped: inactive, nothing to press, not interactable,
  // input switched off, or covered by another widget.
  bool Tap(SceneObject& object, std::string* error);
  // What the object's controls report (a Selectable, or any pointer handler with such a state);
  // empty when none of them has one.
  static std::optional<bool> InteractableState(const SceneObject& object);

  TextInput* FocusedInput() const;
  // Moves the focus (null: none); the field that loses it ends its edit.
  void SetFocus(TextInput* input);

  // Back to front, active widgets only. `out` is overwritten; its elements are reused, so a
  // steady interface does not allocate.
  void CollectDrawCommands(std::vector<UiDrawCommand>& out);

  // Geometry of the last layout (Refresh first to see changes made since). Pixels per canvas
  // unit at the object (its canvas's scale times the widget scales above it; 1 when it is under
  // no screen-space canvas).
  float PixelsPerUnit(const SceneObject& object);
  // A screen point in the object's local space (the space its own rectangle is given in).
  std::optional<glm::vec2> ScreenToLocal(const SceneObject& object, glm::vec2 screen);
  // A screen point as fractions of the widget's rectangle: (0, 0) bottom-left, (1, 1) top-right.
  std::optional<glm::vec2> NormalizedPoint(const RectTransform& rect, glm::vec2 screen);
  bool ContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
  // Moves the widget so its pivot lands on a screen point (screen-space canvases).
  void SetScreenPosition(RectTransform& rect, glm::vec2 screen);
  // Centre of the widget on screen, if it can be placed there.
  std::optional<glm::vec2> ScreenCenter(const RectTransform& rect);

  // The widget's rectangle at the last layout: canvas units, or screen pixels (screen-space
  // canvases only). Empty when it was not laid out.
  std::optional<UiRect> CanvasRectOf(const RectTransform& rect) const;
  std::optional<UiRect> ScreenRectOf(const RectTransform& rect) const;
  Canvas* CanvasOf(const RectTransform& rect) const;
  bool IsLaidOut(const RectTransform& rect) const { return NodeOf(&rect) >= 0; }

  std::span<Joystick* const> Joysticks() const { return _joysticks; }
  // A point of the joystick's area that lies on no widget of any layer, central first.
  std::optional<glm::vec2> FreePointFor(Joystick& joystick);

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Register(Joystick& joystick);
  void Unregister(Joystick& joystick);

private:
  friend class RectTransform;
  // One laid-out object, in back-to-front order; parents come before their children.
  struct Node {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr; // null: a plain object that fills its parent
    Image* image = nullptr;
    Text* text = nullptr;
    TextInput* textInput = nullptr;
    Selectable* selectable = nullptr;
    Button* button = nullptr;
    ScrollRect* scrollRect = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    int parent = -1;
    int end = 0; // one past the last node of the subtree
    int firstChild = -1;
    int nextSibling = -1;
    int canvas = 0; // index in _order
    // The rectangle in its own (unscaled) space, and that space to canvas units.
    UiRect local;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
    // The object's own scale (x, y) at the last layout.
    glm::vec2 ownScale{1.0f};
    // Canvas units; what clips this node, and what clips its children.
    UiRect clip;
    UiRect childClip;
    bool clipped = false;
    bool childClipped = false;
    bool clippedOut = false;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipsChildren = false;
    // The drawn look of a pressed or switched-off button above it (or itself): canvas units
    // map to lookScale · p + lookOffset, colours darken by lookShade and grey when lookGrey.
    float lookScale = 1.0f;
    glm::vec2 lookOffset{0.0f};
    float lookShade = 1.0f;
    bool lookGrey = false;
  };
  struct CanvasFrame {
    Canvas* canvas = nullptr;
    bool world = false;
    int sortOrder = 0;
    float scale = 1.0f;
    glm::mat4 toWorld{1.0f};
    int first = 0; // its root's node
  };
  // A widget's place in canvas units, from the last layout or worked out from its ancestors.
  struct Placement {
    int canvas = -1;
    UiRect local;
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};
  };
  struct Press {
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    bool active = false;
    bool clickable = false;
    bool dragging = false;
  };

  // A widget whose settings changed (RectTransform::MarkLayoutChanged).
  void MarkChanged(RectTransform& rect);
  // Brings the layout up to date; watchScales also compares every widget's object scale.
  void Update(bool watchScales);
  void WatchCanvases();
  void WatchScales();
  void RunDrivers();
  void Rebuild();
  void RebuildCanvases();
  void RebuildCanvas(int canvas);
  // The index in _order of the canvas the object lies in, or -1 (a canvas of its own).
  int FrameOf(const SceneObject& object) const;
  void RelayoutChanged();
  void Build(SceneObject& object, int parent, int canvas);
  void ComputeRange(int begin, int end);
  void Compute(int index);
  // The scroll views whose subtree meets the nodes [begin, end) keep their content in place.
  void ApplyScrollRects(int begin, int end);
  void ApplyScrollRect(int index);
  void NotifyScrolls();
  int NodeOf(const RectTransform* rect) const;
  int NodeOf(const SceneObject& object) const;
  std::optional<Placement> Place(const SceneObject& object);
  static UiRect CanvasRect(const UiRect& local, glm::vec2 scale, glm::vec2 offset);
  UiRect ToPixels(const UiRect& canvasRect, float scale) const;
  // A screen point in a canvas's units (exact for screen space; through the widget's projected
  // corners for world space).
  std::optional<glm::vec2> ScreenToCanvas(int canvas, const UiRect& canvasRect, glm::vec2 screen) const;
  std::optional<glm::vec2> CanvasToScreen(int canvas, glm::vec2 point) const;
  bool Hit(const Node& node, glm::vec2 screen, uint32_t layerMask) const;
  void PointerDown(glm::vec2 position);
  void PointerMove(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  PointerEvent MakeEvent(glm::vec2 position);
  static SceneObject* HandlerObject(SceneObject* from, bool forDrag);
  template <typename F> static void ForEachHandler(SceneObject* object, F&& call);
  void TypeIntoFocus(const Input& input);
  void ApplyButtonLook(Node& node) const;
  void Emit(const Node& node, const CanvasFrame& frame, std::vector<UiDrawCommand>& out, size_t& count) const;

  SceneManager& _scenes;
  bool _enabled = true;
  double _now = 0.0;
  glm::vec2 _screen{540.0f, 960.0f};
  uint32_t _eventMask = AllLayers;
  WorldToScreen _worldToScreen;
  glm::vec2 _pointer{0.0f};
  bool _pressOnWidget = false;
  bool _structureDirty = true;
  bool _updating = false;
  uint64_t _stamp = 0;
  uint64_t _nextCanvasOrder = 0;

  std::vector<Canvas*> _canvases;
  std::vector<Joystick*> _joysticks;
  std::vector<CanvasFrame> _order;
  std::vector<Node> _nodes;
  std::vector<Node> _tail; // the later canvases' nodes while one is built again
  std::vector<int> _dirtyCanvases;
  std::vector<int> _scrollNodes;
  std::vector<int> _driverNodes;
  std::vector<Ref<RectTransform>> _changed;
  std::vector<Ref<RectTransform>> _relayout;
  std::vector<int> _roots;
  std::vector<RectTransform*> _scratch;
  std::vector<Ref<ScrollRect>> _scrollMoved;
  std::vector<Ref<ScrollRect>> _scrollNotify;
  Press _press;
  Ref<TextInput> _focused;
};

template <typename F> void UiSystem::ForEachHandler(SceneObject* object, F&& call) {
  if (object == nullptr) return;
  // A handler may add components to its object; those wait for the next notice.
  const size_t count = object->Components().size();
  for (size_t i = 0; i < count && i < object->Components().size(); ++i) {
    Component* c = object->Components()[i].get();
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<UiPointerHandler*>(c)) call(*handler);
  }
}

} // namespace engine
