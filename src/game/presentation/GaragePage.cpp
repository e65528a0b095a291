/*
 * Adds one listener to the entry MenuPage::Entry builds, so each opening is passed on to the
 * ShopSwitch on the same object, if present.
 */
#include "game/presentation/GaragePage.h"

#include "game/shops/ShopSwitch.h"

namespace game {

Page GaragePage::Entry(int index) const {
  Page page = MenuPage::Entry(index);
  page.OnPageOpenEvents.push_back([this] {
    if (auto* shops = Object().GetComponent<ShopSwitch>()) shops->OnPageOpen();
  });
  return page;
}

GaragePage& BuildGaragePage(engine::SceneObject& canvas) {
  return BuildPageFrame(canvas, GaragePage::Design).AddComponent<GaragePage>();
}

} // namespace game
