#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

namespace {

UiRect Intersect(const UiRect& a, const UiRect& b) { return {glm::max(a.Min, b.Min), glm::min(a.Max, b.Max)}; }

bool Overlaps(const UiRect& a, const UiRect& b) { return Intersect(a, b).HasArea(); }

bool OnLayer(const SceneObject& object, uint32_t mask) {
  return object.Layer >= 0 && object.Layer < 32 && ((mask >> object.Layer) & 1u) != 0;
}

bool HasCanvasAbove(const Canvas& canvas) {
  for (const SceneObject* o = canvas.Object().Parent(); o != nullptr; o = o->Parent())
    if (const auto* outer = o->GetComponent<Canvas>(); outer && outer->Enabled()) return true;
  return false;
}

template <typename T> T* Live(T* component) {
  return component && !component->IsDestroyed() && component->Enabled() ? component : nullptr;
}

// Most widgets hold a plain RectTransform; comparing the exact type is far cheaper than a cast.
RectTransform* RectOf(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(RectTransform) && !component.IsDestroyed())
      return static_cast<RectTransform*>(c.get());
  }
  return object.GetComponent<RectTransform>();
}

std::string PathOf(const SceneObject& object) {
  std::string path = object.Name;
  for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

} // namespace

UiSystem::UiSystem(SceneManager& scenes) : _scenes(scenes) {
  _nodes.reserve(512);
  _scratch.reserve(64);
}

void UiSystem::SetEnabled(bool enabled) { _enabled = enabled; }

void UiSystem::SetScreenSize(int width, int height) {
  _screen = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  _dirty = true;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
  canvas._order = _nextCanvasOrder++;
  _dirty = true;
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(_canvases, &canvas);
  // The last layout may still name it; nothing may read it once it is gone.
  _nodes.clear();
  _order.clear();
  ++_stamp;
  _dirty = true;
}

void UiSystem::Register(Joystick& joystick) {
  if (std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end()) _joysticks.push_back(&joystick);
}

void UiSystem::Unregister(Joystick& joystick) { std::erase(_joysticks, &joystick); }

SceneObject* UiSystem::FindWidget(std::string_view path) const { return _scenes.FindPath(path); }

// ---------------------------------------------------------------------------------------------
// Layout

void UiSystem::Refresh() { Layout(); }

void UiSystem::Layout() {
  ++_stamp;
  _nodes.clear();
  _order.clear();
  _scrollNodes.clear();
  _scrollMoved.clear();
  _dirty = false;

  for (Canvas* canvas : _canvases) {
    if (!canvas->IsActiveAndEnabled() || HasCanvasAbove(*canvas)) continue;
    CanvasFrame frame;
    frame.canvas = canvas;
    frame.world = canvas->Mode == CanvasMode::WorldSpace;
    _order.push_back(frame);
  }
  // Insertion sort: a handful of canvases, and no allocation.
  auto below = [](const CanvasFrame& a, const CanvasFrame& b) {
    if (a.world != b.world) return a.world;
    if (a.canvas->SortOrder != b.canvas->SortOrder) return a.canvas->SortOrder < b.canvas->SortOrder;
    return a.canvas->_order < b.canvas->_order;
  };
  for (size_t i = 1; i < _order.size(); ++i)
    for (size_t j = i; j > 0 && below(_order[j], _order[j - 1]); --j) std::swap(_order[j], _order[j - 1]);

  for (size_t i = 0; i < _order.size(); ++i) {
    CanvasFrame& frame = _order[i];
    frame.scale = frame.world ? 1.0f : frame.canvas->ScaleFor(_screen);
    frame.canvas->_scaleFactor = frame.scale;
    if (frame.world) frame.toWorld = frame.canvas->CanvasToWorld();
    Build(frame.canvas->Object(), -1, static_cast<int>(i));
  }
  ComputeRange(0, static_cast<int>(_nodes.size()));
  ApplyScrollRects();

  // Listeners run once the layout is whole; they may change widgets for the next one.
  _scrollNotify.swap(_scrollMoved);
  for (const auto& ref : _scrollNotify)
    if (ScrollRect* scroll = ref.Get()) scroll->onValueChanged.Invoke(scroll->_normalized);
  _scrollNotify.clear();
}

