#pragma once
// Pages and panels of the menu. The page widgets come with the user interface; the page
// objects switch here already.
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"

namespace game {

class MenuManager : public engine::Singleton<MenuManager> {
public:
  engine::Ref<engine::SceneObject> BasePage;
  engine::Ref<engine::SceneObject> FieldPage;
  engine::Ref<engine::SceneObject> SettingsPanel;

  // The base page goes, the field page comes.
  void ChancePlayPage();
  void HideSettingsPanel();
};

} // namespace game
