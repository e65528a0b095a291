// Hit tests, pointer dispatch, focus and text entry.
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace engine {

namespace {

// The range test comes before the shift, which is undefined for negative counts or counts of 32
// and more; layers outside 0 to 31 match no mask.
bool OnLayer(const SceneObject& object, uint32_t mask) {
  return object.Layer >= 0 && object.Layer < 32 && ((mask >> object.Layer) & 1u) != 0;
}

} // namespace

bool UiSystem::Hit(const Node& node, glm::vec2 screen, uint32_t layerMask) const {
  if (node.clippedOut || !node.blocks) return false;
  // A node can still point at a component destroyed since the layout, so each is checked. A
  // TextInput has no RaycastTarget test and always counts as a target while it lives.
  auto blocking = [](const Component* c, bool raycastTarget) { return c && raycastTarget && !c->IsDestroyed(); };
  const bool target = blocking(node.image, node.image && node.image->RaycastTarget) ||
                      blocking(node.text, node.text && node.text->RaycastTarget) || blocking(node.textInput, true);
  // The layout is up to date (Raycast sees to it), so every node is active in the hierarchy.
  if (!target || !OnLayer(*node.object, layerMask)) return false;
  const UiRect rect = CanvasRect(node.local, node.scale, node.offset);
  if (!rect.HasArea()) return false;
  auto point = ScreenToCanvas(node.canvas, rect, screen);
  if (!point || !rect.Contains(*point)) return false;
  // The part of a node cut off by its clip takes no hits, even though it lies inside the node's
  // rectangle.
  return !node.clipped || node.clip.Contains(*point);
}

SceneObject* UiSystem::Raycast(glm::vec2 screen, uint32_t layerMask) {
  Update(false);
  // Nodes are drawn in list order, later ones on top, so walking backwards finds the topmost hit
  // first.
  for (size_t i = _nodes.size(); i-- > 0;)
    if (Hit(_nodes[i], screen, layerMask)) return _nodes[i].object;
  return nullptr;
}

void UiSystem::RaycastAll(glm::vec2 screen, std::vector<SceneObject*>& out, uint32_t layerMask) {
  Update(false);
  out.clear();
  // The same backward walk, so out lists the topmost object first.
  for (size_t i = _nodes.size(); i-- > 0;)
    if (Hit(_nodes[i], screen, layerMask)) out.push_back(_nodes[i].object);
}

// Climbs from the hit object to the nearest one with an enabled handler. With forDrag, handlers
// that do not want drags are passed over, so a press on a widget inside a ScrollRect can go to the
// widget while the drag goes to the ScrollRect. Interactable is not asked here; the handlers check
// it themselves where it matters to them.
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

PointerEvent UiSystem::MakeEvent(glm::vec2 position) {
  PointerEvent e;
  e.Ui = this;
  e.Position = position;
  e.PressPosition = _press.start;
  // Delta is measured from _press.last, so callers must build the event before they move last
  // forward.
  e.Delta = position - _press.last;
  return e;
}

void UiSystem::PointerDown(glm::vec2 position) {
  if (!_enabled) return;
  SceneObject* hit = Raycast(position, _eventMask);
  // Any blocking object counts, even when neither it nor its parents handle presses.
  _pressOnWidget = hit != nullptr;
  SceneObject* pressed = HandlerObject(hit, false);
  SceneObject* dragged = HandlerObject(hit, true);

  // Pressing the focused field again keeps its focus. Otherwise the edit ends here, so onEndEdit
  // is raised before the new press reaches its handlers.
  if (TextInput* focused = FocusedInput(); focused && &focused->Object() != pressed) SetFocus(nullptr);

  _press = {};
  _press.active = true;
  _press.start = _press.last = position;
  // Held as references and looked up again at each later step, because a handler may destroy the
  // object during the press.
  if (pressed) _press.pressed = pressed->SelfRef();
  if (dragged) _press.dragged = dragged->SelfRef();
  _press.clickable = pressed != nullptr;

  const PointerEvent e = MakeEvent(position);
  if (pressed) {
    ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerDown(e); });
  }
  if (dragged) {
    bool immediate = false;
    ForEachHandler(dragged,
                   [&](UiPointerHandler& h) { immediate = immediate || (h.WantsDrag() && !h.UsesDragThreshold()); });
    // One handler that skips the threshold is enough to start the drag at the press. If the drag
    // belongs to another object, the pressed one gets its OnPointerUp now and can no longer be
    // clicked.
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
    }
  }
}

void UiSystem::PointerMove(glm::vec2 position) {
  if (!_press.active || !_enabled) return;
  SceneObject* dragged = _press.dragged.Get();
  if (dragged == nullptr) {
    // Kept current even without a drag target, so that the Delta sent on release covers only the
    // last step.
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
    // The drag takes the finger away from the pressed object, which is released without a click.
    // When both are the same object, the press stays and a release over it still clicks.
    if (SceneObject* pressed = _press.pressed.Get(); pressed && pressed != dragged) {
      ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(begin); });
      _press.pressed = {};
      _press.clickable = false;
    }
  }
  // Built after the threshold step above, which may have set last back to the start: a press at
  // 100 and a first drag at 112 give a Delta of 12.
  const PointerEvent e = MakeEvent(position);
  _press.last = position;
  ForEachHandler(dragged, [&](UiPointerHandler& h) {
    if (h.WantsDrag()) h.OnDrag(e);
  });
}

void UiSystem::PointerUp(glm::vec2 position) {
  // _enabled is not tested here, so a press begun before the UI was disabled still gets its
  // OnPointerUp and OnEndDrag, but no click.
  if (!_press.active) return;
  const PointerEvent e = MakeEvent(position);
  // What lies under the finger is read before any notice can change it.
  SceneObject* releasedOn = _enabled ? HandlerObject(Raycast(position, _eventMask), false) : nullptr;
  // The press is moved out and cleared before any handler runs, so handlers find no press active.
  const Press press = std::move(_press);
  _press = {};

  SceneObject* pressed = press.pressed.Get();
  if (pressed) ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerUp(e); });
  // The reference is read again because OnPointerUp may have destroyed the object.
  if (_enabled && press.clickable && pressed && pressed == releasedOn && press.pressed.Get())
    ForEachHandler(pressed, [&](UiPointerHandler& h) { h.OnPointerClick(e); });
  if (press.dragging)
    if (SceneObject* dragged = press.dragged.Get())
      ForEachHandler(dragged, [&](UiPointerHandler& h) {
        if (h.WantsDrag()) h.OnEndDrag(e);
      });
}

TextInput* UiSystem::FocusedInput() const { return _focused.Get(); }

void UiSystem::SetFocus(TextInput* input) {
  TextInput* previous = FocusedInput();
  if (previous == input) return;
  // Both fields and _focused are updated before onEndEdit is raised, so its handlers see the new
  // focus and may change it again.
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
  // A field that was locked or deactivated while focused loses the focus before this input reaches
  // it.
  if (!field->IsInteractable()) {
    SetFocus(nullptr);
    return;
  }
  // Backspaces come first, then text, then Return: "ab" with one Backspace and "c" in the same
  // step becomes "ac", and onEndEdit gets that final text.
  for (int n = input.KeyDownCount(Key::Backspace); n > 0; --n) field->Backspace();
  if (!input.TextEntered().empty()) field->Type(input.TextEntered());
  if (input.GetKeyDown(Key::Return)) SetFocus(nullptr);
}

} // namespace engine