void UiSystem::Build(SceneObject& object, int parent, int canvas) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.emplace_back();
  {
    Node& node = _nodes.back();
    node.object = &object;
    node.parent = parent;
    node.canvas = canvas;
    if (auto* rect = RectOf(object)) {
      rect->_stamp = _stamp;
      rect->_node = index;
      const auto& s = rect->CachedSiblings();
      node.rect = rect;
      node.image = Live(s.image);
      node.text = Live(s.text);
      node.textInput = Live(s.textInput);
      node.selectable = Live(s.selectable);
      node.scrollRect = Live(s.scrollRect);
      node.layoutGroup = Live(s.layoutGroup);
      node.canvasGroup = Live(s.canvasGroup);
      if (node.scrollRect) _scrollNodes.push_back(index);
    }
  }
  int previous = -1;
  for (SceneObject* child : object.Children()) {
    if (!child->ActiveSelf() || child->IsDestroyed()) continue;
    const int childIndex = static_cast<int>(_nodes.size());
    Build(*child, index, canvas);
    if (previous < 0)
      _nodes[index].firstChild = childIndex;
    else
      _nodes[previous].nextSibling = childIndex;
    previous = childIndex;
  }
  _nodes[index].end = static_cast<int>(_nodes.size());
}

void UiSystem::ComputeRange(int begin, int end) {
  for (int i = begin; i < end; ++i) Compute(i);
}

void UiSystem::Compute(int index) {
  Node& node = _nodes[index];
  const CanvasFrame& frame = _order[node.canvas];
  RectTransform* rect = node.rect;
  const float groupAlpha = node.canvasGroup ? node.canvasGroup->Alpha : 1.0f;
  const bool groupBlocks = !node.canvasGroup || node.canvasGroup->BlocksRaycasts;

  // A scroll view's viewport clips what lies inside it; it is this node or one below.
  if (node.scrollRect) {
    RectTransform* viewport = node.scrollRect->Viewport.Get();
    if (viewport == nullptr) viewport = rect;
    if (viewport) viewport->_clipStamp = _stamp;
  }

  auto gatherChildren = [&] {
    _scratch.clear();
    for (int c = node.firstChild; c >= 0; c = _nodes[c].nextSibling)
      if (_nodes[c].rect) _scratch.push_back(_nodes[c].rect);
  };

  if (node.parent < 0) {
    if (!frame.world) {
      node.local = {glm::vec2(0.0f), _screen / frame.scale};
    } else if (rect) {
      node.local = {-rect->SizeDelta * rect->Pivot, rect->SizeDelta * (1.0f - rect->Pivot)};
    } else {
      node.local = {};
    }
    node.scale = glm::vec2(1.0f);
    node.offset = glm::vec2(0.0f);
    node.clip = node.childClip = {};
    node.clipped = node.childClipped = false;
    node.alpha = groupAlpha;
    node.blocks = groupBlocks;
  } else {
    const Node& parent = _nodes[node.parent];
    if (rect) {
      if (node.layoutGroup && node.layoutGroup->FitContent) {
        gatherChildren();
        const glm::vec2 current = rect->LocalRectIn(parent.local).Size();
        const glm::vec2 wanted = node.layoutGroup->PreferredSize(_scratch, current);
        const glm::bvec2 axes = node.layoutGroup->FitAxes();
        for (int a = 0; a < 2; ++a)
          if (axes[a])
            rect->SizeDelta[a] = wanted[a] - (rect->AnchorMax[a] - rect->AnchorMin[a]) * parent.local.Size()[a];
      }
      node.local = rect->LocalRectIn(parent.local);
      const glm::vec2 pivot = node.local.Min + node.local.Size() * rect->Pivot;
      const glm::vec2 s{node.object->LocalScale.x, node.object->LocalScale.y};
      node.scale = parent.scale * s;
      node.offset = parent.offset + parent.scale * (pivot - s * pivot);
    } else {
      node.local = parent.local;
      node.scale = parent.scale;
      node.offset = parent.offset;
    }
    node.clip = parent.childClip;
    node.clipped = parent.childClipped;
    node.alpha = parent.alpha * groupAlpha;
    node.blocks = parent.blocks && groupBlocks;
  }

  node.clipsChildren = rect && rect->_clipStamp == _stamp;
  const UiRect canvasRect =
      node.clipped || node.clipsChildren ? CanvasRect(node.local, node.scale, node.offset) : UiRect{};
  node.clippedOut = node.clipped && !Overlaps(canvasRect, node.clip);
  if (node.clipsChildren) {
    node.childClip = node.clipped ? Intersect(node.clip, canvasRect) : canvasRect;
    node.childClipped = true;
  } else {
    node.childClip = node.clip;
    node.childClipped = node.clipped;
  }

  if (node.selectable) node.selectable->BeforeLayout();
  if (node.layoutGroup) {
    gatherChildren();
    node.layoutGroup->Arrange(_scratch, node.local.Size());
  }
}

