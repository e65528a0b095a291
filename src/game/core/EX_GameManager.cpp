/*
 * Runs the game scene from start-up to the switch into a field, and keeps the player's level and
 * experience in stored state. Awake sets up the areas and then the intro or the music, Start
 * readies the farms, and GoToFarm runs StartFarming as a coroutine that swaps the areas between
 * two loading-screen waits. Collaborators are looked up through Seam when needed and mostly
 * skipped when absent, though StartFarming requires FieldSide. Experience gains and the P key both
 * end in LevelUpPlayer.
 */
#include "game/core/EX_GameManager.h"

#include "engine/core/EngineSettings.h"
#include "engine/input/Input.h"
#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "engine/time/FrameTime.h"
#include "game/core/Analytics.h"
#include "game/core/CameraManager.h"
#include "game/core/Farmer.h"
#include "game/core/FieldSide.h"
#include "game/core/InputSwitch.h"
#include "game/core/MenuPages.h"
#include "game/core/MusicPlayer.h"
#include "game/core/QuestHooks.h"
#include "game/core/Resource.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/StageManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace game {

// Levels count from 0: a table of 5 entries has top level 4, and an empty one gives 0 instead of
// -1.
int EX_GameManager::TopLevel() const { return std::max(0, static_cast<int>(Experience.LevelXPReqlist.size()) - 1); }

// Summed in 64 bits and capped, as the total may pass the int range; negative requirements count
// as 0. Requirements of 10, 20 and 30 give 60, so CurrentXP reads no lower than -60.
int EX_GameManager::DeepestDebt() const {
  int64_t debt = 0;
  for (int requirement : Experience.LevelXPReqlist) debt += std::max(0, requirement);
  return static_cast<int>(std::min<int64_t>(debt, INT32_MAX));
}

int EX_GameManager::CurrentReqXP() const {
  if (Experience.LevelXPReqlist.empty()) return 1;
  // The index stays in range because PlayerLevel reads the stored level within TopLevel.
  return Experience.LevelXPReqlist[static_cast<size_t>(PlayerLevel())];
}

// Every level the player can reach has its entry: the last entry's level is the top.
bool EX_GameManager::IsAtTopLevel() const { return PlayerLevel() >= static_cast<int>(Experience.LevelXPReqlist.size()) - 1; }

void EX_GameManager::Awake() {
  engine::FrameTime& time = Services().Time();
  time.TargetFrameRate = 60;
  time.TimeScale = 1.0;
  // At time scale 1 this is 0.02 s, or 50 physics steps per second of game time.
  time.FixedDeltaTime = time.TimeScale * 0.02;

  if (auto* farm = FarmArea.Get()) farm->SetActive(false);
  if (auto* base = BaseArea.Get()) base->SetActive(true);
  isInBase = true;

  SetFarmNameTexts();

  if (auto* field = Seam<FieldSide>(Services())) field->ReturnFarmer(_PlayerController);

  // With the skip setting, the quests start here, the intro is stored as completed and the music
  // follows. Without it, the intro's objects are shown and the early return leaves the music
  // unstarted. Once completion is stored, later starts go straight to the music.
  if (!isFirstCinematicCompleted() && skipCinematic) {
    if (auto* quests = Seam<QuestHooks>(Services())) quests->StartQuests();
    SetFirstCinematicCompleted(true);
  } else if (!isFirstCinematicCompleted()) {
    if (auto* o = CinematicFirst.Get()) o->SetActive(true);
    if (auto* o = CinematicFirstSkipBtn.Get()) o->SetActive(true);
    return;
  }
  if (auto* music = Seam<MusicPlayer>(Services()); music && !music->IsPlaying()) music->PlayMusic();
}

void EX_GameManager::Start() {
  if (auto* analytics = Seam<Analytics>(Services()); analytics && FirstOpenState.Get(Services()) == 0)
    analytics->TrackCustomEvent("first_open");
  // Set after the check above, so "first_open" is sent at most once per stored state.
  FirstOpenState.Set(Services(), 1);

  auto* field = Seam<FieldSide>(Services());
  if (field) field->StartFarms(FirstFarmEnter());

  const std::string& version = Services().Settings().AppVersion;
  if (version != AppVersion()) {
    if (field) field->ResetFarms();
    // Stored after the reset, so the farms grow back once per version change and not at every
    // start.
    SetAppVersion(version);
  }
}

void EX_GameManager::Update() {
  // Once per press: two presses before one frame are two levels.
  for (int n = Services().Input().KeyDownCount(engine::Key::P); n > 0; --n) LevelUpPlayer();
}

