// The experience stars: each flies out, brings its point a second later, and goes.
#include "game/presentation/ExperienceStars.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ExperienceStarsTest : public presentation_tests::ScreenFixture {};

// Three stars, 0.3 s apart: each adds its point 1 s after it was made, and goes.
TEST_F(ExperienceStarsTest, StarsArriveOneByOneASecondAfterEachIsMade) {
  const glm::vec3 from{270.0f, 500.0f, 0.0f};
  const int frameXP = Gm().CurrentXP();
  std::vector<int> madeAt, arrivedAt;
  int xp = frameXP;
  for (int frame = 0; frame < 120; ++frame) {
    // At 60 frames a second, 18 frames are the 0.3 s between stars. The last one, made at frame
    // 36, is due near frame 96, well inside the 120 frames of the loop.
    if (frame == 0 || frame == 18 || frame == 36) {
      Ui().SpawnLevelStar(from);
      madeAt.push_back(frame);
    }
    Value("frames 1");
    if (Gm().CurrentXP() != xp) {
      // The arrivals are far enough apart that a frame may bring one point at most.
      EXPECT_EQ(Gm().CurrentXP(), xp + 1) << "one point a star";
      xp = Gm().CurrentXP();
      arrivedAt.push_back(frame);
      EXPECT_EQ(Value("text Canvas/PlayerLevelBar/Track/PlayerXPText"), std::to_string(xp) + "/5") << "the bar follows";
    }
  }
  ASSERT_EQ(arrivedAt.size(), 3u);
  // One second is 60 frames, with one frame allowed either way for rounding.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(arrivedAt[i] - madeAt[i], 60, 1) << "star " << i;
  // An arrived star must be gone from the count of stars in flight, from the scene and from the
  // canvas.
  EXPECT_EQ(Ui().StarsInFlight(), 0);
  EXPECT_EQ(host->Engine().Scenes().ActiveScene()->Find("LevelStar"), nullptr);
  EXPECT_EQ(Ui().CanvasT->FindChild("LevelStar"), nullptr);
}

TEST_F(ExperienceStarsTest, AStarPopsOutOneHundredFiftyUnitsThenShrinks) {
  const glm::vec3 from{270.0f, 500.0f, 0.0f};
  Ui().SpawnLevelStar(from);
  engine::SceneObject* star = Ui().CanvasT->FindChild("LevelStar");
  ASSERT_NE(star, nullptr);
  EXPECT_FLOAT_EQ(star->LocalScale.x, 0.1f);
  Value("wait 0.5");
  const glm::vec2 at = star->GetComponent<engine::RectTransform>()->AnchoredPosition;
  EXPECT_NEAR(glm::length(at - glm::vec2(from)), 150.0f, 0.01f);
  EXPECT_FLOAT_EQ(star->LocalScale.x, 1.0f);
  // This makes 0.9 s in all: past 0.75 s, when the shrinking starts, but before the star goes at 1
  // s, so the pointer to it is still good.
  Value("wait 0.4");
  EXPECT_LT(star->LocalScale.x, 1.0f) << "shrinking from 0.75 s";
}

} // namespace
