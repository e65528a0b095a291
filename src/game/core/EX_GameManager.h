#pragma once
// The spine of the game scene: start-up, the switch from the base to a field and back, and the
// player's level and experience.
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Task.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

#include <string>
#include <vector>

namespace game {

class CarController;
class FarmManager;
class PlayerController;
struct Resource;

class EX_GameManager : public GameManager<EX_GameManager> {
public:
  PlayerController* _PlayerController = nullptr;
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
  std::vector<int> LevelXPReqlist;
  std::vector<int> LevelMoneyRewards;
  engine::Event<Resource*> OnLevelUp;
  engine::Event<> OnLevelUpPanelClosed;
  bool skipCinematic = false;
  engine::Ref<engine::SceneObject> CinematicFirst;
  engine::Ref<engine::SceneObject> CinematicFirstSkipBtn;

  int PlayerLevel() const { return Services().Store().GetInt("PlayerLevel", 0); }
  void SetPlayerLevel(int level) { Services().Store().SetInt("PlayerLevel", level); }
  int CurrentXP() const { return Services().Store().GetInt("CurrentXP", 0); }
  void SetCurrentXP(int xp) { Services().Store().SetInt("CurrentXP", xp); }
  bool isFirstCinematicCompleted() const { return Services().Store().GetFlag("isFirstCinematicCompleted"); }
  void SetFirstCinematicCompleted(bool done) { Services().Store().SetFlag("isFirstCinematicCompleted", done); }
  bool FirstFarmEnter() const { return Services().Store().GetFlag("FirstFarmEnter"); }
  void SetFirstFarmEnter(bool entered) { Services().Store().SetFlag("FirstFarmEnter", entered); }
  std::string AppVersion() const { return Services().Store().GetString("AppVersion", ""); }
  void SetAppVersion(const std::string& version) { Services().Store().SetString("AppVersion", version); }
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
};

} // namespace game
