#include "game/presentation/GaragePage.h"

namespace game {

GaragePage& BuildGaragePage(engine::SceneObject& canvas) {
  engine::SceneObject& page = BuildPageFrame(canvas, GaragePage::Design);
  BuildComingSoon(page, GaragePage::Design, GaragePage::Note);
  return page.AddComponent<GaragePage>();
}

} // namespace game
