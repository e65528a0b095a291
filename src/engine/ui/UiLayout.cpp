// Layout and the geometry read from it.
#include "engine/ui/UiSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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

// Layout writes settle in one or two passes (a group placing its children, then a slider's
// handle); the bound only guards against listeners that keep moving widgets.
constexpr int MaxPasses = 4;

// A canvas under another enabled canvas gets no frame of its own: Rebuild skips it, and its object
// is laid out as an ordinary node of the outer canvas.
bool HasCanvasAbove(const Canvas& canvas) {
  for (const SceneObject* o = canvas.Object().Parent(); o != nullptr; o = o->Parent())
    if (const auto* outer = o->GetComponent<Canvas>(); outer && outer->Enabled()) return true;
  return false;
}

// Folds missing, destroyed and disabled into null, so code that reads a node's widget pointers
// needs one test instead of three.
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
  // Reached when no component is exactly a RectTransform, so a subclass is still found, at the
  // cost of the slower lookup.
  return object.GetComponent<RectTransform>();
}

} // namespace

// Asks for scale polling too, so a LocalScale written since the last layout is picked up.
void UiSystem::Refresh() { Update(true); }

// Duplicates are allowed here; RelayoutChanged drops them by the rect's dirty flag, and drops
// references whose rect is gone.
void UiSystem::MarkChanged(RectTransform& rect) { _changed.push_back(RefOf(&rect)); }

// Brings the nodes in line with the scene. Structure comes first (everything, or just the dirty
// canvases), then geometry in passes, then the scroll listeners. The passes read node indices, so
// they must not run before the rebuild has settled them.
void UiSystem::Update(bool watchScales) {
  // Asked again from inside (a slider, a scroll listener): the update under way stands.
  if (_updating) return;
  _updating = true;
  // Comes before the test below because it may itself set _structureDirty.
  WatchCanvases();
  if (_structureDirty) {
    Rebuild();
  } else {
    RebuildCanvases();
    // Not needed after a full rebuild, which has just read the scales again.
    if (watchScales) WatchScales();
  }
  // Drivers run at least once, even when nothing is marked, since they may be what marks
  // something. Rects still marked after the last pass stay in _changed for the next update.
  for (int pass = 0; pass < MaxPasses; ++pass) {
    RunDrivers();
    if (_changed.empty()) break;
    RelayoutChanged();
  }
  // Listeners that read the layout see it whole; what they change waits for the next update.
  NotifyScrolls();
  // Cleared only after the listeners have run, so a listener that asks for an update returns at
  // once instead of changing the nodes under this one.
  _updating = false;
}

// Compares each canvas with the values its frame saved at the last Rebuild. Sort order and mode
// decide the order of the frames, and the scale decides the size of the root rectangle, so a
// difference in one of them means a full rebuild.
void UiSystem::WatchCanvases() {
  for (CanvasFrame& frame : _order) {
    const Canvas& canvas = *frame.canvas;
    if (canvas.SortOrder != frame.sortOrder || (canvas.Mode == CanvasMode::WorldSpace) != frame.world ||
        (!frame.world && canvas.ScaleFor(_screen) != frame.scale)) {
      _structureDirty = true;
      return;
    }
    // A world-space canvas goes where its object goes, without a layout.
    if (frame.world) frame.toWorld = canvas.CanvasToWorld();
  }
}

// Finds scale changes by comparing with the value Compute last used. Only x and y count, as z
// plays no part in the layout.
void UiSystem::WatchScales() {
  for (const Node& node : _nodes) {
    if (node.rect == nullptr) continue;
    const glm::vec3& s = node.object->LocalScale;
    if (s.x != node.ownScale.x || s.y != node.ownScale.y) node.rect->MarkLayoutChanged();
  }
}

// The destroyed check is needed because the node pointers were filtered when the nodes were built,
// and a widget can be destroyed after that.
void UiSystem::RunDrivers() {
  for (int index : _driverNodes)
    if (Selectable* selectable = _nodes[index].selectable; selectable && !selectable->IsDestroyed())
      selectable->BeforeLayout();
}

