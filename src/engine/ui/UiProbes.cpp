// What tools and tests ask of widgets: visibility, taps as a finger would make them, free points.
#include "engine/ui/UiSystem.h"

#include "engine/ui/Joystick.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

// Names run from the root down, joined with slashes, so an error message tells apart widgets with
// the same name.
std::string PathOf(const SceneObject& object) {
  std::string path = object.Name;
  for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

} // namespace

// Judges by the layout alone: active, not faded out by its groups, and with some area left inside
// the clip and the screen. A widget lying over it isn't considered. An object without a rect
// counts as visible when active.
bool UiSystem::IsVisible(SceneObject& object) {
  if (!object.ActiveInHierarchy()) return false;
  const auto* rect = object.GetComponent<RectTransform>();
  if (rect == nullptr) return true;
  Update(true);
  const int index = NodeOf(rect);
  // Active yet without a node: no canvas being laid out contains it.
  if (index < 0) return false;
  const Node& node = _nodes[index];
  if (node.clippedOut || node.alpha <= 0.0f) return false;
  UiRect area = CanvasRect(node.local, node.scale, node.offset);
  if (node.clipped) area = Intersect(area, node.clip);
  if (!area.HasArea()) return false;
  const CanvasFrame& frame = _order[node.canvas];
  if (!frame.world) return Overlaps(ToPixels(area, frame.scale), {glm::vec2(0.0f), _screen});
  // With no projection the screen position can't be known, so the widget is taken as visible.
  // Otherwise its centre alone decides.
  if (!_worldToScreen) return true;
  auto center = CanvasToScreen(node.canvas, area.Center());
  return center && UiRect{glm::vec2(0.0f), _screen}.Contains(*center);
}

// The first component that reports a state answers for the object; handlers without one are passed
// over.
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
  Update(true);
  SceneObject* target = HandlerObject(&object, false);
  if (target == nullptr) return fail("has nothing to press");
  // An empty state is not equal to false, so a handler without such a state can still be tapped.
  if (InteractableState(*target) == false) return fail("is not interactable");

  // The middle of the screen stands in when the widget has no reachable area of its own; the cover
  // test is then skipped.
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
        // Compares handlers, not the objects hit, so a label on top of its own button doesn't
        // count as covering it.
        if (hit && HandlerObject(hit, false) != target) return fail("is covered by " + PathOf(*hit));
      }
    }
  }

  if (TextInput* focused = FocusedInput(); focused && &focused->Object() != target) SetFocus(nullptr);
  PointerEvent e;
  e.Ui = this;
  e.Position = e.PressPosition = at;
  // Three separate rounds, so every handler on the target sees the down before one of them sees
  // the up.
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerDown(e); });
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  ForEachHandler(target, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
  return true;
}

// Searches the joystick's rectangle cut to the screen, or the whole screen when it has no rect or
// sits in world space. Empty when every grid point is covered.
std::optional<glm::vec2> UiSystem::FreePointFor(Joystick& joystick) {
  Update(true);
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
  // Both loops include the last step, so the area's edges are tried: 16 rows of 10 points. The
  // exact centre isn't on the grid; in an area 900 wide the nearest columns are at 400 and 500.
  for (int row = 0; row <= Rows; ++row) {
    for (int column = 0; column <= Columns; ++column) {
      const glm::vec2 p =
          area.Min + area.Size() * glm::vec2(static_cast<float>(column) / Columns, static_cast<float>(row) / Rows);
      // Widgets off the dispatcher's layers count too: a relay may act on presses there.
      if (Raycast(p, AllLayers) != nullptr) continue;
      const float distance = glm::distance(p, center);
      if (!best || distance < bestDistance) {
        best = p;
        bestDistance = distance;
      }
    }
  }
  return best;
}

} // namespace engine
