#include "game/core/EX_LevelManager.h"

#include "engine/core/Engine.h"

namespace game {

void EX_Level::InitiliazeLevel() {
  if (!LevelTemplate) return;
  if (auto* scene = engine::Engine::Current().Scenes().ActiveScene()) scene->Instantiate(*LevelTemplate);
}

engine::Task EX_LevelManager::LoadLevel() {
  LoadLevel(StageManager::StageIndex());
  co_return;
}

} // namespace game