// Lays out everything from nothing. Raising _stamp makes every rect's stored node index stale at
// once, without visiting the rects: NodeOf rejects an index with an older stamp. Entries left in
// _changed do no harm, because laying a rect out clears the flag they depend on.
void UiSystem::Rebuild() {
  ++_stamp;
  _nodes.clear();
  _order.clear();
  _scrollNodes.clear();
  _driverNodes.clear();
  _dirtyCanvases.clear();
  _structureDirty = false;

  for (Canvas* canvas : _canvases) {
    if (!canvas->IsActiveAndEnabled() || HasCanvasAbove(*canvas)) continue;
    CanvasFrame frame;
    frame.canvas = canvas;
    frame.world = canvas->Mode == CanvasMode::WorldSpace;
    frame.sortOrder = canvas->SortOrder;
    _order.push_back(frame);
  }
  // Insertion sort: a handful of canvases, and no allocation.
  auto below = [](const CanvasFrame& a, const CanvasFrame& b) {
    // World-space canvases lie behind screen-space ones whatever their sort order: a world canvas
    // with order 10 still comes before a screen canvas with order 0. The canvas's own _order
    // settles ties.
    if (a.world != b.world) return a.world;
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    return a.canvas->_order < b.canvas->_order;
  };
  for (size_t i = 1; i < _order.size(); ++i)
    for (size_t j = i; j > 0 && below(_order[j], _order[j - 1]); --j) std::swap(_order[j], _order[j - 1]);

  // Runs after the sort because each node stores its frame's position in _order as its canvas
  // index.
  for (size_t i = 0; i < _order.size(); ++i) {
    CanvasFrame& frame = _order[i];
    frame.scale = frame.world ? 1.0f : frame.canvas->ScaleFor(_screen);
    frame.canvas->_scaleFactor = frame.scale;
    if (frame.world) frame.toWorld = frame.canvas->CanvasToWorld();
    frame.first = static_cast<int>(_nodes.size());
    Build(frame.canvas->Object(), -1, static_cast<int>(i));
  }
  // Geometry waits until the nodes of every canvas exist; scroll views come last because they need
  // the finished sizes of their content.
  ComputeRange(0, static_cast<int>(_nodes.size()));
  ApplyScrollRects(0, static_cast<int>(_nodes.size()));
}

// Marks the canvas where the rect still has a node and the canvas it now hangs under. A widget
// moved from canvas 0 to canvas 2 therefore dirties both, one to lose it and one to gain it. With
// no laid-out ancestor the canvas is unknown, and everything is rebuilt.
void UiSystem::MarkDirty(const SceneObject& object, const RectTransform* rect) {
  if (_structureDirty) return;
  auto mark = [this](int canvas) {
    if (canvas < 0)
      _structureDirty = true;
    else if (std::find(_dirtyCanvases.begin(), _dirtyCanvases.end(), canvas) == _dirtyCanvases.end())
      _dirtyCanvases.push_back(canvas);
  };
  if (const int node = NodeOf(rect); node >= 0) mark(_nodes[static_cast<size_t>(node)].canvas);
  mark(FrameOf(object));
}

int UiSystem::FrameOf(const SceneObject& object) const {
  // The canvas of the nearest ancestor laid out: a panel's widgets shown with it find the canvas
  // above the panel in a step or two.
  for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent())
    if (const int node = NodeOf(RectOf(*o)); node >= 0) return _nodes[static_cast<size_t>(node)].canvas;
  return -1;
}

void UiSystem::RebuildCanvases() {
  if (_dirtyCanvases.empty()) return;
  // A canvas switched off or on changes the canvases' order: all of it again.
  for (int canvas : _dirtyCanvases)
    if (!_order[static_cast<size_t>(canvas)].canvas->IsActiveAndEnabled()) return Rebuild();
  std::sort(_dirtyCanvases.begin(), _dirtyCanvases.end());
  for (int canvas : _dirtyCanvases) RebuildCanvas(canvas);
  _dirtyCanvases.clear();
}

