#pragma once
// The map page ("Canvas/MapPage"): new lands to come, its card saying so meanwhile. Open from
// the start.
#include "game/presentation/MenuPage.h"

namespace game {

class MapPage : public MenuPage {
public:
  static constexpr PageLook Design{"MapPage", "MAP", "Map", "THE MAP IS CLOSED", true};
  static constexpr const char* Note = "New lands to farm\nare on their way.";

  const PageLook& Look() const override { return Design; }
};

MapPage& BuildMapPage(engine::SceneObject& canvas);

} // namespace game
