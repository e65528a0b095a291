#include "game/progression/TutorialPointer.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/FrameTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace game {

namespace {

bool Within(const engine::SceneObject* object, const engine::SceneObject& ancestor) {
  for (; object != nullptr; object = object->Parent())
    if (object == &ancestor) return true;
  return false;
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

} // namespace

bool TutorialPointer::IsShown() const {
  const auto* icon = Icon.Get();
  return Object().ActiveInHierarchy() && icon && icon->ActiveSelf();
}

void TutorialPointer::OnEnable() {
  _clock = 0.0;
  for (Lookup* lookup : {&_target, &_while, &_unless}) lookup->Next = 0.0;
  // Hidden until a first look finds the target, so it never flashes where it last stood.
  Show(Icon, false);
}

engine::SceneObject* TutorialPointer::Widget(std::string_view path, Lookup& lookup, bool report) {
  if (auto* widget = lookup.Found.Get()) return widget;
  const double now = Services().Time().UnscaledTime;
  if (now < lookup.Next) return nullptr;
  engine::SceneObject* widget = Services().Scenes().FindPath(path);
  if (widget) {
    lookup.Found = widget->SelfRef();
    return widget;
  }
  lookup.Next = now + LookUpInterval;
  if (report && !_reportedMissing) {
    engine::LogWarning("tutorial: step {}: no widget {} yet; its pointer shows once it is built", Name(Step), path);
    _reportedMissing = true;
  }
  return nullptr;
}

bool TutorialPointer::Shows(std::string_view path, Lookup& lookup) {
  engine::SceneObject* widget = Widget(path, lookup, false);
  return widget && Services().Ui().IsVisible(*widget);
}

bool TutorialPointer::WidgetReachable(engine::SceneObject& widget) {
  engine::UiSystem& ui = Services().Ui();
  if (!ui.IsVisible(widget)) return false;
  const auto* rect = widget.GetComponent<engine::RectTransform>();
  const auto area = rect ? ui.ScreenRectOf(*rect) : std::nullopt;
  if (!area) return false;
  // A panel or a screen over it hides the way to it, and so the pointer.
  const engine::SceneObject* top = ui.Raycast(area->Center());
  return top == nullptr || Within(top, widget);
}

float TutorialPointer::Bob() const {
  return 0.5f - 0.5f * static_cast<float>(std::cos(_clock * 2.0 * glm::pi<double>() / BobPeriod));
}

void TutorialPointer::PlaceOverWidget(engine::SceneObject& widget) {
  engine::UiSystem& ui = Services().Ui();
  auto* own = Object().GetComponent<engine::RectTransform>();
  const auto area = ui.ScreenRectOf(*widget.GetComponent<engine::RectTransform>());
  if (!own || !area) return;
  const float pixels = ui.PixelsPerUnit(Object());
  glm::vec2 at{area->Center().x, 0.0f};
  float gap = WidgetGap;
  if (Def.Motion == PointerMotion::Swipe) {
    // Left to right along the target, eased at both ends, then back to the start.
    const double t = std::fmod(_clock, SwipePeriod) / SwipePeriod;
    const float s = static_cast<float>(t * t * (3.0 - 2.0 * t));
    at.x = area->Min.x + area->Size().x * (0.1f + 0.8f * s);
  } else {
    gap += WidgetBob * Bob();
  }
  // Screen pixels run downward.
  at.y = Def.Side == PointerSide::Above ? area->Min.y - gap * pixels : area->Max.y + gap * pixels;
  ui.SetScreenPosition(*own, at);
}

void TutorialPointer::PlaceOverObject(const engine::SceneObject& target) {
  Object().SetPosition(target.Position() + glm::vec3(0.0f, Def.Height + ObjectBob * Bob(), 0.0f));
  // Square to the camera, as the screen is, so it reads the same from wherever the camera stands.
  // Its parent stands unturned, so its own rotation is the world's.
  if (const engine::Camera* camera = engine::Camera::Main(Services().RenderRegistry()))
    Object().LocalRotation = camera->Object().Rotation();
}

void TutorialPointer::LateUpdate() {
  _clock += Services().Time().UnscaledDeltaTime;
  bool shown = (Def.While.empty() || Shows(Def.While, _while)) && (Def.Unless.empty() || !Shows(Def.Unless, _unless));
  if (!Def.Widget.empty()) {
    engine::SceneObject* widget = Widget(Def.Widget, _target, true);
    shown = shown && widget && WidgetReachable(*widget);
    if (shown) PlaceOverWidget(*widget);
  } else {
    const engine::SceneObject* target = Target.Get();
    shown = shown && target && target->ActiveInHierarchy();
    if (shown) PlaceOverObject(*target);
  }
  Show(Icon, shown);
}

} // namespace game