// Replaces one canvas's slice of _nodes and keeps the others' geometry. The nodes behind it are
// set aside, the canvas is built again at the end of the shortened array, and the rest are put
// back with their indices moved. If a canvas held nodes 10 to 19 and now needs 13, built is 23,
// delta is 3, and old node 20 becomes 23.
void UiSystem::RebuildCanvas(int canvas) {
  const int first = _order[static_cast<size_t>(canvas)].first;
  const int end = _nodes[static_cast<size_t>(first)].end;
  _tail.assign(std::make_move_iterator(_nodes.begin() + end), std::make_move_iterator(_nodes.end()));
  _nodes.resize(static_cast<size_t>(first));
  // Drops the entries of the replaced slice and returns how many remain, so that the entries Build
  // appends next can be told from the kept ones.
  auto outside = [&](std::vector<int>& list) {
    std::erase_if(list, [&](int index) { return index >= first && index < end; });
    return list.size();
  };
  const size_t scrolls = outside(_scrollNodes), drivers = outside(_driverNodes);
  Build(_order[static_cast<size_t>(canvas)].canvas->Object(), -1, canvas);
  const int built = static_cast<int>(_nodes.size());
  const int delta = built - end;
  // Indices before the slice stay as they are, and so does -1, which means no node.
  auto shift = [&](int& index) {
    if (index >= end) index += delta;
  };
  for (size_t i = 0; i < _tail.size(); ++i) {
    Node& node = _tail[i];
    shift(node.parent);
    shift(node.end);
    shift(node.firstChild);
    shift(node.nextSibling);
    // A widget just built into this canvas from a later one keeps its new node.
    if (node.rect && node.rect->_node == end + static_cast<int>(i)) node.rect->_node += delta;
    _nodes.push_back(node);
  }
  _tail.clear();
  // The lists stay in node order, the kept entries moved with their nodes.
  auto renumber = [&](std::vector<int>& list, size_t kept) {
    // Only the kept entries move; those Build appended already hold their final indices.
    for (size_t i = 0; i < kept; ++i) shift(list[i]);
    std::sort(list.begin(), list.end());
  };
  renumber(_scrollNodes, scrolls);
  renumber(_driverNodes, drivers);
  for (size_t i = static_cast<size_t>(canvas) + 1; i < _order.size(); ++i) _order[i].first += delta;
  // The nodes put back were computed earlier and depend on nothing in this canvas, so only the new
  // slice is laid out.
  ComputeRange(first, built);
  ApplyScrollRects(first, built);
}

// Lays out again the subtrees of the marked rects. The swap leaves _changed empty, so rects marked
// while this runs are collected for the next pass and don't disturb the loop.
void UiSystem::RelayoutChanged() {
  _relayout.swap(_changed);
  _roots.clear();
  for (const auto& ref : _relayout) {
    RectTransform* rect = ref.Get();
    // Laid out since it was marked, or marked twice.
    if (rect == nullptr || !rect->_layoutDirty) continue;
    // Cleared before the index is looked up, so a second entry for the same rect is skipped by the
    // test above.
    rect->_layoutDirty = false;
    int index = NodeOf(rect);
    if (index < 0) continue;
    // A group places its children by their sizes, and a fitted group takes its size from them:
    // the groups above arrange again.
    while (_nodes[index].parent >= 0 && _nodes[_nodes[index].parent].layoutGroup) index = _nodes[index].parent;
    _roots.push_back(index);
  }
  _relayout.clear();
  // Parents come before their subtrees, so a root inside one already redone is covered.
  std::sort(_roots.begin(), _roots.end());
  int covered = 0;
  for (int root : _roots) {
    // With roots 5, 7 and 20, and node 5's subtree ending at 12, root 7 is skipped and 20 is done
    // on its own.
    if (root < covered) continue;
    covered = _nodes[root].end;
    ComputeRange(root, covered);
    ApplyScrollRects(root, covered);
  }
}

// The swap keeps a listener that causes more scrolling from growing the list being walked. A view
// that settled in two passes is listed twice, and both calls report its final position.
void UiSystem::NotifyScrolls() {
  // Listeners run once the layout is whole; they may change widgets for the next one.
  _scrollNotify.swap(_scrollMoved);
  for (const auto& ref : _scrollNotify)
    if (ScrollRect* scroll = ref.Get()) scroll->onValueChanged.Invoke(scroll->NormalizedPosition());
  _scrollNotify.clear();
}

