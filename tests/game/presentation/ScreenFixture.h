#pragma once
// The game with its screen up, one frame in, and what the screen tests read of it.
#include "game/core/EX_GameManager.h"
#include "game/economy/ResourceManager.h"
#include "game/field/FarmManager.h"
#include "game/presentation/EX_UIManager.h"
#include "game/progression/PlayerController.h"
#include "game/services/EventManager.h"
#include "game/services/RWManager.h"
#include "support/GameFixture.h"

#include <string>

namespace presentation_tests {

class ScreenFixture : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    Value("frames 1");
  }
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  game::EX_UIManager& Ui() { return *game::EX_UIManager::Instance(Services()); }
  game::RWManager& Router() { return *game::RWManager::Instance(Services()); }
  game::LevelUpPanel& LevelUp() { return *Ui().LevelUp; }
  bool Visible(const std::string& path) { return Value("visible " + path).get<bool>(); }
  bool InputOn() { return game::EventManager::Instance(Services())->IsEventSystemEnabled(); }
  float Count(const char* id) { return game::ResourceManager::Instance(Services())->GetResource(id)->Count; }
  bool PlayerCanMove() { return Gm()._PlayerController->_canMove; }
  // The first level-up: level 0 left, with its 5 points.
  void FirstLevelUp() { Gm().AddPlayerXP(Gm().CurrentReqXP()); }
  // Past the last step, so both buttons show.
  void WaitForButtons() { Value("wait 2.5"); }
};

// The game in the first farm's field, a second after entering it.
class FieldFixture : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    HaveAHarvester();
    Gm().Farms.at(0)->GoToFarm();
    Value("wait 1");
    ASSERT_FALSE(Gm().isInBase);
  }
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  game::EX_UIManager& Ui() { return *game::EX_UIManager::Instance(Services()); }
  bool Visible(const std::string& path) { return Value("visible " + path).get<bool>(); }
};

} // namespace presentation_tests
