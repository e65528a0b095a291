#pragma once
// The shop page ("Canvas/ShopPage"): gem gifts and coin packs to come, its card saying so
// meanwhile. The third quest opens it.
#include "game/presentation/MenuPage.h"

namespace game {

class ShopPage : public MenuPage {
public:
  static constexpr PageLook Design{"ShopPage", "SHOP", "Shop", "FINISH 3 QUESTS TO OPEN THE SHOP", false};
  static constexpr const char* Note = "Gem gifts and coin packs\nare on their way.";

  const PageLook& Look() const override { return Design; }
};

ShopPage& BuildShopPage(engine::SceneObject& canvas);

} // namespace game
