// Headless games are repeatable: the host seeds the engine's random source.
#include "engine/random/Random.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameHostSeed : public testing_support::GameFixture {
protected:
  std::vector<int> Draws(app::HostSettings settings) {
    Launch(std::move(settings));
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(host->Engine().Random().Range(0, 1 << 30));
    return draws;
  }
  app::HostSettings Seeded(uint64_t seed) const {
    app::HostSettings s = Settings();
    s.Seed = seed;
    return s;
  }
};

TEST_F(GameHostSeed, TwoHeadlessGamesWithTheSameSeedDrawTheSame) {
  const std::vector<int> first = Draws(Settings());
  EXPECT_EQ(Draws(Settings()), first) << "the default seed is fixed";
  EXPECT_EQ(Draws(Seeded(7)), Draws(Seeded(7)));
  EXPECT_NE(Draws(Seeded(7)), first);
}

TEST_F(GameHostSeed, ARestartStartsFromTheSeedAgain) {
  const std::vector<int> first = Draws(Seeded(11));
  std::string error;
  ASSERT_TRUE(host->Restart(&error)) << error;
  std::vector<int> again;
  for (int i = 0; i < 8; ++i) again.push_back(host->Engine().Random().Range(0, 1 << 30));
  EXPECT_EQ(again, first);
}

} // namespace
