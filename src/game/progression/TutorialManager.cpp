/*
 * Runs the chain of steps with two pieces of state: _current, an index into TutorialSteps or -1
 * for no step, and _finished, set when a step without a successor is done. StartStep clears the
 * old step and picks the new one, CompleteStep moves along the chain, and EndTutorialDisplay
 * clears everything. LateUpdate keeps the guide line between the farmer and the current step's
 * target.
 */
#include "game/progression/TutorialManager.h"

#include "engine/log/Log.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/progression/TutorialPointer.h"

namespace game {

const TutorialManager::TutorialStep* TutorialManager::CurrentStep() const {
  return _current < 0 ? nullptr : &TutorialSteps[static_cast<size_t>(_current)];
}

bool TutorialManager::IsLineShown() const {
  const auto* line = TutorialLine.Get();
  return line && line->Object().ActiveInHierarchy();
}

void TutorialManager::ShowLine(bool shown) {
  // LateUpdate asks for the line each frame, so the active state is set only when it changes.
  if (auto* line = TutorialLine.Get(); line && line->Object().ActiveSelf() != shown) line->Object().SetActive(shown);
}

void TutorialManager::ActivateTutorialObjects(bool active) {
  const TutorialStep* step = CurrentStep();
  if (!step) return;
  for (const auto& pointer : step->TutorialObjects)
    if (auto* p = pointer.Get()) p->Object().SetActive(active);
}

void TutorialManager::StartStep(TutorialStepEnum step) {
  // Must come before _current changes, because it hides the pointers of whichever step is current
  // at that moment.
  ActivateTutorialObjects(false);
  ShowLine(false);
  _current = -1;
  _finished = false;
  if (step == TutorialStepEnum::None) return;
  for (size_t i = 0; i < TutorialSteps.size(); ++i)
    if (TutorialSteps[i].StepEnum == step) {
      _current = static_cast<int>(i);
      break;
    }
  if (_current < 0) {
    engine::LogWarning("tutorial: no step {} to start", Name(step));
    return;
  }
  // The start action runs before the pointers appear, so a pile it tops up is already filled by
  // then.
  if (const auto& event = TutorialSteps[static_cast<size_t>(_current)].OnStepStartEvent) event();
  ActivateTutorialObjects(true);
}

void TutorialManager::CompleteStep(TutorialStepEnum step) {
  const TutorialStep* current = CurrentStep();
  // A report for a step that is not current is dropped, not remembered: doing a later step's
  // action early does not complete it.
  if (!current || _finished || current->StepEnum != step) return;
  ShowLine(false);
  ActivateTutorialObjects(false);
  if (current->NextStepEnum != TutorialStepEnum::None)
    StartStep(current->NextStepEnum);
  else
    _finished = true;
}

void TutorialManager::EndTutorialDisplay() {
  ActivateTutorialObjects(false);
  _current = -1;
  _finished = false;
  ShowLine(false);
}

void TutorialManager::CollectWheat() {
  ResourceObjectHolder* pile = WheatHolder.Get();
  if (!pile) return;
  engine::LogInfo("COUNTTTT : {}", pile->resourceData.amount);
  // A pile of 9 gets three units to reach 12; one that holds 12 or more is left as it is.
  while (pile->resourceData.amount < WheatTopUp) {
    pile->AddResource(1, false);
    // Units laid out already would not show the new ones until the next start.
    if (pile->UnitsBuilt()) pile->SpawnResource(false);
  }
}

void TutorialManager::Start() { ShowLine(false); }

void TutorialManager::LateUpdate() {
  const TutorialStep* step = CurrentStep();
  if (!step) return;
  const engine::SceneObject* target = step->target.Get();
  const engine::SceneObject* player = Player.Get();
  auto* line = TutorialLine.Get();
  if (!target || !player || !line) return;
  ShowLine(true);
  const glm::vec3 up{0.0f, LineLift, 0.0f};
  // Point 1 is the farmer and point 0 the target; swapping them would reverse the line's
  // direction.
  line->SetPosition(1, player->Position() + up);
  line->SetPosition(0, target->Position() + up);
}

} // namespace game