void UiSystem::ApplyScrollRects() {
  for (int index : _scrollNodes) ApplyScrollRect(index);
}

void UiSystem::ApplyScrollRect(int index) {
  ScrollRect& scroll = *_nodes[index].scrollRect;
  scroll.WatchBars();
  const std::optional<glm::vec2> pending = scroll._pending;
  scroll._pending.reset();
  const int content = NodeOf(scroll.Content.Get());
  RectTransform* viewportRect = scroll.Viewport.Get();
  const int viewport = viewportRect ? NodeOf(viewportRect) : index;
  if (content <= index || content >= _nodes[index].end || viewport < 0) return;

  const Node& holder = _nodes[_nodes[content].parent];
  auto contentRect = [&] {
    const Node& c = _nodes[content];
    return CanvasRect(c.local, c.scale, c.offset);
  };
  const Node& v = _nodes[viewport];
  const UiRect view = CanvasRect(v.local, v.scale, v.offset);
  UiRect c = contentRect();
  const glm::vec2 free = c.Size() - view.Size();
  const glm::bvec2 scrolls{scroll.Horizontal, scroll.Vertical};

  glm::vec2 shift{0.0f};
  if (pending) {
    for (int a = 0; a < 2; ++a)
      if (scrolls[a] && free[a] > 0.0f) shift[a] = view.Min[a] - (*pending)[a] * free[a] - c.Min[a];
  }
  // Keep the viewport covered: no gap at either edge; small content rests at the left and top.
  const UiRect moved{c.Min + shift, c.Max + shift};
  if (scrolls.x) {
    if (free.x <= 0.0f || moved.Min.x > view.Min.x)
      shift.x += view.Min.x - moved.Min.x;
    else if (moved.Max.x < view.Max.x)
      shift.x += view.Max.x - moved.Max.x;
  }
  if (scrolls.y) {
    if (free.y <= 0.0f || moved.Max.y < view.Max.y)
      shift.y += view.Max.y - moved.Max.y;
    else if (moved.Min.y > view.Min.y)
      shift.y += view.Min.y - moved.Min.y;
  }
  if (std::abs(shift.x) > 1e-4f || std::abs(shift.y) > 1e-4f) {
    RectTransform& contentTransform = *_nodes[content].rect;
    for (int a = 0; a < 2; ++a)
      if (holder.scale[a] != 0.0f) contentTransform.AnchoredPosition[a] += shift[a] / holder.scale[a];
    ComputeRange(content, _nodes[content].end);
    c = contentRect();
  }

  glm::vec2 position{free.x > 0.0f ? (view.Min.x - c.Min.x) / free.x : 0.0f,
                     free.y > 0.0f ? (view.Min.y - c.Min.y) / free.y : 1.0f};
  position = glm::clamp(position, glm::vec2(0.0f), glm::vec2(1.0f));
  if (position != scroll._normalized) {
    scroll._normalized = position;
    _scrollMoved.push_back(RefOf(&scroll));
  }
  auto follow = [&](ScrollBar* bar, int axis) {
    if (bar == nullptr) return;
    bar->Size = free[axis] > 0.0f ? view.Size()[axis] / c.Size()[axis] : 1.0f;
    bar->SetValueWithoutNotify(position[axis]);
    // The bar may already be laid out with its old value.
    if (const int node = NodeOf(bar->Object().GetComponent<RectTransform>()); node >= 0)
      ComputeRange(node, _nodes[node].end);
  };
  follow(scroll.HorizontalScrollbar.Get(), 0);
  follow(scroll.VerticalScrollbar.Get(), 1);
}

// ---------------------------------------------------------------------------------------------
// Geometry

