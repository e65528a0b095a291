#pragma once
// The menu's widgets on the screen canvas, handed to the menu manager: the four pages beside the
// play page, the footer that switches them with its unlock banner, the lock alert, and the
// settings and rename panels with the settings button.
#include "engine/scene/SceneObject.h"
#include "game/presentation/Page.h"

#include <vector>

namespace game {

class EX_UIManager;
class MenuManager;

// Before the level bar, so the bar and the wallet stay in view over a page. The play page shows
// the base page, the joystick and the settings button. The footer's entries, in footer order.
std::vector<Page> BuildMenuPages(engine::SceneObject& canvas, engine::SceneObject& basePage,
                                 engine::SceneObject& joystick, MenuManager& menu);
// Above everything the pages show: the settings button, the footer, the alert and the panels.
void BuildMenuPanels(engine::SceneObject& canvas, EX_UIManager& ui, MenuManager& menu, std::vector<Page> pages);

} // namespace game
