#pragma once
// What gameplay tells the tutorial (progression/TutorialManager implements it): the player did
// what a step asks. A call for a step that is not the running one changes nothing, so callers need
// not know the tutorial's state.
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
  virtual void CompleteStep(TutorialStepEnum step) = 0;

protected:
  ~TutorialHooks() = default;
};

} // namespace game