UiRect UiSystem::CanvasRect(const UiRect& local, glm::vec2 scale, glm::vec2 offset) {
  const glm::vec2 a = local.Min * scale + offset;
  const glm::vec2 b = local.Max * scale + offset;
  return {glm::min(a, b), glm::max(a, b)};
}

UiRect UiSystem::ToPixels(const UiRect& r, float scale) const {
  return {{r.Min.x * scale, _screen.y - r.Max.y * scale}, {r.Max.x * scale, _screen.y - r.Min.y * scale}};
}

int UiSystem::NodeOf(const RectTransform* rect) const {
  if (rect == nullptr || rect->_stamp != _stamp || rect->_node < 0) return -1;
  const auto index = static_cast<size_t>(rect->_node);
  return index < _nodes.size() && _nodes[index].rect == rect ? rect->_node : -1;
}

int UiSystem::NodeOf(const SceneObject& object) const { return NodeOf(object.GetComponent<RectTransform>()); }

std::optional<UiSystem::Placement> UiSystem::Place(const SceneObject& object) {
  if (const int index = NodeOf(object); index >= 0) {
    const Node& node = _nodes[index];
    return Placement{node.canvas, node.local, node.scale, node.offset};
  }
  // Not laid out (an inactive widget): worked out from the nearest laid-out ancestor.
  const SceneObject* parent = object.Parent();
  if (parent == nullptr) return std::nullopt;
  auto placement = Place(*parent);
  if (!placement) return std::nullopt;
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return placement;
  const UiRect local = rect->LocalRectIn(placement->local);
  const glm::vec2 pivot = local.Min + local.Size() * rect->Pivot;
  const glm::vec2 s{object.LocalScale.x, object.LocalScale.y};
  placement->offset = placement->offset + placement->scale * (pivot - s * pivot);
  placement->scale = placement->scale * s;
  placement->local = local;
  return placement;
}

std::optional<glm::vec2> UiSystem::CanvasToScreen(int canvas, glm::vec2 point) const {
  const CanvasFrame& frame = _order[canvas];
  if (!frame.world) return glm::vec2(point.x * frame.scale, _screen.y - point.y * frame.scale);
  if (!_worldToScreen) return std::nullopt;
  return _worldToScreen(glm::vec3(frame.toWorld * glm::vec4(point, 0.0f, 1.0f)));
}

std::optional<glm::vec2> UiSystem::ScreenToCanvas(int canvas, const UiRect& canvasRect, glm::vec2 screen) const {
  const CanvasFrame& frame = _order[canvas];
  if (!frame.world) return glm::vec2(screen.x / frame.scale, (_screen.y - screen.y) / frame.scale);
  // World space: through three projected corners of the widget, which is small enough on
  // screen for the projection to be taken as flat across it.
  const glm::vec2 size = canvasRect.Size();
  if (!canvasRect.HasArea()) return std::nullopt;
  auto origin = CanvasToScreen(canvas, canvasRect.Min);
  auto right = CanvasToScreen(canvas, {canvasRect.Max.x, canvasRect.Min.y});
  auto up = CanvasToScreen(canvas, {canvasRect.Min.x, canvasRect.Max.y});
  if (!origin || !right || !up) return std::nullopt;
  const glm::vec2 ex = *right - *origin;
  const glm::vec2 ey = *up - *origin;
  const glm::vec2 d = screen - *origin;
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const float a = (d.x * ey.y - d.y * ey.x) / det;
  const float b = (ex.x * d.y - ex.y * d.x) / det;
  return canvasRect.Min + glm::vec2(a * size.x, b * size.y);
}

float UiSystem::PixelsPerUnit(const SceneObject& object) {
  auto placement = Place(object);
  if (!placement || _order[placement->canvas].world) return 1.0f;
  return _order[placement->canvas].scale * (std::abs(placement->scale.x) + std::abs(placement->scale.y)) * 0.5f;
}

std::optional<glm::vec2> UiSystem::ScreenToLocal(const SceneObject& object, glm::vec2 screen) {
  auto placement = Place(object);
  if (!placement || placement->scale.x == 0.0f || placement->scale.y == 0.0f) return std::nullopt;
  auto point =
      ScreenToCanvas(placement->canvas, CanvasRect(placement->local, placement->scale, placement->offset), screen);
  if (!point) return std::nullopt;
  return (*point - placement->offset) / placement->scale;
}

