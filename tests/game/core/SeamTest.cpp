// A manager above core reached through its interface: found in the loaded scenes, kept while it
// lives, looked for again once it is gone, and null when no scene holds one.
#include "game/core/Seam.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class Greeter {
public:
  virtual int Greet() = 0;

protected:
  ~Greeter() = default;
};

class GreeterComponent : public engine::Component, public Greeter {
public:
  int Greet() override { return ++Greeted; }
  int Greeted = 0;
};

class SeamTest : public testing_support::EngineFixture {};

TEST_F(SeamTest, FindsTheComponentImplementingTheInterfaceAndFollowsItsReplacement) {
  GreeterComponent* first = nullptr;
  LoadScene([&first](engine::Scene& scene) {
    scene.CreateObject("Other");
    first = &scene.CreateObject("Greeter").AddComponent<GreeterComponent>();
  });
  ASSERT_EQ(game::Seam<Greeter>(Services()), first);
  game::Seam<Greeter>(Services())->Greet();
  EXPECT_EQ(first->Greeted, 1);

  Active().Destroy(first->Object());
  Frames(1);
  EXPECT_EQ(game::Seam<Greeter>(Services()), nullptr) << "a destroyed manager is not answered";

  auto& second = Active().CreateObject("Greeter2").AddComponent<GreeterComponent>();
  EXPECT_EQ(game::Seam<Greeter>(Services()), &second);
}

TEST_F(SeamTest, ASceneWithoutAnImplementationAnswersNullAndMakesNothing) {
  LoadScene([](engine::Scene& scene) { scene.CreateObject("Other"); });
  const size_t objects = Active().Objects().size();
  EXPECT_EQ(game::Seam<Greeter>(Services()), nullptr);
  EXPECT_EQ(Active().Objects().size(), objects);
}

} // namespace
