/*
 * Builds the map page: the shared page frame, a coming-soon card and the component.
 */
#include "game/presentation/MapPage.h"

namespace game {

MapPage& BuildMapPage(engine::SceneObject& canvas) {
  engine::SceneObject& page = BuildPageFrame(canvas, MapPage::Design);
  BuildComingSoon(page, MapPage::Design, MapPage::Note);
  return page.AddComponent<MapPage>();
}

} // namespace game