std::optional<glm::vec2> UiSystem::NormalizedPoint(const RectTransform& rect, glm::vec2 screen) {
  auto placement = Place(rect.Object());
  auto local = ScreenToLocal(rect.Object(), screen);
  if (!placement || !local || !placement->local.HasArea()) return std::nullopt;
  return (*local - placement->local.Min) / placement->local.Size();
}

bool UiSystem::ContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) {
  auto at = NormalizedPoint(rect, screen);
  return at && at->x >= 0.0f && at->x <= 1.0f && at->y >= 0.0f && at->y <= 1.0f;
}

void UiSystem::SetScreenPosition(RectTransform& rect, glm::vec2 screen) {
  const SceneObject* parent = rect.Object().Parent();
  if (parent == nullptr) return;
  auto placement = Place(*parent);
  auto target = ScreenToLocal(*parent, screen);
  if (!placement || !target) return;
  const UiRect local = rect.LocalRectIn(placement->local);
  rect.AnchoredPosition += *target - (local.Min + local.Size() * rect.Pivot);
}

std::optional<glm::vec2> UiSystem::ScreenCenter(const RectTransform& rect) {
  auto placement = Place(rect.Object());
  if (!placement) return std::nullopt;
  return CanvasToScreen(placement->canvas, CanvasRect(placement->local, placement->scale, placement->offset).Center());
}

std::optional<UiRect> UiSystem::CanvasRectOf(const RectTransform& rect) const {
  const int index = NodeOf(&rect);
  if (index < 0) return std::nullopt;
  const Node& node = _nodes[index];
  return CanvasRect(node.local, node.scale, node.offset);
}

std::optional<UiRect> UiSystem::ScreenRectOf(const RectTransform& rect) const {
  const int index = NodeOf(&rect);
  if (index < 0 || _order[_nodes[index].canvas].world) return std::nullopt;
  const Node& node = _nodes[index];
  return ToPixels(CanvasRect(node.local, node.scale, node.offset), _order[node.canvas].scale);
}

Canvas* UiSystem::CanvasOf(const RectTransform& rect) const {
  const int index = NodeOf(&rect);
  return index < 0 ? nullptr : _order[_nodes[index].canvas].canvas;
}

// ---------------------------------------------------------------------------------------------
// Hit tests

bool UiSystem::Hit(const Node& node, glm::vec2 screen, uint32_t layerMask) const {
  if (node.clippedOut || !node.blocks) return false;
  auto blocking = [](const Component* c, bool raycastTarget) { return c && raycastTarget && !c->IsDestroyed(); };
  const bool target = blocking(node.image, node.image && node.image->RaycastTarget) ||
                      blocking(node.text, node.text && node.text->RaycastTarget) || blocking(node.textInput, true);
  if (!target || !OnLayer(*node.object, layerMask)) return false;
  // Hidden or destroyed since the layout, by a handler earlier in this frame.
  if (!node.object->ActiveInHierarchy()) return false;
  const UiRect rect = CanvasRect(node.local, node.scale, node.offset);
  if (!rect.HasArea()) return false;
  auto point = ScreenToCanvas(node.canvas, rect, screen);
  if (!point || !rect.Contains(*point)) return false;
  return !node.clipped || node.clip.Contains(*point);
}

SceneObject* UiSystem::Raycast(glm::vec2 screen, uint32_t layerMask) {
  for (size_t i = _nodes.size(); i-- > 0;)
    if (Hit(_nodes[i], screen, layerMask)) return _nodes[i].object;
  return nullptr;
}

void UiSystem::RaycastAll(glm::vec2 screen, std::vector<SceneObject*>& out, uint32_t layerMask) {
  out.clear();
  for (size_t i = _nodes.size(); i-- > 0;)
    if (Hit(_nodes[i], screen, layerMask)) out.push_back(_nodes[i].object);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

SceneObject* UiSystem::HandlerObject(SceneObject* from, bool forDrag) {
  for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed() || !c->Enabled()) continue;
      const auto* handler = dynamic_cast<const UiPointerHandler*>(c.get());
      if (handler && (!forDrag || handler->WantsDrag())) return o;
    }
  }
  return nullptr;
}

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

