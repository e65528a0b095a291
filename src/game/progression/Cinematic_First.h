#pragma once
// The intro on the very first start. Its timeline (CinematicTimeline, on the same object) flies its
// own camera over the base while its own farmer figure walks up, looks back and thinks; then the
// name panel asks for the farm's name. Confirming the name ends the intro behind the loading
// screen, with the input off until the screen has gone: the quests start, the base's screen comes
// back, the music starts, and only then is "isFirstCinematicCompleted" stored, so quitting at any
// moment before plays the intro again at the next launch.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Task.h"
#include "game/content/CinematicDef.h"
#include "game/progression/CinematicTimeline.h"

#include <string_view>
#include <vector>

namespace game {

class Cinematic_First : public engine::Component {
public:
  // The intro's course: the timeline plays, the name panel is up, the loading screen covers the
  // way back to the base, and the flag is stored.
  enum class Phase { Playing, Naming, Ending, Done };
  static std::string_view PhaseName(Phase phase);

  // The intro's farmer figure, its model's animator among its children.
  engine::Ref<engine::SceneObject> Player;
  engine::Ref<engine::SceneObject> Camera;
  // Hidden while the intro plays, shown again as it ends: the screen's widgets, and the base's own
  // farmer and camera, for which the intro's stand in.
  std::vector<engine::Ref<engine::SceneObject>> ClosestUIObjects;
  std::vector<engine::Ref<engine::SceneObject>> ClosestWorldObjects;
  // The animator whose "Start" plays the timeline.
  engine::Ref<engine::Animator> CinematicAnimator;
  engine::Ref<CinematicTimeline> Timeline;

  Phase CurrentPhase() const { return _phase; }

  void Start() override;

  // The timeline's actions: each sets the trigger of its name on the figure's animator.
  void LookBack();
  void PlayerToIdle();
  void PlayerToThink();
  // The skip button hides, the input is on, and the name panel opens on the farm's name (empty,
  // with its placeholder, while the farm has none); its confirmation ends the intro.
  void ShowRenamePanel();
  // The skip button's action while the timeline plays: reported to analytics, the timeline and the
  // figure at their ends (the figure in its final "think" pose), then the name panel.
  void SkipCinematic();

private:
  void Run(CinematicAction action);
  void SetPlayerTrigger(std::string_view trigger);
  engine::Task EndCinematic();

  Phase _phase = Phase::Playing;
};

} // namespace game
