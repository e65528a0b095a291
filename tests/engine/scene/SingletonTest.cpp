/*
 * Looks up one instance of a component type through the engine's services: an instance placed in
 * the scene is found first, and where the scene has none, the look-up makes one that outlives
 * scene loads. After the engine quits, the look-up answers null with a warning, and it works again
 * once a new engine is built.
 */
#include "engine/scene/Singleton.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

struct Wallet : engine::Singleton<Wallet> {
  int Coins = 0;
};

class SingletonTest : public testing_support::EngineFixture {};

TEST_F(SingletonTest, FindsTheSceneInstanceThenCreatesOneThatSurvivesLoads) {
  Wallet* placed = nullptr;
  LoadScene([&](engine::Scene& s) { placed = &s.CreateObject("Wallet").AddComponent<Wallet>(); });
  EXPECT_EQ(Wallet::Instance(Services()), placed);

  // The scene's instance goes with a reload; the next look-up makes a lasting one.
  engine->Scenes().Register(1, "Empty", [](engine::Scene&) {});
  engine->Scenes().LoadNow(1);
  // Capturing starts before the look-up, since that call is what logs the missing instance.
  engine::LogCapture log;
  Wallet* made = Wallet::Instance(Services());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(log.Contains("the scene has no '(anonymous namespace)::Wallet'")) << "a scene should provide its managers";
  EXPECT_NE(made, placed);
  EXPECT_EQ(made->Object().Name, "(anonymous namespace)::Wallet (Singleton)");
  // The 7 tells the kept instance from a fresh one, whose Coins would be 0 after the next load.
  made->Coins = 7;
  engine->Scenes().LoadNow(1);
  EXPECT_EQ(Wallet::Instance(Services()), made);
  EXPECT_EQ(Wallet::Instance(Services())->Coins, 7);
}

TEST_F(SingletonTest, AnswersNullWithAWarningAfterItsQuitNoticeUntilANewEngine) {
  LoadScene([](engine::Scene& s) { s.CreateObject("Wallet").AddComponent<Wallet>(); });
  Frames(1);
  engine->Quit();
  engine::LogCapture log;
  EXPECT_EQ(Wallet::Instance(Services()), nullptr);
  EXPECT_TRUE(log.Contains("[Singleton] Instance '(anonymous namespace)::Wallet' already destroyed. Returning null."));

  engine.reset();
  SetUp(); // a new engine: the quit flag was the old one's
  LoadScene([](engine::Scene& s) { s.CreateObject("Wallet").AddComponent<Wallet>(); });
  EXPECT_NE(Wallet::Instance(Services()), nullptr);
}

} // namespace
