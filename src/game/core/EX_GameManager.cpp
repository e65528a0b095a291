/*
 * Keeps the player's level and experience and moves the game from the base to a field. Awake sets
 * up the base and chooses between the intro cinematic and the quests; Start then prepares the
 * farms. GoToFarm runs StartFarming as a coroutine, and CurrentFarm must be set before that call
 * because the trip reads it throughout. Experience enters through AddPlayerXP, which hands over to
 * LevelUpPlayer when the requirement is met.
 */
#include "game/core/EX_GameManager.h"

#include "engine/core/EngineSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "game/core/CameraManager.h"
#include "game/core/StageManager.h"
#include "game/economy/ResourceManager.h"
#include "game/field/CarController.h"
#include "game/field/FarmController.h"
#include "game/field/FarmManager.h"
#include "game/field/TerrainDetailSaver.h"
#include "game/presentation/EX_UIManager.h"
#include "game/presentation/MenuManager.h"
#include "game/presentation/MusicController.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"
#include "game/services/EventManager.h"

#include <algorithm>
#include <cstdint>

namespace game {

// Levels count from 0, so five entries make 4 the top; an empty list gives 0.
int EX_GameManager::TopLevel() const { return std::max(0, static_cast<int>(Experience.LevelXPReqlist.size()) - 1); }

// A forced level-up subtracts a requirement that was never earned, so experience can fall below
// zero. The sum of all requirements bounds that debt: with 100, 200 and 300 it is 600, while
// climbing to the top takes off only 300. The sum is built in 64 bits and capped to fit an int.
int EX_GameManager::DeepestDebt() const {
  int64_t debt = 0;
  for (int requirement : Experience.LevelXPReqlist) debt += std::max(0, requirement);
  return static_cast<int>(std::min<int64_t>(debt, INT32_MAX));
}

int EX_GameManager::CurrentReqXP() const {
  if (Experience.LevelXPReqlist.empty()) return 1;
  // Relies on PlayerLevel() lying between 0 and TopLevel().
  return Experience.LevelXPReqlist[static_cast<size_t>(PlayerLevel())];
}

// Every level the player can reach has its entry: the last entry's level is the top.
bool EX_GameManager::IsAtTopLevel() const { return PlayerLevel() >= static_cast<int>(Experience.LevelXPReqlist.size()) - 1; }

void EX_GameManager::Awake() {
  engine::FrameTime& time = Services().Time();
  time.TargetFrameRate = 60;
  time.TimeScale = 1.0;
  // 0.02 s a step makes 50 physics steps per second of game time.
  time.FixedDeltaTime = time.TimeScale * 0.02;

  if (auto* farm = FarmArea.Get()) farm->SetActive(false);
  if (auto* base = BaseArea.Get()) base->SetActive(true);
  isInBase = true;

  SetFarmNameTexts();

  for (FarmManager* farm : Farms) {
    Resource* crop = farm->CropResource;
    // StartFarming sets this flag, so the next Awake puts the player at that farm's spawn point.
    // Clearing it makes the placement happen once; if several farms were flagged, the last in the
    // list would decide.
    if (crop && crop->StartFromFieldEnter) {
      if (_PlayerController && farm->SpawnPos) _PlayerController->Object().SetPosition(farm->SpawnPos->Position());
      crop->StartFromFieldEnter = false;
    }
  }

  // Skipping the intro starts the quests, marks the intro completed and goes on to the music.
  // Otherwise the intro is shown and Awake returns early, with no music started and the completed
  // mark still unset.
  if (!isFirstCinematicCompleted() && skipCinematic) {
    if (auto* quests = QuestManager::Instance(Services())) {
      quests->SetIsQuestsStarted(true);
      quests->StartQuest();
    }
    SetFirstCinematicCompleted(true);
  } else if (!isFirstCinematicCompleted()) {
    if (auto* o = CinematicFirst.Get()) o->SetActive(true);
    if (auto* o = CinematicFirstSkipBtn.Get()) o->SetActive(true);
    return;
  }
  if (auto* music = MusicController::Instance(Services()); music && !music->IsPlaying()) music->PlayMusic();
}

void EX_GameManager::Start() {
  if (FirstOpenState.Get(Services()) == 0) EventManager::Track_CustomEvent(Services(), "first_open");
  FirstOpenState.Set(Services(), 1);

  for (FarmManager* farm : Farms) {
    // Saved detail is read only after some farm was entered, a mark StartFarming sets, and before
    // InitFarm runs on the field.
    if (FirstFarmEnter()) TerrainDetailSaver::LoadDetailLayer(*farm);
    if (auto* field = farm->CurrentFarmController()) field->InitFarm();
    farm->SetUI(1);
  }

  const std::string& version = Services().Settings().AppVersion;
  // Follows the loading loop, so the reset also covers detail just loaded. Storing the version
  // afterwards keeps the next start on the same version from resetting again.
  if (version != AppVersion()) {
    for (FarmManager* farm : Farms) farm->ResetFarm();
    SetAppVersion(version);
  }
}

void EX_GameManager::Update() {
  // Once per press: two presses before one frame are two levels.
  for (int n = Services().Input().KeyDownCount(engine::Key::P); n > 0; --n) LevelUpPlayer();
}

// Returns at once; the trip itself goes on over later frames.
void EX_GameManager::GoToFarm() { Services().Coroutines().Start(StartFarming(), engine::RefOf(this)); }

engine::Task EX_GameManager::StartFarming() {
  auto* events = EventManager::Instance(Services());
  auto* ui = EX_UIManager::Instance(Services());
  auto* quests = QuestManager::Instance(Services());

  // Input stays off until the last step of the trip, so no press can interfere with the half-made
  // change of area.
  if (events) events->EnableEventSystem(false);

  isInBase = false;
  if (ui) ui->ActivateLevelBar(false);
  if (quests && quests->QuestPanel && quests->QuestPanel->Parent()) quests->QuestPanel->Parent()->SetActive(false);

  StageManager::AddFarmAttempt(Services());
  EventManager::Track_FarmStarted(Services(), CurrentFarm->Def.FarmID);

  // Waiting here hides the swap of areas behind the loading screen; without a UI manager the swap
  // follows directly.
  if (ui) co_await ui->ShowLoadingScreen(true);

  if (auto* menu = MenuManager::Instance(Services())) menu->ChancePlayPage();

  if (auto* base = BaseArea.Get()) base->SetActive(false);
  if (auto* farm = FarmArea.Get()) farm->SetActive(true);

  if (auto* cameras = CameraManager::Instance(Services())) {
    cameras->ChangeCam(true);
    // Without a harvester the target is empty, and the rig then stays where it is.
    cameras->target = _CarController ? _CarController->Object().SelfRef() : engine::Ref<engine::SceneObject>();
  }

  if (_CarController) _CarController->SetCar();

  CurrentFarm->Object().SetActive(true);
  if (CurrentFarm->CropResource) CurrentFarm->CropResource->StartFromFieldEnter = true;
  CurrentFarm->SaveOnQuit = true;

  FarmController* field = CurrentFarm->CurrentFarmController();
  const float firstWidth = CurrentFarm->Farms.empty() ? 0.0f : CurrentFarm->Farms.front()->Def.Width;
  const float ratio = field && firstWidth > 0.0f ? field->Def.Width / firstWidth : 1.0f;
  // Fields are square, so the squared width ratio compares areas: a first field 20 wide and a
  // current one 30 wide give 1.5, hence 2.25. With no field or no first width the ratio stays 1.
  FarmCollectMultiplier = ratio * ratio;

  if (FieldTutorialState.Get(Services()) == 0) {
    if (auto* hint = FieldTutorialMove.Get()) hint->SetActive(true);
    FieldTutorialState.Set(Services(), 1);
  }

  SetFirstFarmEnter(true);

  if (ui) ui->SetCropCount(0, _CarController ? static_cast<int>(_CarController->GetMaxCapacity()) : 0);

  // Hides every level's field first, so only the one for the current level is left showing.
  for (FarmController* f : CurrentFarm->Farms) f->Object().SetActive(false);
  if (field) field->Object().SetActive(true);

  // Real time, so the pause does not depend on TimeScale.
  co_await engine::RealSeconds{0.5};

  if (ui) co_await ui->ShowLoadingScreen(false);

  if (events) events->EnableEventSystem(true);
}

void EX_GameManager::LeaveGame() {
  if (_CarController) _CarController->_canMove = false;
  if (auto* menu = MenuManager::Instance(Services())) menu->HideSettingsPanel();
  if (auto* ui = EX_UIManager::Instance(Services())) ui->ShowLevelEndPanel(2);
}

void EX_GameManager::AddPlayerXP(int amount) {
  SetCurrentXP(SaturatedAdd(CurrentXP(), amount));
  // Calls LevelUpPlayer at most once; a surplus beyond the next requirement stays and counts at
  // the next gain.
  if (CurrentXP() >= CurrentReqXP()) LevelUpPlayer();
  if (auto* ui = EX_UIManager::Instance(Services())) ui->SetLevelBar();
}

void EX_GameManager::LevelUpPlayer() {
  // At the top level experience keeps gathering but no level follows.
  if (IsAtTopLevel()) return;
  // Must come before the level is raised, or the next level's requirement would be taken off. A
  // forced level-up with 30 of 100 leaves -70, to be earned back.
  SetCurrentXP(SaturatedAdd(CurrentXP(), -static_cast<int64_t>(CurrentReqXP())));
  SetPlayerLevel(PlayerLevel() + 1);
  // Analytics counts levels from 1: going from level 0 to 1 sends 2.
  EventManager::Track_PlayerLevelUp(Services(), PlayerLevel() + 1);
  auto* ui = EX_UIManager::Instance(Services());
  if (ui) ui->ShowLevelUpPanel();
  auto* wallet = ResourceManager::Instance(Services());
  // Listeners run after the level has changed and so read the new one; they must accept null when
  // there is no wallet.
  OnLevelUp.Invoke(wallet ? wallet->GetResource("Coin") : nullptr);
  if (ui) ui->SetLevelBar();
  if (auto* sound = SoundManager::Instance(Services())) sound->PlaySound(SoundEnum::LevelUp);
}

// Reads the stored name anew, so it has to be called again for a changed name to appear.
void EX_GameManager::SetFarmNameTexts() {
  const std::string name = FarmNameState.Get(Services());
  for (auto& text : FarmNameTexts)
    if (auto* t = text.Get()) t->text = name;
}

} // namespace game
