#pragma once
#include "engine/scene/Scene.h"
#include "game/core/LevelManager.h"

#include <string>

namespace game {

// A level that holds one scene template.
class EX_Level : public Level {
public:
  const engine::Template* LevelTemplate = nullptr;
  // Creates one copy of the template in the scene when the template is set.
  void InitiliazeLevel(engine::Scene& scene) override;
};

// Loads the level of the stored stage index.
class EX_LevelManager : public LevelManager<EX_LevelManager, EX_Level> {
public:
  int currentLevelNumber = 0;
  int levelnumber = 0;
  int levelCount = 0;
  std::string levelsurl = "Levels/Level_";

  EX_Level* LoadLevel(int index) override { return LevelManager::LoadLevel(index); }
  // Completes at once; the task's failure is that of the load.
  engine::Task LoadLevel();
  void LevelCompleted() {}
};

} // namespace game