// Appends the object and its active descendants depth first. Each node thus comes before its
// subtree, which fills the range from index up to end. Compute relies on this order, and the
// relayout on these ranges.
void UiSystem::Build(SceneObject& object, int parent, int canvas) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.emplace_back();
  {
    // This reference ends with the block because the recursion below grows _nodes and may move it;
    // after that the node is reached by index.
    Node& node = _nodes.back();
    node.object = &object;
    node.parent = parent;
    node.canvas = canvas;
    // An object without a rect still gets a node, so that its children are reached; it passes its
    // parent's geometry on to them.
    if (auto* rect = RectOf(object)) {
      rect->_ui = this;
      rect->_stamp = _stamp;
      rect->_node = index;
      rect->_layoutDirty = false;
      const auto& s = rect->CachedSiblings();
      node.rect = rect;
      node.image = Live(s.image);
      node.text = Live(s.text);
      node.textInput = Live(s.textInput);
      node.selectable = Live(s.selectable);
      node.button = dynamic_cast<Button*>(node.selectable);
      node.scrollRect = Live(s.scrollRect);
      node.layoutGroup = Live(s.layoutGroup);
      node.canvasGroup = Live(s.canvasGroup);
      if (node.scrollRect) _scrollNodes.push_back(index);
      if (node.selectable && node.selectable->DrivesLayout()) _driverNodes.push_back(index);
    }
  }
  int previous = -1;
  for (SceneObject* child : object.Children()) {
    // Skips the whole subtree, which is why Place has to work out inactive widgets by itself.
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

// Going up in index order computes parents before children, which Compute needs.
void UiSystem::ComputeRange(int begin, int end) {
  for (int i = begin; i < end; ++i) Compute(i);
}

// Works out one node from its parent's finished values. Local coordinates become canvas
// coordinates as local * scale + offset. Parts that place children (BeforeLayout, Arrange) come
// last, and since the children have higher indices, what is written to them here is read later in
// the same sweep.
void UiSystem::Compute(int index) {
  Node& node = _nodes[index];
  const CanvasFrame& frame = _order[node.canvas];
  RectTransform* rect = node.rect;
  // Whatever marked it is laid out now (its group's placing included, which comes first).
  if (rect) rect->_layoutDirty = false;
  const float groupAlpha = node.canvasGroup ? node.canvasGroup->Alpha : 1.0f;
  const bool groupBlocks = !node.canvasGroup || node.canvasGroup->BlocksRaycasts;

  // A scroll view's viewport clips what lies inside it; it is this node or one below.
  if (node.scrollRect) {
    RectTransform* viewport = node.scrollRect->Viewport.Get();
    if (viewport == nullptr) viewport = rect;
    // The stamp leaves a mark for the viewport's own turn: when its node is computed, now or later
    // in the sweep, it finds the mark and clips its children.
    if (viewport) viewport->_clipStamp = _stamp;
  }

  auto gatherChildren = [&] {
    _scratch.clear();
    for (int c = node.firstChild; c >= 0; c = _nodes[c].nextSibling)
      if (_nodes[c].rect) _scratch.push_back(_nodes[c].rect);
  };

  if (node.parent < 0) {
    if (!frame.world) {
      // The root covers the screen in canvas units: 1080 x 1920 pixels at scale 2 gives 540 x 960.
      node.local = {glm::vec2(0.0f), _screen / frame.scale};
    } else if (rect) {
      const glm::vec2 size = rect->SizeDelta;
      const glm::vec2 pivot = rect->Pivot;
      // A world-space root lies around its pivot: size 200 x 100 with pivot 0.5 runs from (-100,
      // -50) to (100, 50).
      node.local = {-size * pivot, size * (1.0f - pivot)};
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
      // A fitted group is sized before its own rectangle is read below, so the new size counts at
      // once.
      if (node.layoutGroup && node.layoutGroup->FitContent) {
        gatherChildren();
        const glm::vec2 current = rect->LocalRectIn(parent.local).Size();
        const glm::vec2 wanted = node.layoutGroup->PreferredSize(_scratch, current);
        const glm::bvec2 axes = node.layoutGroup->FitAxes();
        const glm::vec2 span = rect->AnchorMax.Get() - rect->AnchorMin.Get();
        for (int a = 0; a < 2; ++a)
          if (axes[a]) rect->SizeDelta.SetAxis(a, wanted[a] - span[a] * parent.local.Size()[a]);
        // Its own write, laid out right here.
        rect->_layoutDirty = false;
      }
      node.local = rect->LocalRectIn(parent.local);
      const glm::vec2 pivot = node.local.Min + node.local.Size() * rect->Pivot.Get();
      const glm::vec2 s{node.object->LocalScale.x, node.object->LocalScale.y};
      node.ownScale = s;
      node.scale = parent.scale * s;
      // Scaling happens about the pivot, so the pivot stays where it is. With pivot 100, scale 0.5
      // and an unscaled parent the offset is 50: local 100 stays at 100 and local 200 lands at
      // 150.
      node.offset = parent.offset + parent.scale * (pivot - s * pivot);
    } else {
      node.local = parent.local;
      node.scale = parent.scale;
      node.offset = parent.offset;
    }
    // Clipping, alpha and blocking are inherited: groups of 0.5 inside 0.5 give 0.25, and a group
    // that lets touches through does so for everything below it.
    node.clip = parent.childClip;
    node.clipped = parent.childClipped;
    node.alpha = parent.alpha * groupAlpha;
    node.blocks = parent.blocks && groupBlocks;
  }

  node.clipsChildren = rect && rect->_clipStamp == _stamp;
  const UiRect canvasRect =
      node.clipped || node.clipsChildren ? CanvasRect(node.local, node.scale, node.offset) : UiRect{};
  // Set only when the node lies wholly outside the clip it inherits; a viewport's own clip applies
  // to its children, not to itself.
  node.clippedOut = node.clipped && !Overlaps(canvasRect, node.clip);
  if (node.clipsChildren) {
    // Nested viewports narrow each other, so a child is shown only where both overlap.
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

// Handles views inside the range and views around it, because a change within the content can
// alter how far it may scroll. A view at 10 ending at 30 is applied again for a range starting at
// 15. The list is in node order, so outer views move their content before inner ones are measured.
void UiSystem::ApplyScrollRects(int begin, int end) {
  for (int index : _scrollNodes) {
    const bool inside = index >= begin && index < end;
    const bool around = begin > index && begin < _nodes[index].end;
    if (inside || around) ApplyScrollRect(index);
  }
}

// Moves the content by the shift the view asks for and lays it out again on the spot.
void UiSystem::ApplyScrollRect(int index) {
  ScrollRect& scroll = *_nodes[index].scrollRect;
  const std::optional<glm::vec2> pending = scroll.TakePendingPosition();
  const int content = NodeOf(scroll.Content.Get());
  RectTransform* viewportRect = scroll.Viewport.Get();
  const int viewport = viewportRect ? NodeOf(viewportRect) : index;
  // The content must lie strictly below the view, so that laying it out again leaves the view's
  // own node alone and its parent index is valid.
  if (content <= index || content >= _nodes[index].end || viewport < 0) return;

  const Node& holder = _nodes[_nodes[content].parent];
  auto contentRect = [&] {
    const Node& c = _nodes[content];
    return CanvasRect(c.local, c.scale, c.offset);
  };
  const Node& v = _nodes[viewport];
  const UiRect view = CanvasRect(v.local, v.scale, v.offset);
  const glm::vec2 shift = scroll.ContentShift(view, contentRect(), pending);
  // Ignoring tiny shifts keeps rounding from causing a new layout each time.
  if (std::abs(shift.x) > 1e-4f || std::abs(shift.y) > 1e-4f) {
    RectTransform& contentTransform = *_nodes[content].rect;
    glm::vec2 position = contentTransform.AnchoredPosition;
    for (int a = 0; a < 2; ++a)
      if (holder.scale[a] != 0.0f) position[a] += shift[a] / holder.scale[a];
    contentTransform.AnchoredPosition = position;
    ComputeRange(content, _nodes[content].end);
  }
  // The bars it moves follow at the next pass, as the widgets they drive.
  if (scroll.Settle(view, contentRect())) _scrollMoved.push_back(RefOf(&scroll));
}

// A negative scale swaps the corners, so they are sorted again: 0 to 10 at scale -1 gives -10 to
// 0.
UiRect UiSystem::CanvasRect(const UiRect& local, glm::vec2 scale, glm::vec2 offset) {
  const glm::vec2 a = local.Min * scale + offset;
  const glm::vec2 b = local.Max * scale + offset;
  return {glm::min(a, b), glm::max(a, b)};
}

// Canvas y goes up and pixel y goes down, so the top edge comes from Max.y. On a screen 1920 high
// at scale 2, y from 100 to 200 becomes 1520 to 1720.
UiRect UiSystem::ToPixels(const UiRect& r, float scale) const {
  return {{r.Min.x * scale, _screen.y - r.Max.y * scale}, {r.Max.x * scale, _screen.y - r.Min.y * scale}};
}

// The stamp rejects indices from before the last full rebuild. The comparison with the node's rect
// rejects those left by a single-canvas rebuild, which keeps the stamp but may drop the rect or
// give its slot to another.
int UiSystem::NodeOf(const RectTransform* rect) const {
  if (rect == nullptr || rect->_stamp != _stamp || rect->_node < 0) return -1;
  const auto index = static_cast<size_t>(rect->_node);
  return index < _nodes.size() && _nodes[index].rect == rect ? rect->_node : -1;
}

int UiSystem::NodeOf(const SceneObject& object) const { return NodeOf(object.GetComponent<RectTransform>()); }

// Reads the nodes as they stand and doesn't update the layout. For an inactive widget it repeats
// Compute's arithmetic step by step downwards, without arranging groups or fitting sizes. Empty
// when no ancestor is laid out.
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
  const glm::vec2 pivot = local.Min + local.Size() * rect->Pivot.Get();
  const glm::vec2 s{object.LocalScale.x, object.LocalScale.y};
  // The offset needs the parent's scale, so it is worked out before the next line replaces that
  // scale.
  placement->offset = placement->offset + placement->scale * (pivot - s * pivot);
  placement->scale = placement->scale * s;
  placement->local = local;
  return placement;
}

// World-space points are taken on the canvas plane, at z 0, and need the projection callback;
// without one the result is empty.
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
  // Writes d as a * ex + b * ey and solves for a and b. With ex (100, 0), ey (0, -50) and d (50,
  // -25), det is -5000 and both come out as 0.5, the middle of the widget. Points outside the
  // widget give values outside 0 to 1. A det near zero means the widget is seen edge on, and there
  // is no answer.
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::abs(det) < 1e-9f) return std::nullopt;
  const float a = (d.x * ey.y - d.y * ey.x) / det;
  const float b = (ex.x * d.y - ex.y * d.x) / det;
  return canvasRect.Min + glm::vec2(a * size.x, b * size.y);
}

