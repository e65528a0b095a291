/*
 * Adds the quest manager's state to the JSON report: the place in the chain, whether the panel
 * shows, and the current quest's progress. It only reads the manager, and without a scene or a
 * manager it leaves `state` without a "quests" key.
 */
#include "game/progression/QuestReport.h"

#include "game/progression/QuestManager.h"

namespace game {

void ReportQuests(const StateView& view, nlohmann::json& state) {
  const auto* quests = view.Scene ? view.Scene->FindObjectOfType<QuestManager>() : nullptr;
  if (!quests) return;
  nlohmann::json report = {{"index", quests->CurrentQuestIndex()},
                           {"started", quests->IsQuestsStarted()},
                           {"allCompleted", quests->IsQuestsCompleted()}};
  const engine::SceneObject* panel = quests->QuestPanel.Get();
  report["panelShown"] = panel != nullptr && panel->ActiveInHierarchy();
  if (const Quest* quest = quests->CurrentQuest()) {
    report["id"] = Name(quest->Def.questID);
    report["kind"] = Name(quest->Def.questType);
    report["count"] = quests->questCurrentCount(*quest);
    report["required"] = quest->Def.questReqCount;
    const engine::LineRenderer* line = quests->TutorialLine.Get();
    const bool drawn = line && line->Object().ActiveInHierarchy();
    // A line that is drawn while the quest names no lineTarget reports null, the same as a hidden
    // line.
    report["line"] = drawn && !quest->Def.lineTarget.empty() ? nlohmann::json(quest->Def.lineTarget) : nlohmann::json();
  }
  state["quests"] = std::move(report);
}

} // namespace game