void EX_GameManager::GoToFarm() { Services().Coroutines().Start(StartFarming(), engine::RefOf(this)); }

engine::Task EX_GameManager::StartFarming() {
  auto* events = Seam<InputSwitch>(Services());
  auto* ui = Seam<Screens>(Services());
  auto* quests = Seam<QuestHooks>(Services());
  auto* field = Seam<FieldSide>(Services());
  assert(field && "the field's builder made the field side of the switch");

  // The event system stays off until the last step, so UI input during the waits cannot start a
  // second switch.
  if (events) events->EnableEventSystem(false);

  isInBase = false;
  if (ui) ui->ActivateLevelBar(false);
  // The panel's parent is hidden, not the panel itself, so a panel without a parent stays as it
  // is.
  if (engine::SceneObject* panel = quests ? quests->QuestPanelObject() : nullptr; panel && panel->Parent())
    panel->Parent()->SetActive(false);

  StageManager::AddFarmAttempt(Services());
  if (auto* analytics = Seam<Analytics>(Services())) analytics->TrackFarmStarted(field->CurrentFarmID());

  if (ui) co_await ui->ShowLoadingScreen(true);

  if (auto* menu = Seam<MenuPages>(Services())) menu->ChancePlayPage();

  if (auto* base = BaseArea.Get()) base->SetActive(false);
  if (auto* farm = FarmArea.Get()) farm->SetActive(true);

  if (auto* cameras = CameraManager::Instance(Services())) {
    cameras->ChangeCam(true);
    engine::SceneObject* harvester = field->HarvesterObject();
    // Without a harvester the target is cleared, so the rig does not go on trailing the previous
    // one.
    cameras->target = harvester ? harvester->SelfRef() : engine::Ref<engine::SceneObject>();
  }

  FarmCollectMultiplier = field->EnterCurrentFarm();

  if (FieldTutorialState.Get(Services()) == 0) {
    if (auto* hint = FieldTutorialMove.Get()) hint->SetActive(true);
    FieldTutorialState.Set(Services(), 1);
  }

  // Stored, so from the next scene start on StartFarms is told that a field was entered before.
  SetFirstFarmEnter(true);

  if (ui) ui->SetCropCount(0, field->MaxLoad());

  field->ShowCurrentField();

  // Counted in real seconds, so the game's time scale does not stretch the wait.
  co_await engine::RealSeconds{0.5};

  if (ui) co_await ui->ShowLoadingScreen(false);

  if (events) events->EnableEventSystem(true);
}

void EX_GameManager::LeaveGame() {
  if (auto* field = Seam<FieldSide>(Services())) field->StopHarvester();
  if (auto* menu = Seam<MenuPages>(Services())) menu->HideSettingsPanel();
  if (auto* ui = Seam<Screens>(Services())) ui->ShowLevelEndPanel(2);
}

void EX_GameManager::AddPlayerXP(int amount) {
  SetCurrentXP(SaturatedAdd(CurrentXP(), amount));
  // One call raises the level at most once and keeps the rest: with requirements 10, 20 and 50,
  // adding 40 at level 0 with no experience gives level 1 with 30 left.
  if (CurrentXP() >= CurrentReqXP()) LevelUpPlayer();
  if (auto* ui = Seam<Screens>(Services())) ui->SetLevelBar();
}

void EX_GameManager::LevelUpPlayer() {
  // At the top level experience keeps gathering but no level follows.
  if (IsAtTopLevel()) return;
  // Taken off before the level rises, because CurrentReqXP looks up the stored level. The P key
  // can get here with too little experience, which then goes negative: 4 against 10 leaves -6.
  // Widening before the minus sign keeps the negation from overflowing.
  SetCurrentXP(SaturatedAdd(CurrentXP(), -static_cast<int64_t>(CurrentReqXP())));
  SetPlayerLevel(PlayerLevel() + 1);
  // Stored levels start at 0 and reported ones at 1: the first level-up stores 1 and sends 2.
  if (auto* analytics = Seam<Analytics>(Services())) analytics->TrackPlayerLevelUp(PlayerLevel() + 1);
  auto* ui = Seam<Screens>(Services());
  if (ui) ui->ShowLevelUpPanel();
  // Raised after the new level and experience are stored, so listeners read the new values.
  OnLevelUp.Invoke(Coin);
  if (ui) ui->SetLevelBar();
  if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::LevelUp);
}

// The signs hold copies of the name, so this has to run again whenever the stored name changes.
void EX_GameManager::SetFarmNameTexts() {
  const std::string name = FarmNameState.Get(Services());
  for (auto& text : FarmNameTexts)
    if (auto* t = text.Get()) t->text = name;
}

} // namespace game
