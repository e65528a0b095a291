#pragma once
// The spine of the game scene: start-up, the switch from the base to a field and back, and the
// player's level and experience.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Task.h"
#include "engine/ui/Text.h"
#include "game/content/ExperienceTable.h"
#include "game/core/GameManager.h"
#include "game/core/StoredProperty.h"

#include <string>
#include <vector>

namespace game {

class CarController;
class FarmManager;
class Farmer;
struct Resource;

class EX_GameManager : public GameManager<EX_GameManager> {
public:
  // Stored state. The level reads within the experience table, the experience no deeper in debt
  // than the whole table (each level-up takes one requirement).
  static constexpr StoredProperty<int32_t> PlayerLevelState{"PlayerLevel", 0, {.Min = 0}};
  static constexpr StoredProperty<int32_t> CurrentXPState{"CurrentXP", 0};
  static constexpr StoredProperty<bool> FirstCinematicState{"isFirstCinematicCompleted", false};
  static constexpr StoredProperty<bool> FirstFarmEnterState{"FirstFarmEnter", false};
  static constexpr StoredProperty<std::string> AppVersionState{"AppVersion", ""};
  static constexpr StoredProperty<int32_t> FirstOpenState{"FirstOpen", 0};
  static constexpr StoredProperty<int32_t> FieldTutorialState{"FieldTutorial", 0};
  static constexpr StoredProperty<std::string> FarmNameState{"FarmName", "Farm"};

  int PlayerLevel() const { return PlayerLevelState.GetWithin(Services(), {.Max = TopLevel()}); }
  void SetPlayerLevel(int level) { PlayerLevelState.Set(Services(), level); }
  int CurrentXP() const { return CurrentXPState.GetWithin(Services(), {.Min = -DeepestDebt()}); }
  void SetCurrentXP(int xp) { CurrentXPState.Set(Services(), xp); }
  bool isFirstCinematicCompleted() const { return FirstCinematicState.Get(Services()); }
  void SetFirstCinematicCompleted(bool done) { FirstCinematicState.Set(Services(), done); }
  bool FirstFarmEnter() const { return FirstFarmEnterState.Get(Services()); }
  void SetFirstFarmEnter(bool entered) { FirstFarmEnterState.Set(Services(), entered); }
  std::string AppVersion() const { return AppVersionState.Get(Services()); }
  void SetAppVersion(const std::string& version) { AppVersionState.Set(Services(), version); }

  // The farmer on foot. The harvester and the farms are field objects, held here for the field and
  // the screens to read; the manager itself reaches them only through FieldSide.
  Farmer* _PlayerController = nullptr;
  CarController* _CarController = nullptr;
  engine::Ref<engine::SceneObject> BaseArea;
  engine::Ref<engine::SceneObject> FarmArea;
  bool isInBase = true;
  std::vector<FarmManager*> Farms;
  FarmManager* CurrentFarm = nullptr;
  engine::Event<int> CarChanged;
  engine::Ref<engine::SceneObject> FieldTutorialMove;
  std::vector<engine::Ref<engine::Text>> FarmNameTexts;
  float FarmCollectMultiplier = 1.0f;
  // The level curve from content/levels.json: LevelXPReqlist and LevelMoneyRewards.
  ExperienceTable Experience;
  // The wallet's coin, raised with each level-up.
  Resource* Coin = nullptr;
  engine::Event<Resource*> OnLevelUp;
  engine::Event<> OnLevelUpPanelClosed;
  bool skipCinematic = false;
  engine::Ref<engine::SceneObject> CinematicFirst;
  engine::Ref<engine::SceneObject> CinematicFirstSkipBtn;

  // The requirement of the current level; a stored level beyond the table reads its last entry.
  int CurrentReqXP() const;
  bool IsAtTopLevel() const;

  void Awake() override;
  void Start() override;
  void Update() override;

  void GoToFarm();
  engine::Task StartFarming();
  void LeaveGame();
  void AddPlayerXP(int amount);
  void LevelUpPlayer();
  void SetFarmNameTexts();

private:
  // The last level of the experience table (0 for an empty one).
  int TopLevel() const;
  int DeepestDebt() const;
};

} // namespace game
