/*
 * Writes the tutorial's current step and display under "tutorial", or nothing when there is no
 * scene or manager. Pointers are filtered by IsShown, so a step whose targets are covered or not
 * built yet has an empty list while its name is still reported.
 */
#include "game/progression/TutorialReport.h"

#include "game/progression/TutorialManager.h"
#include "game/progression/TutorialPointer.h"

namespace game {

void ReportTutorial(const StateView& view, nlohmann::json& state) {
  const auto* tutorial = view.Scene ? view.Scene->FindObjectOfType<TutorialManager>() : nullptr;
  if (!tutorial) return;
  const TutorialManager::TutorialStep* step = tutorial->CurrentStep();
  nlohmann::json pointers = nlohmann::json::array();
  if (step)
    for (const auto& pointer : step->TutorialObjects)
      if (const TutorialPointer* p = pointer.Get(); p && p->IsShown()) pointers.push_back(p->Def.TargetName());
  state["tutorial"] = {{"step", step ? nlohmann::json(Name(step->StepEnum)) : nlohmann::json()},
                       {"finished", tutorial->IsCurrentStepFinished()},
                       {"pointers", std::move(pointers)},
                       {"line", tutorial->IsLineShown()}};
}

} // namespace game
