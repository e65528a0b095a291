#pragma once
// The screen overlay of the game scene: level bar, resource panel, joystick, the menu's pages,
// footer and panels (MenuScreens), loading screen, and the templates of the widgets made at run time.
#include "engine/scene/Scene.h"

#include <vector>

namespace game {

class EX_UIManager;
class MenuManager;
class ResourceManager;

struct BaseScreen {
  engine::SceneObject* Canvas = nullptr;
  engine::SceneObject* FieldPage = nullptr;
  engine::SceneObject* BasePage = nullptr;
  // The walking joystick, which the in-world tap relay hides during its presses.
  engine::SceneObject* Joystick = nullptr;
};

BaseScreen BuildBaseScreen(engine::Scene& scene, EX_UIManager& ui, MenuManager& menu, ResourceManager& wallet);

} // namespace game
