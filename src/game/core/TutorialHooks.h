#pragma once
// What the quest chain and gameplay tell the tutorial (progression/TutorialManager implements it).
// CompleteStep says the player did what a step asks; a call for a step that is not the running one
// changes nothing, so callers need not know the tutorial's state.
#include "game/content/TutorialStepEnum.h"

namespace game {

class TutorialHooks {
public:
  // A quest that names a step started or was loaded.
  virtual void StartStep(TutorialStepEnum step) = 0;
  virtual void CompleteStep(TutorialStepEnum step) = 0;
  // The quest that began the chain completed: its pointers and line go, no step runs.
  virtual void EndTutorialDisplay() = 0;

protected:
  ~TutorialHooks() = default;
};

} // namespace game
