#pragma once
// The upgrades page ("Canvas/UpgradesPage"): its rows go into "Rows", which the economy's
// IncrementalPage fills and refreshes each time the page opens. The seventh quest opens it.
#include "game/presentation/MenuPage.h"

namespace game {

class UpgradesPage : public MenuPage {
public:
  static constexpr PageLook Design{"UpgradesPage", "UPGRADES", "Upgrades", "FINISH 7 QUESTS TO OPEN UPGRADES", false};

  const PageLook& Look() const override { return Design; }
  // Opening refreshes the rows.
  Page Entry(int index) const override;
};

UpgradesPage& BuildUpgradesPage(engine::SceneObject& canvas);

} // namespace game
