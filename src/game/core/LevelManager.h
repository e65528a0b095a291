/*
 * Keeps a list of level pointers and a cursor over it. Restart, next and random moves all go
 * through the virtual LoadLevel, so its range check and any override apply to each of them.
 * Loading only moves the cursor and returns the level; InitiliazeLevel is not called here. A
 * rejected index leaves the previous selection in place.
 */
#pragma once
// A list of levels with a current index.
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Task.h"
#include "game/core/StageManager.h"

#include <vector>

namespace game {

// A level description.
class Level {
public:
  virtual ~Level() = default;
  virtual void InitiliazeLevel(engine::Scene& /*scene*/) {}
};

template <typename TManager, typename TLevel>
class LevelManager : public engine::Singleton<TManager> {
public:
  std::vector<TLevel*> levels;

  virtual TLevel* LoadLevel(int index) {
    if (index < 0 || index >= LevelCount()) {
      engine::LogError("Invalid Level Index");
      return nullptr;
    }
    _currentLevelIndex = index;
    _currentLevel = levels[static_cast<size_t>(index)];
    return _currentLevel;
  }
  int LevelCount() const { return static_cast<int>(levels.size()); }
  TLevel* LoadRandomLevel() {
    // An empty list has no valid random range, so index 0 is passed on to be logged and answered
    // with null.
    if (levels.empty()) return LoadLevel(0);
    // The engine's seeded source, so a headless run picks the same levels every time.
    return LoadLevel(this->Services().Random().Range(0, LevelCount() - 1));
  }
  TLevel* RestartLevel() { return LoadLevel(_currentLevelIndex); }
  TLevel* NextLevel() {
    // After the last level the cursor wraps: with three levels, index 2 goes to 0.
    if (_currentLevelIndex < LevelCount() - 1) return LoadLevel(_currentLevelIndex + 1);
    engine::LogWarning("End Of Level Count");
    return LoadLevel(0);
  }
  TLevel* CurrentLevel() const {
    if (!_currentLevel) engine::LogError("Level is null");
    return _currentLevel;
  }
  int CurrentLevelIndex() const { return _currentLevelIndex; }

protected:
  // Null until a load succeeds, although the index already reads 0; RestartLevel before that loads
  // the first level.
  TLevel* _currentLevel = nullptr;
  int _currentLevelIndex = 0;
};

} // namespace game
