#pragma once
// Pages and panels of the menu. The page widgets come with the user interface; the page
// objects switch here already.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

#include <functional>

namespace game {

class MenuManager : public engine::Singleton<MenuManager> {
public:
  engine::Ref<engine::SceneObject> BasePage;
  engine::Ref<engine::SceneObject> FieldPage;
  engine::Ref<engine::SceneObject> SettingsPanel;

  // The base page goes, the field page comes.
  void ChancePlayPage();
  void ShowSettingsPanel();
  void HideSettingsPanel();

  // The standard opening and closing of every panel: its first child (the content) pops in from
  // 0.8 or out to 0.8 in 0.125 s of real time, so it works while the game is paused.
  static void OpenPanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});
  static void HidePanel(engine::SceneObject& _Panel, std::function<void()> _Action = {});
};

} // namespace game