// Averages the two axes without their signs: canvas scale 2 with widget scale (1, 0.5) gives 1.5.
// World-space canvases and unplaced objects answer 1.
float UiSystem::PixelsPerUnit(const SceneObject& object) {
  auto placement = Place(object);
  if (!placement || _order[placement->canvas].world) return 1.0f;
  return _order[placement->canvas].scale * (std::abs(placement->scale.x) + std::abs(placement->scale.y)) * 0.5f;
}

std::optional<glm::vec2> UiSystem::ScreenToLocal(const SceneObject& object, glm::vec2 screen) {
  auto placement = Place(object);
  // A zero scale squeezes the widget to a line or a point, and the division below could not be
  // undone.
  if (!placement || placement->scale.x == 0.0f || placement->scale.y == 0.0f) return std::nullopt;
  auto point =
      ScreenToCanvas(placement->canvas, CanvasRect(placement->local, placement->scale, placement->offset), screen);
  if (!point) return std::nullopt;
  return (*point - placement->offset) / placement->scale;
}

// Gives 0 to 1 across the rectangle, measured from its minimum corner, and goes beyond that range
// outside it.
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

// Moves the rect so that its pivot lands on the screen point. The difference is taken in the
// parent's space, where AnchoredPosition lives: a pivot at 40 with its target at 100 adds 60. The
// rect's own scale doesn't matter, as scaling leaves the pivot in place.
void UiSystem::SetScreenPosition(RectTransform& rect, glm::vec2 screen) {
  const SceneObject* parent = rect.Object().Parent();
  if (parent == nullptr) return;
  auto placement = Place(*parent);
  auto target = ScreenToLocal(*parent, screen);
  if (!placement || !target) return;
  const UiRect local = rect.LocalRectIn(placement->local);
  rect.AnchoredPosition += *target - (local.Min + local.Size() * rect.Pivot.Get());
}

// This is the middle of the rectangle, which differs from the pivot unless the pivot is 0.5.
std::optional<glm::vec2> UiSystem::ScreenCenter(const RectTransform& rect) {
  auto placement = Place(rect.Object());
  if (!placement) return std::nullopt;
  return CanvasToScreen(placement->canvas, CanvasRect(placement->local, placement->scale, placement->offset).Center());
}

// Unlike Place, this and the two lookups below answer only for rects that have a node, so an
// inactive widget gives an empty result.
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

} // namespace engine
