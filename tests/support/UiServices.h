#pragma once
// Widgets with a UI system and nothing else: no engine, no store, no renderer. Scenes loaded
// through `scenes` get a copy of a services record holding just the UI system and the scene manager.
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

struct UiServices {
  engine::Services services;
  engine::SceneManager scenes{&services};
  engine::UiSystem ui{scenes};

  // Filled once the scene manager exists: the scene it keeps across loads takes the record again.
  UiServices() {
    services.SetUi(&ui).SetScenes(&scenes);
    scenes.RefreshServices();
  }
  // The widgets leave the UI system before it goes.
  ~UiServices() { scenes.UnloadAll(); }
};

} // namespace testing_support