PointerEvent UiSystem::MakeEvent(glm::vec2 position) {
  PointerEvent e;
  e.Ui = this;
  e.Position = position;
  e.PressPosition = _press.start;
  e.Delta = position - _press.last;
  return e;
}

void UiSystem::ProcessInput(const Input& input) {
  Layout();
  _pressOnWidget = false;
  for (const PointerSample& sample : input.PointerSamples()) {
    _pointer = sample.Position;
    switch (sample.Phase) {
    case PointerPhase::Down:
      PointerDown(sample.Position);
      break;
    case PointerPhase::Move:
      PointerMove(sample.Position);
      break;
    case PointerPhase::Up:
      PointerUp(sample.Position);
      break;
    }
    if (_dirty) Layout();
  }
  _pointer = input.PointerPosition();
  if (_enabled) TypeIntoFocus(input);
  if (_dirty) Layout();
  // A joystick's Step may show or hide objects, which may enable or disable joysticks.
  for (size_t i = 0; i < _joysticks.size(); ++i) _joysticks[i]->Step(*this, input);
}

void UiSystem::PointerDown(glm::vec2 position) {
  if (!_enabled) return;
  SceneObject* hit = Raycast(position, _eventMask);
  _pressOnWidget = hit != nullptr;
  SceneObject* pressed = HandlerObject(hit, false);
  SceneObject* dragged = HandlerObject(hit, true);

  if (TextInput* focused = FocusedInput(); focused && &focused->Object() != pressed) SetFocus(nullptr);

  _press = {};
  _press.active = true;
  _press.start = _press.last = position;
  if (pressed) _press.pressed = pressed->SelfRef();
  if (dragged) _press.dragged = dragged->SelfRef();
  _press.clickable = pressed != nullptr;

  const PointerEvent e = MakeEvent(position);
  if (pressed) {
    ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerDown(e); });
    _dirty = true;
  }
  if (dragged) {
    bool immediate = false;
    ForEachHandler(dragged,
                   [&](UiPointerHandler& h) { immediate = immediate || (h.WantsDrag() && !h.UsesDragThreshold()); });
    if (immediate) {
      _press.dragging = true;
      ForEachHandler(dragged, [&](UiPointerHandler& h) {
        if (h.WantsDrag()) h.OnBeginDrag(e);
      });
      if (dragged != pressed && pressed) {
        ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
        _press.pressed = {};
        _press.clickable = false;
      }
      _dirty = true;
    }
  }
}

void UiSystem::PointerMove(glm::vec2 position) {
  if (!_press.active || !_enabled) return;
  SceneObject* dragged = _press.dragged.Get();
  if (dragged == nullptr) {
    _press.last = position;
    return;
  }
  if (!_press.dragging) {
    if (glm::distance(position, _press.start) < DragThresholdPixels) return;
    _press.dragging = true;
    // The first drag notice carries the whole way from the press, so dragged content stays
    // under the finger.
    _press.last = _press.start;
    const PointerEvent begin = MakeEvent(position);
    ForEachHandler(dragged, [&](UiPointerHandler& h) {
      if (h.WantsDrag()) h.OnBeginDrag(begin);
    });
    if (SceneObject* pressed = _press.pressed.Get(); pressed && pressed != dragged) {
      ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(begin); });
      _press.pressed = {};
      _press.clickable = false;
    }
  }
  const PointerEvent e = MakeEvent(position);
  _press.last = position;
  ForEachHandler(dragged, [&](UiPointerHandler& h) {
    if (h.WantsDrag()) h.OnDrag(e);
  });
  _dirty = true;
}

void UiSystem::PointerUp(glm::vec2 position) {
  if (!_press.active) return;
  const PointerEvent e = MakeEvent(position);
  // What lies under the finger is read before any notice can change it.
  SceneObject* releasedOn = _enabled ? HandlerObject(Raycast(position, _eventMask), false) : nullptr;
  const Press press = std::move(_press);
  _press = {};

  SceneObject* pressed = press.pressed.Get();
  if (pressed) ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  if (_enabled && press.clickable && pressed && pressed == releasedOn && press.pressed.Get())
    ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
  if (press.dragging)
    if (SceneObject* dragged = press.dragged.Get())
      ForEachHandler(dragged, [&](UiPointerHandler& h) {
        if (h.WantsDrag()) h.OnEndDrag(e);
      });
  _dirty = true;
}

