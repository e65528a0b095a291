#pragma once
// The garage page ("Canvas/GaragePage"): the harvester and wagon shops, which the shops' builder
// lays on it, with the switch between them (ShopSwitch). Opening the page opens the harvester
// shop. Open from the start.
#include "game/presentation/MenuPage.h"

namespace game {

class GaragePage : public MenuPage {
public:
  static constexpr PageLook Design{"GaragePage", "GARAGE", "Garage", "THE GARAGE IS CLOSED", true};

  const PageLook& Look() const override { return Design; }
  // Opening opens the harvester shop.
  Page Entry(int index) const override;
};

GaragePage& BuildGaragePage(engine::SceneObject& canvas);

} // namespace game
