#pragma once
// The quest panel on the screen: the current quest's icon, its text with the progress, a fill bar,
// and the info button that shows the camera the quest's target. It sits in its holder
// "Canvas/BasePage/QuestPanelParent" under the level bar: on the play page, clear of the other
// pages' headers, and below every pop-up.
#include "engine/scene/SceneObject.h"

namespace game {

class QuestManager;

// Canvas units, at the 540 × 960 reference.
inline constexpr float QuestPanelWidth = 360.0f;
inline constexpr float QuestPanelHeight = 84.0f;

// Builds the holder and the panel on the canvas and gives the quest manager its widgets.
void BuildQuestPanel(engine::SceneObject& canvas, QuestManager& quests);

} // namespace game
