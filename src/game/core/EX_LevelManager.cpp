/*
 * Loading by stage only selects the level at the stored index; its template enters the scene
 * through a separate InitiliazeLevel call.
 */
#include "game/core/EX_LevelManager.h"

#include "engine/scene/Services.h"

namespace game {

void EX_Level::InitiliazeLevel(engine::Scene& scene) {
  if (LevelTemplate) scene.Instantiate(*LevelTemplate);
}

engine::Task EX_LevelManager::LoadLevel() {
  LoadLevel(StageManager::StageIndex(Services()));
  co_return;
}

} // namespace game