// ---------------------------------------------------------------------------------------------
// Text entry and focus

TextInput* UiSystem::FocusedInput() const { return _focused.Get(); }

void UiSystem::SetFocus(TextInput* input) {
  TextInput* previous = FocusedInput();
  if (previous == input) return;
  _focused = input ? RefOf(input) : Ref<TextInput>();
  if (input) input->_focused = true;
  if (previous) {
    previous->_focused = false;
    previous->onEndEdit.Invoke(previous->GetText());
  }
}

void UiSystem::TypeIntoFocus(const Input& input) {
  TextInput* field = FocusedInput();
  if (field == nullptr) return;
  if (!field->IsInteractable()) {
    SetFocus(nullptr);
    return;
  }
  for (int n = input.KeyDownCount(Key::Backspace); n > 0; --n) field->Backspace();
  if (!input.TextEntered().empty()) field->Type(input.TextEntered());
  if (input.GetKeyDown(Key::Return)) SetFocus(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Queries for tools and tests

bool UiSystem::IsVisible(SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return true;
  Layout();
  const int index = NodeOf(rect);
  if (index < 0) return false;
  const Node& node = _nodes[index];
  if (node.clippedOut || node.alpha <= 0.0f) return false;
  UiRect area = CanvasRect(node.local, node.scale, node.offset);
  if (node.clipped) area = Intersect(area, node.clip);
  if (!area.HasArea()) return false;
  const CanvasFrame& frame = _order[node.canvas];
  if (!frame.world) return Overlaps(ToPixels(area, frame.scale), {glm::vec2(0.0f), _screen});
  if (!_worldToScreen) return true;
  auto center = CanvasToScreen(node.canvas, area.Center());
  return center && UiRect{glm::vec2(0.0f), _screen}.Contains(*center);
}

std::optional<bool> UiSystem::InteractableState(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsDestroyed()) continue;
    if (const auto* handler = dynamic_cast<const UiPointerHandler*>(c.get()))
      if (auto state = handler->InteractableState()) return *state && c->IsActiveAndEnabled();
  }
  return std::nullopt;
}

bool UiSystem::Tap(SceneObject& object, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = PathOf(object) + " " + why;
    return false;
  };
  if (!object.ActiveInHierarchy()) return fail("is not active");
  if (!_enabled) return fail("cannot be tapped: the interface's input is switched off");
  Layout();
  SceneObject* target = HandlerObject(&object, false);
  if (target == nullptr) return fail("has nothing to press");
  if (InteractableState(*target) == false) return fail("is not interactable");

  glm::vec2 at = _screen * 0.5f;
  if (const int index = NodeOf(object); index >= 0) {
    const Node& node = _nodes[index];
    UiRect area = CanvasRect(node.local, node.scale, node.offset);
    if (node.clipped) area = Intersect(area, node.clip);
    if (auto center = area.HasArea() && !node.clippedOut ? CanvasToScreen(node.canvas, area.Center()) : std::nullopt) {
      at = *center;
      // A finger could not reach it through a widget lying over it.
      if (UiRect{glm::vec2(0.0f), _screen}.Contains(at)) {
        SceneObject* hit = Raycast(at, _eventMask);
        if (hit && HandlerObject(hit, false) != target) return fail("is covered by " + PathOf(*hit));
      }
    }
  }

  if (TextInput* focused = FocusedInput(); focused && &focused->Object() != target) SetFocus(nullptr);
  PointerEvent e;
  e.Ui = this;
  e.Position = e.PressPosition = at;
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerDown(e); });
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
  _dirty = true;
  return true;
}

