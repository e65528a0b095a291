/*
 * Puts the shop page together: the shared page frame, a coming-soon card with the note, then the
 * component.
 */
#include "game/presentation/ShopPage.h"

namespace game {

ShopPage& BuildShopPage(engine::SceneObject& canvas) {
  engine::SceneObject& page = BuildPageFrame(canvas, ShopPage::Design);
  BuildComingSoon(page, ShopPage::Design, ShopPage::Note);
  return page.AddComponent<ShopPage>();
}

} // namespace game
