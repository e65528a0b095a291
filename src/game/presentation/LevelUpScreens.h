#pragma once
// The level-up panel, the experience star, the message banner, and the investor and skip
// pop-ups, under the screen canvas: "Canvas/LevelUpPanel" (its content
// "Content/LUP_Panel_RWBtn" and "Content/LUP_Panel_NoThanksBtn"), "Canvas/MessageTextPanel",
// "Canvas/InvestorPopup", "Canvas/SkipPopup" (its content "Frame"). All start hidden.
#include "engine/scene/SceneObject.h"

namespace game {

class EX_UIManager;

void BuildLevelUpScreens(engine::SceneObject& canvas, EX_UIManager& ui);

} // namespace game