std::optional<glm::vec2> UiSystem::FreePointFor(Joystick& joystick) {
  Layout();
  UiRect area{glm::vec2(0.0f), _screen};
  if (joystick.Object().GetComponent<RectTransform>() != nullptr)
    if (auto placement = Place(joystick.Object()); placement && !_order[placement->canvas].world)
      area = Intersect(area, ToPixels(CanvasRect(placement->local, placement->scale, placement->offset),
                                      _order[placement->canvas].scale));
  if (!area.HasArea()) return std::nullopt;
  // The free point nearest the middle of the area, on a grid fine enough to find a gap
  // between the widgets of a phone screen.
  constexpr int Columns = 9;
  constexpr int Rows = 15;
  std::optional<glm::vec2> best;
  float bestDistance = 0.0f;
  const glm::vec2 center = area.Center();
  for (int row = 0; row <= Rows; ++row) {
    for (int column = 0; column <= Columns; ++column) {
      const glm::vec2 p =
          area.Min + area.Size() * glm::vec2(static_cast<float>(column) / Columns, static_cast<float>(row) / Rows);
      if (Raycast(p, _eventMask) != nullptr) continue;
      const float distance = glm::distance(p, center);
      if (!best || distance < bestDistance) {
        best = p;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void UiSystem::CollectDrawCommands(std::vector<UiDrawCommand>& out) {
  Layout();
  size_t count = 0;
  for (const Node& node : _nodes) Emit(node, _order[node.canvas], out, count);
  out.resize(count);
}

void UiSystem::Emit(const Node& node, const CanvasFrame& frame, std::vector<UiDrawCommand>& out, size_t& count) const {
  if (node.clippedOut || (!node.image && !node.text && !node.textInput)) return;
  const UiRect rect = CanvasRect(node.local, node.scale, node.offset);
  if (!rect.HasArea()) return;
  const UiRect area = frame.world ? rect : ToPixels(rect, frame.scale);
  const UiRect clip = !node.clipped ? UiRect{} : frame.world ? node.clip : ToPixels(node.clip, frame.scale);
  const float unit = (frame.world ? 1.0f : frame.scale) * std::min(std::abs(node.scale.x), std::abs(node.scale.y));
  const float textUnit = (frame.world ? 1.0f : frame.scale) * std::abs(node.scale.y);

  // Every field is written: the commands are reused from the last collection.
  auto next = [&](UiDrawKind kind, glm::vec4 color) -> UiDrawCommand& {
    if (count == out.size()) out.emplace_back();
    UiDrawCommand& cmd = out[count++];
    cmd.Kind = kind;
    cmd.Min = area.Min;
    cmd.Max = area.Max;
    cmd.InWorld = frame.world;
    cmd.World = frame.world ? frame.toWorld : glm::mat4(1.0f);
    cmd.Color = {color.r, color.g, color.b, color.a * node.alpha};
    cmd.CornerRadius = 0.0f;
    cmd.Sprite.clear();
    cmd.Fill = FillMethod::None;
    cmd.FillAmount = 1.0f;
    cmd.UvRect = {0.0f, 0.0f, 1.0f, 1.0f};
    cmd.Text.clear();
    cmd.FontSize = 0.0f;
    cmd.Align = TextAlign::Center;
    cmd.ClipMin = clip.Min;
    cmd.ClipMax = clip.Max;
    return cmd;
  };
  auto visible = [&](const glm::vec4& color) { return color.a * node.alpha > 0.0f; };

  if (const Image* image = node.image; image && visible(image->color)) {
    UiDrawCommand& cmd = next(image->Sprite.empty() ? UiDrawKind::Rect : UiDrawKind::Image, image->color);
    cmd.CornerRadius = image->CornerRadius * unit;
    cmd.Sprite.assign(image->Sprite);
    cmd.Fill = image->Fill;
    cmd.FillAmount = std::clamp(image->FillAmount, 0.0f, 1.0f);
    cmd.UvRect = image->UvRect;
  }
  if (const Text* text = node.text; text && !text->text.empty() && visible(text->color)) {
    UiDrawCommand& cmd = next(UiDrawKind::Text, text->color);
    cmd.Text.assign(text->text);
    cmd.FontSize = text->FontSize * textUnit;
    cmd.Align = text->Align;
  }
  if (const TextInput* input = node.textInput) {
    const bool empty = input->GetText().empty();
    const std::string& shown = empty ? input->Placeholder : input->GetText();
    const glm::vec4& color = empty ? input->PlaceholderColor : input->TextColor;
    if (!shown.empty() && visible(color)) {
      UiDrawCommand& cmd = next(UiDrawKind::Text, color);
      cmd.Text.assign(shown);
      cmd.FontSize = input->FontSize * textUnit;
      cmd.Align = input->Align;
    }
  }
}

} // namespace engine
