#pragma once
// The garage page ("Canvas/GaragePage"): harvesters and wagons to come, its card saying so
// meanwhile. Open from the start.
#include "game/presentation/MenuPage.h"

namespace game {

class GaragePage : public MenuPage {
public:
  static constexpr PageLook Design{"GaragePage", "GARAGE", "Garage", "THE GARAGE IS CLOSED", true};
  static constexpr const char* Note = "New harvesters and wagons\nare on their way.";

  const PageLook& Look() const override { return Design; }
};

GaragePage& BuildGaragePage(engine::SceneObject& canvas);

} // namespace game
