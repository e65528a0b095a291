/*
 * Turns the tutorial content into scene objects: the manager, the guide line, and the pointers of
 * the steps. A step definition becomes a TutorialStep holding references to its pointers and
 * target and an optional start action, and the manager later works only from these. A pointer with
 * a widget path goes on the screen canvas and finds its widget while running; one without a path
 * stands in the world and gets its target here.
 */
#include "game/progression/TutorialBuilder.h"

#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Farmer.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/progression/TutorialManager.h"
#include "game/progression/TutorialPointer.h"

#include <cassert>
#include <string>
#include <utility>

namespace game {

namespace {

// The picture is a child so that TutorialPointer can switch it off alone: the pointer's own object
// stays active, and its LateUpdate goes on checking whether the target can be seen.
engine::SceneObject& PointerIcon(engine::SceneObject& pointer, const std::string& icon) {
  engine::SceneObject& picture = pointer.OwnerScene().CreateObject("Icon", &pointer);
  picture.AddComponent<engine::RectTransform>().Stretch();
  auto& image = picture.AddComponent<engine::Image>();
  image.Sprite = "icon:" + icon;
  // This also keeps the picture from being the top hit when WidgetReachable raycasts at a target's
  // centre, which would make the target look covered.
  image.RaycastTarget = false;
  return picture;
}

// A pointer at a widget, on the tutorial's canvas: its pivot on the edge that faces the target.
TutorialPointer& WidgetPointer(SceneAssembly& assembly, engine::SceneObject& canvas, std::string name,
                               TutorialStepEnum step, const TutorialPointerDef& def) {
  engine::SceneObject& object = assembly.Hidden(std::move(name), &canvas);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // PlaceOverWidget positions this pivot: at y 0 the picture rises from the gap above the target,
  // at y 1 it hangs down from the gap below it.
  rect.Pivot = {0.5f, def.Side == PointerSide::Above ? 0.0f : 1.0f};
  rect.SizeDelta = glm::vec2(TutorialPointer::WidgetSize);
  auto& pointer = object.AddComponent<TutorialPointer>(step, def);
  pointer.Icon = PointerIcon(object, def.Icon).SelfRef();
  return pointer;
}

// A pointer over an object of the base: a picture standing in the world, its tip at the bottom.
TutorialPointer& ObjectPointer(SceneAssembly& assembly, engine::SceneObject& root, std::string name,
                               TutorialStepEnum step, const TutorialPointerDef& def) {
  engine::SceneObject& object = assembly.Hidden(std::move(name), &root);
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.Mode = engine::CanvasMode::WorldSpace;
  canvas.UnitsPerWorldUnit = 100.0f;
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.Pivot = {0.5f, 0.0f};
  // 1.5 world units at 100 canvas units each give a rect of 150 by 150, so changing the canvas
  // scale leaves the picture's size in the world as it is.
  rect.SizeDelta = glm::vec2(TutorialPointer::ObjectSize * canvas.UnitsPerWorldUnit);
  auto& pointer = object.AddComponent<TutorialPointer>(step, def);
  pointer.Icon = PointerIcon(object, def.Icon).SelfRef();
  return pointer;
}

engine::SceneObject& BaseObject(engine::SceneObject& baseArea, const std::string& name) {
  engine::SceneObject* object = baseArea.FindChild(name);
  assert(object && "content names only objects the base holds");
  return *object;
}

} // namespace

void BuildTutorial(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  const TutorialContent& content = assembly.Content().Tutorial;
  engine::SceneObject& baseArea = SceneAssembly::Need(assembly.BaseArea);
  auto& tutorial = scene.CreateObject("TutorialManager").AddComponent<TutorialManager>();

  // In the base, so it goes with the base while the player is in a field.
  auto& line = scene.CreateObject("TutorialLine", &baseArea).AddComponent<engine::LineRenderer>();
  line.Width = 0.5f;
  line.DashLength = 0.7f;
  line.ArrowLength = 1.1f;
  line.Color = {0.3f, 0.85f, 1.0f, 0.9f};
  tutorial.TutorialLine = engine::RefOf(&line);

  // Above every screen; its pointers take no touch, so nothing under them is covered.
  engine::SceneObject& canvas = scene.CreateObject("TutorialCanvas");
  canvas.AddComponent<engine::Canvas>().SortOrder = 10;
  canvas.AddComponent<engine::RectTransform>().Stretch();
  // Unturned at the world's origin, so its pointers' own rotation is the world's.
  engine::SceneObject& worldPointers = scene.CreateObject("TutorialPointers");

  for (const TutorialStepDef& def : content.TutorialSteps) {
    TutorialManager::TutorialStep step;
    step.StepEnum = def.StepEnum;
    step.NextStepEnum = def.NextStepEnum;
    for (size_t i = 0; i < def.TutorialObjects.size(); ++i) {
      const TutorialPointerDef& pointerDef = def.TutorialObjects[i];
      // The index starts again at 0 for each step, so it is the step's name that keeps pointers of
      // different steps apart.
      std::string name = std::string(Name(def.StepEnum)) + "Pointer" + std::to_string(i);
      TutorialPointer* pointer = nullptr;
      // TutorialPointer::LateUpdate makes the same test on Def.Widget to choose between path and
      // Target, so the two must stay in agreement.
      if (pointerDef.Widget.empty()) {
        pointer = &ObjectPointer(assembly, worldPointers, std::move(name), def.StepEnum, pointerDef);
        pointer->Target = BaseObject(baseArea, pointerDef.Object).SelfRef();
      } else {
        pointer = &WidgetPointer(assembly, canvas, std::move(name), def.StepEnum, pointerDef);
      }
      step.TutorialObjects.push_back(engine::RefOf(pointer));
    }
    // With no target the reference stays null, and the manager's LateUpdate then returns before it
    // shows the line.
    if (!def.Target.empty()) step.target = BaseObject(baseArea, def.Target).SelfRef();
    // The action captures the manager by reference and is kept in that manager's own steps. It
    // reads WheatHolder only when the step starts, so the holder can be set after this loop.
    if (def.OnStepStart == TutorialAction::CollectWheat)
      step.OnStepStartEvent = [&tutorial] { tutorial.CollectWheat(); };
    // StartStep searches this list by StepEnum from the front, so of two entries with the same
    // enum only the first would be started.
    tutorial.TutorialSteps.push_back(std::move(step));
  }
  tutorial.WheatHolder = engine::RefOf(BaseObject(baseArea, content.WheatHolder).GetComponent<ResourceObjectHolder>());
  tutorial.Player = SceneAssembly::Need(assembly.Player).Object().SelfRef();
}

} // namespace game
