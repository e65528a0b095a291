/*
 * Writes the intro's progress into the state document, or nothing at all when there is no scene or
 * game manager.
 */
#include "game/progression/IntroReport.h"

#include "game/core/EX_GameManager.h"
#include "game/progression/Cinematic_First.h"

#include <string>

namespace game {

void ReportIntro(const StateView& view, nlohmann::json& state) {
  const auto* gm = view.Scene ? view.Scene->FindObjectOfType<EX_GameManager>() : nullptr;
  if (!gm) return;
  const auto* intro = view.Scene->FindObjectOfType<Cinematic_First>();
  // The stored flag outranks the component's own phase, which starts as Playing and would still
  // read so if the intro never ran.
  const bool done = gm->isFirstCinematicCompleted() || !intro;
  const Cinematic_First::Phase phase = done ? Cinematic_First::Phase::Done : intro->CurrentPhase();
  nlohmann::json report{{"phase", std::string(Cinematic_First::PhaseName(phase))}};
  if (const auto* timeline = intro ? intro->Timeline.Get() : nullptr;
      timeline && phase == Cinematic_First::Phase::Playing)
    report.update({{"time", timeline->Time()}, {"length", timeline->Length()}});
  state["intro"] = std::move(report);
}

} // namespace game
