/*
 * Walks the root objects of the scenes depth first and collects the paths of widgets that would
 * take a press now. Each active object is tested as a joystick, then as an interactable control,
 * for which a raycast at its centre must lead back to it. Paths that pass the prefix go into one
 * shared list, which is sorted and stripped of repeats at the end.
 */
#include "app/WidgetList.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointerHandler.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace app {

namespace {

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name;
  for (const engine::SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) path = o->Name + "/" + path;
  return path;
}

bool HandlesPointer(const engine::SceneObject& object) {
  for (const auto& c : object.Components())
    if (!c->IsDestroyed() && c->Enabled() && dynamic_cast<const engine::UiPointerHandler*>(c.get())) return true;
  return false;
}

// The finger reaches the control at its centre: the press there goes to it, as the dispatcher
// hands a press to the nearest object above the widget hit that handles the pointer.
bool Reachable(engine::UiSystem& ui, engine::SceneObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  const auto center = ui.ScreenCenter(*rect);
  if (!center) return false;
  for (engine::SceneObject* hit = ui.Raycast(*center, ui.EventMask()); hit != nullptr; hit = hit->Parent()) {
    // This test comes before the handler test, or a control that handles the pointer would reject
    // itself. A hit on a label inside a button climbs to the button.
    if (hit == &object) return true;
    if (HandlesPointer(*hit)) return false;
  }
  return false;
}

void Visit(engine::UiSystem& ui, engine::SceneObject& object, std::string_view prefix, std::vector<std::string>& out) {
  // An inactive object ends the descent, but one that is merely not pressable still has its
  // children visited.
  if (!object.ActiveInHierarchy()) return;
  bool pressable = false;
  if (auto* stick = object.GetComponent<engine::Joystick>(); stick && stick->IsActiveAndEnabled())
    pressable = ui.IsVisible(object) && ui.FreePointFor(*stick).has_value();
  else if (engine::UiSystem::InteractableState(object) == true)
    pressable = ui.IsVisible(object) && Reachable(ui, object);
  if (pressable)
    if (std::string path = PathOf(object); path.starts_with(prefix)) out.push_back(std::move(path));
  for (engine::SceneObject* child : object.Children()) Visit(ui, *child, prefix, out);
}

} // namespace

std::vector<std::string> PressableWidgets(engine::Engine& engine, std::string_view prefix) {
  std::vector<std::string> paths;
  engine::UiSystem& ui = engine.Ui();
  if (!ui.IsEnabled()) return paths;
  ui.Refresh();
  engine.Scenes().ForEachScene([&](engine::Scene& scene) {
    for (const auto& object : scene.Objects())
      if (!object->IsDestroyed() && object->Parent() == nullptr) Visit(ui, *object, prefix, paths);
  });
  // Same-named siblings share one path, and unique drops only neighbouring repeats, so the sort
  // has to come first.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

} // namespace app
