#pragma once
// The garage page's switch between its two shops, a tab each. The page opens on the harvesters,
// and a shop opens (its OnPageOpen) each time it comes up.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

class ShopSwitch : public engine::Component {
public:
  engine::Ref<engine::SceneObject> CarShop;
  engine::Ref<engine::SceneObject> WagonShop;
  // The tabs' faces: the shop shown has its tab lit.
  engine::Ref<engine::Image> CarTab;
  engine::Ref<engine::Image> WagonTab;

  // The garage page opened.
  void OnPageOpen() { ShowCarShop(); }
  void ShowCarShop();
  void ShowWagonShop();
  // A tab's press: its feel and sound, then its shop unless it shows already.
  void SelectTab(bool wagons);
  bool ShowsWagons() const;

private:
  void Show(bool wagons);
};

} // namespace game
