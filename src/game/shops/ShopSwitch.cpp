/*
 * Brings up one of the two shops and hides the other, lighting the tab to match. The choice is
 * kept nowhere else: the wagon shop's active flag is the state, written by Show and read back by
 * ShowsWagons.
 */
#include "game/shops/ShopSwitch.h"

#include "game/core/HapticFeedback.h"
#include "game/core/Seam.h"
#include "game/core/SoundPlayer.h"
#include "game/core/WidgetKit.h"
#include "game/shops/CarShopManager.h"
#include "game/shops/ShopKit.h"
#include "game/shops/WagonShopManager.h"

namespace game {

namespace {

const glm::vec4 LitTab = widgets::Gold;
const glm::vec4 UnlitTab{0.78f, 0.8f, 0.84f, 1.0f};

} // namespace

bool ShopSwitch::ShowsWagons() const {
  const engine::SceneObject* wagons = WagonShop.Get();
  // The object's own flag, so the answer is the chosen tab even while the page is hidden.
  return wagons && wagons->ActiveSelf();
}

void ShopSwitch::ShowCarShop() {
  Show(false);
  if (auto* shop = CarShopManager::Instance(Services())) shop->OnPageOpen();
}

void ShopSwitch::ShowWagonShop() {
  Show(true);
  if (auto* shop = WagonShopManager::Instance(Services())) shop->OnPageOpen();
}

void ShopSwitch::SelectTab(bool wagons) {
  HapticFeedback::RigidImpact(Services().Haptics());
  if (auto* sound = Seam<SoundPlayer>(Services())) sound->PlaySound(SoundEnum::Button);
  // Comes after the haptic and sound, so the lit tab still answers a press, but its shop is not
  // reopened, which would drop the item being previewed.
  if (wagons == ShowsWagons()) return;
  if (wagons)
    ShowWagonShop();
  else
    ShowCarShop();
}

void ShopSwitch::Show(bool wagons) {
  SetShown(CarShop, !wagons);
  SetShown(WagonShop, wagons);
  if (auto* tab = CarTab.Get()) tab->color = wagons ? UnlitTab : LitTab;
  if (auto* tab = WagonTab.Get()) tab->color = wagons ? LitTab : UnlitTab;
}

} // namespace game
