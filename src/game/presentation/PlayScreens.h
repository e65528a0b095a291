#pragma once
// The widgets of a field run and of the farms' pop-ups on the screen canvas: the field screen
// (crop counter, load bar, leave button, the cabin-camera button's place), the level-end panel
// and the farm-reset pop-up, handed to the UI manager.
#include "engine/scene/SceneObject.h"

namespace game {

class EX_UIManager;

// fieldPage: the page shown only in a field; the panels go on the canvas, above the pages.
void BuildPlayScreens(engine::SceneObject& canvas, engine::SceneObject& fieldPage, EX_UIManager& ui);

} // namespace game
