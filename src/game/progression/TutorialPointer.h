#pragma once
// One pointer of a tutorial step: an arrow or a hand that follows what the step asks the player
// to touch, shown while its step shows it. A widget's pointer lies on the tutorial's own canvas
// above every screen, just beside its target (above it pointing down, or below it pointing up) so
// it never covers it, and takes no touch. An object's pointer is a picture standing in the base
// above the object, turned to face the camera, so it stays over it as the camera moves.
//
// The picture shows only while a player could see and reach the target: a widget that is shown,
// on the screen and not covered at its centre by another widget (a panel, the loading screen),
// or an object active in the base; only while its While widget shows, and never while its Unless
// widget shows. A widget path is looked up when the step starts and again while it is missing, a
// few times a second; the first miss of the target is logged once. Motion runs on real time: a
// bob toward the target and back, or a swipe along it from left to right.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/content/TutorialDef.h"

#include <string_view>

namespace engine {
class RectTransform;
}

namespace game {

class TutorialPointer : public engine::Component {
public:
  // Canvas units: a widget pointer's size, its gap to the target, and how far it bobs.
  static constexpr float WidgetSize = 84.0f;
  static constexpr float WidgetGap = 6.0f;
  static constexpr float WidgetBob = 16.0f;
  // World units: an object pointer's size and how far it bobs.
  static constexpr float ObjectSize = 1.5f;
  static constexpr float ObjectBob = 0.4f;
  // Real seconds of one bob, and of one swipe from one end to the other.
  static constexpr double BobPeriod = 0.8;
  static constexpr double SwipePeriod = 1.4;
  // Real seconds between looks for a widget that is missing.
  static constexpr double LookUpInterval = 0.25;

  TutorialPointer(TutorialStepEnum step, TutorialPointerDef def) : Step(step), Def(std::move(def)) {}

  const TutorialStepEnum Step;
  const TutorialPointerDef Def;
  // The picture, under this object.
  engine::Ref<engine::SceneObject> Icon;
  // An object's pointer: the object it stands over, set by the builder. A widget's pointer finds
  // its widget by path.
  engine::Ref<engine::SceneObject> Target;

  // Its step shows it and the target can be seen.
  bool IsShown() const;

  void OnEnable() override;
  void LateUpdate() override;

private:
  // The widget at path, looked up at most every LookUpInterval while it is missing.
  struct Lookup {
    engine::Ref<engine::SceneObject> Found;
    double Next = 0.0;
  };
  engine::SceneObject* Widget(std::string_view path, Lookup& lookup, bool report);
  bool Shows(std::string_view path, Lookup& lookup);
  bool WidgetReachable(engine::SceneObject& widget);
  void PlaceOverWidget(engine::SceneObject& widget);
  void PlaceOverObject(const engine::SceneObject& target);
  // 0 at rest, 1 farthest from the target, smoothly.
  float Bob() const;

  Lookup _target;
  Lookup _while;
  Lookup _unless;
  bool _reportedMissing = false;
  double _clock = 0.0; // real seconds since the step showed it
};

} // namespace game
