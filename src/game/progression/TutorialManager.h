#pragma once
// The tutorial: a chain of steps that lead a new player through the first actions of the game.
// A quest starts a step (StartStep); the gameplay that a step asks for reports it done
// (CompleteStep); a done step hands over to its next one, and the last of a chain stays current
// with its pointers hidden until the quest that began it completes (EndTutorialDisplay). While a
// step is current and has a target, the guide line runs on the ground from the farmer to it.
//
// Nothing is stored: the quest current after a restart starts its step again from its beginning.
//
// Two things differ from a bare chain, so a player never sees a stale pointer: a step that starts
// while another is current first hides that one's pointers and line, and a step already finished
// ignores a further report of itself (standing on an empty pile reports every tick).
#include "engine/render/LineRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "game/core/TutorialHooks.h"

#include <functional>
#include <vector>

namespace game {

class ResourceObjectHolder;
class TutorialPointer;

class TutorialManager : public engine::Singleton<TutorialManager>, public TutorialHooks {
public:
  // What CollectWheat tops the wheat pile up to.
  static constexpr int WheatTopUp = 12;
  // World units the guide line's ends stand above the farmer and the target.
  static constexpr float LineLift = 0.1f;

  struct TutorialStep {
    TutorialStepEnum StepEnum = TutorialStepEnum::None;
    std::vector<engine::Ref<TutorialPointer>> TutorialObjects;
    std::function<void()> OnStepStartEvent;
    engine::Ref<engine::SceneObject> target; // null: the step leaves the line as it is
    TutorialStepEnum NextStepEnum = TutorialStepEnum::None;
  };

  std::vector<TutorialStep> TutorialSteps;
  engine::Ref<engine::LineRenderer> TutorialLine;
  engine::Ref<ResourceObjectHolder> WheatHolder;
  engine::Ref<engine::SceneObject> Player;

  // The current step, or null; the finished last step of a chain stays current.
  const TutorialStep* CurrentStep() const;
  bool IsCurrentStepFinished() const { return _finished; }
  bool IsLineShown() const;

  void StartStep(TutorialStepEnum step) override;
  void CompleteStep(TutorialStepEnum step) override;
  void EndTutorialDisplay() override;
  // Shows or hides the current step's pointers.
  void ActivateTutorialObjects(bool active);
  // Tops the wheat pile up to WheatTopUp units, one at a time; the units appear at once when the
  // pile has laid out its units already, or with the rest when it does.
  void CollectWheat();

  void Start() override;
  void LateUpdate() override;

private:
  void ShowLine(bool shown);

  int _current = -1;
  bool _finished = false;
};

} // namespace game
