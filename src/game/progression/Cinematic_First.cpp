/*
 * Runs the intro as a one-way course of phases. Start hides the base's objects, subscribes to the
 * timeline and sets it going; the timeline's actions come back through Run, which poses the figure
 * or opens the name panel. A skip is a short cut to that same panel, and the panel's confirmation
 * starts the EndCinematic coroutine, which swaps the intro for the base behind the loading screen.
 * _phase is the guard they share: skip and panel act only while it is Playing.
 */
#include "game/progression/Cinematic_First.h"

#include "engine/scene/Services.h"
#include "engine/time/CoroutineRunner.h"
#include "game/core/Analytics.h"
#include "game/core/EX_GameManager.h"
#include "game/core/InputSwitch.h"
#include "game/core/MenuPages.h"
#include "game/core/MusicPlayer.h"
#include "game/core/QuestHooks.h"
#include "game/core/Screens.h"
#include "game/core/Seam.h"
#include "game/core/WhileAlive.h"
#include "game/progression/FarmerModel.h"

namespace game {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (auto* o = object.Get()) o->SetActive(shown);
}

} // namespace

std::string_view Cinematic_First::PhaseName(Phase phase) {
  // No default case, so a compiler that checks switches can point out a phase added later; the
  // return after the switch serves a value outside the enum.
  switch (phase) {
  case Phase::Playing:
    return "playing";
  case Phase::Naming:
    return "naming";
  case Phase::Ending:
    return "ending";
  case Phase::Done:
    return "done";
  }
  return "done";
}

void Cinematic_First::Start() {
  ShowAll(ClosestUIObjects, false);
  ShowAll(ClosestWorldObjects, false);
  // Subscribed before the trigger is set, so an action at the timeline's very first moment already
  // finds its listener.
  if (auto* timeline = Timeline.Get()) Listen(timeline->OnAction, [this](CinematicAction action) { Run(action); });
  if (auto* animator = CinematicAnimator.Get()) animator->SetTrigger("Start");
}

void Cinematic_First::Run(CinematicAction action) {
  switch (action) {
  case CinematicAction::LookBack:
    LookBack();
    break;
  case CinematicAction::PlayerToIdle:
    PlayerToIdle();
    break;
  case CinematicAction::PlayerToThink:
    PlayerToThink();
    break;
  case CinematicAction::ShowRenamePanel:
    ShowRenamePanel();
    break;
  }
}

void Cinematic_First::SetPlayerTrigger(std::string_view trigger) {
  engine::SceneObject* player = Player.Get();
  if (auto* animator = player ? player->GetComponentInChildren<engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

void Cinematic_First::LookBack() { SetPlayerTrigger("LookBack"); }
void Cinematic_First::PlayerToIdle() { SetPlayerTrigger("Idle"); }
void Cinematic_First::PlayerToThink() { SetPlayerTrigger("Think"); }

void Cinematic_First::ShowRenamePanel() {
  // Both the timeline's action and a skip lead here; whichever comes second finds the phase moved
  // on and cannot open a second panel.
  if (_phase != Phase::Playing) return;
  _phase = Phase::Naming;
  auto* gm = EX_GameManager::Instance(Services());
  if (auto* skip = gm ? gm->CinematicFirstSkipBtn.Get() : nullptr) skip->SetActive(false);
  if (auto* input = Seam<InputSwitch>(Services())) input->EnableEventSystem(true);
  auto end = WhileAlive(*this, [](Cinematic_First& self) {
    self.Services().Coroutines().Start(self.EndCinematic(), engine::RefOf(&self));
  });
  // With no menu to ask, the farm keeps its name and the intro ends at once.
  if (auto* menu = Seam<MenuPages>(Services()))
    menu->ShowNamingPanel(std::move(end));
  else
    end();
}

void Cinematic_First::SkipCinematic() {
  // Once the name panel is up the skip has nothing left to skip.
  if (_phase != Phase::Playing) return;
  if (auto* analytics = Seam<Analytics>(Services())) analytics->TrackCustomEvent("cinematic_skip");
  auto* gm = EX_GameManager::Instance(Services());
  if (auto* skip = gm ? gm->CinematicFirstSkipBtn.Get() : nullptr) skip->SetActive(false);
  if (auto* timeline = Timeline.Get()) timeline->JumpToEnd();
  engine::SceneObject* player = Player.Get();
  // State names are lower case and matched exactly, unlike the triggers: "Think" would return
  // false and leave the pose as it was.
  if (auto* model = player ? player->GetComponentInChildren<FarmerModel>() : nullptr) model->JumpToEndOfState("think");
  // Called by hand because the jump drops the timeline's remaining actions, the one that opens the
  // panel among them.
  ShowRenamePanel();
}

engine::Task Cinematic_First::EndCinematic() {
  _phase = Phase::Ending;
  if (auto* input = Seam<InputSwitch>(Services())) input->EnableEventSystem(false);
  if (auto* quests = Seam<QuestHooks>(Services())) quests->StartQuests();

  if (auto* ui = Seam<Screens>(Services())) co_await ui->ShowLoadingScreen(true);

  // Swapped only after the loading screen's task has finished, so the change of camera and farmer
  // happens behind it.
  ShowAll(ClosestUIObjects, true);
  ShowAll(ClosestWorldObjects, true);
  if (auto* player = Player.Get()) player->SetActive(false);
  if (auto* camera = Camera.Get()) camera->SetActive(false);

  co_await engine::RealSeconds{0.5};

  if (auto* ui = Seam<Screens>(Services())) co_await ui->ShowLoadingScreen(false);

  if (auto* input = Seam<InputSwitch>(Services())) input->EnableEventSystem(true);

  if (auto* gm = EX_GameManager::Instance(Services())) gm->SetFirstCinematicCompleted(true);
  if (auto* music = Seam<MusicPlayer>(Services()); music && !music->IsPlaying()) music->PlayMusic();
  _phase = Phase::Done;
  // Kept as the last step, so nothing here depends on the coroutine outliving its own object's
  // deactivation.
  Object().SetActive(false);
}

} // namespace game
