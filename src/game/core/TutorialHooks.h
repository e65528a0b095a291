#pragma once
// What the quest chain and gameplay tell the tutorial (progression/TutorialManager implements it).
// CompleteStep says the player did what a step asks; a call for a step that is not the running one
// changes nothing, so callers need not know the tutorial's state.
namespace game {

enum class TutorialStepEnum {
  None = 0,
  GoToMechanic = 1,  // the harvester shop page opened
  BuyHarvester1 = 2, // a harvester bought
  CollectWheat = 3,  // the farmer emptied a pile
  GoToSell = 4,      // the sell panel opened
  SellSlider1 = 5,   // a sell row's slider moved
  SellBtn1 = 6,      // sold with a sell button
  ReturnFarm = 7,    // the play page opened
};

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
