// Random levels come from the engine's seeded source: the same seed picks the same levels.
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"
#include "game/core/LevelManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Passing the class to its own base lets Instance return a Levels pointer without a cast.
class Levels : public game::LevelManager<Levels, game::Level> {};

// Each call builds its own engine over an empty memory store, so two calls share no random state.
std::vector<int> RandomPicks(uint64_t seed) {
  engine::EngineSettings settings;
  settings.Seed = seed;
  engine::Engine engine(settings, std::make_unique<engine::MemoryStore>());
  std::vector<game::Level> levels(10);
  engine.Scenes().Register(0, "Levels", [&](engine::Scene& s) {
    auto& manager = s.CreateObject("LevelManager").AddComponent<Levels>();
    // The manager keeps pointers into the vector, which has its full size already and must not
    // grow while they are in use.
    for (game::Level& level : levels) manager.levels.push_back(&level);
  });
  engine.Scenes().LoadNow(0);
  Levels* manager = Levels::Instance(engine.Services());
  std::vector<int> picks;
  for (int i = 0; i < 12; ++i) {
    manager->LoadRandomLevel();
    picks.push_back(manager->CurrentLevelIndex());
  }
  return picks;
}

TEST(LevelManager, RandomLevelsFollowTheEnginesSeed) {
  const std::vector<int> first = RandomPicks(42);
  EXPECT_EQ(RandomPicks(42), first);
  // Both seeds are fixed, so this comparison comes out the same on each run.
  EXPECT_NE(RandomPicks(43), first);
  for (int index : first) EXPECT_TRUE(index >= 0 && index < 10) << index;
}

} // namespace
