/*
 * Checks that the message banner takes a new text at once and that each call keeps its own hide
 * time and callback. One test calls it directly, the other reaches it by paying off an unlock pad.
 */
#include "game/presentation/MessageBanner.h"

#include "ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class MessageBannerTest : public presentation_tests::ScreenFixture {};

// Each call hides the banner 2 s after itself: a second text within 2 s goes with the first hide.
TEST_F(MessageBannerTest, EachBannerCallHidesItTwoSecondsAfterItself) {
  int firstDone = 0, secondDone = 0;
  const glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
  Ui().ShowMessagePanel("FLOUR MILL UNLOCKED", glm::vec4(1.0f), [&firstDone] { ++firstDone; });
  EXPECT_TRUE(Visible("Canvas/MessageTextPanel"));
  EXPECT_EQ(Ui().Banner->Object().Child(0)->LocalScale.y, 0.0f);
  Value("wait 1");
  EXPECT_FLOAT_EQ(Ui().Banner->Object().Child(0)->LocalScale.y, 1.0f);
  Ui().ShowMessagePanel("AREA UNLOCKED!", green, [&secondDone] { ++secondDone; });
  EXPECT_EQ(Value("text Canvas/MessageTextPanel/Content/MessageText"), "AREA UNLOCKED!");
  EXPECT_EQ(Ui().Banner->MessageText->color, green);
  // The first hide is due at 2 s: 1 + 0.9 = 1.9 s is just before it, and 0.2 more makes 2.1. The
  // second call came at 1 s, so its callback is due at 3 s and has run by 3.1, although the panel
  // was hidden already.
  Value("wait 0.9");
  EXPECT_TRUE(Visible("Canvas/MessageTextPanel"));
  EXPECT_EQ(firstDone, 0);
  Value("wait 0.2");
  EXPECT_FALSE(Visible("Canvas/MessageTextPanel")) << "the first call's hide";
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 0);
  Value("wait 1");
  EXPECT_EQ(secondDone, 1);
  EXPECT_FALSE(Visible("Canvas/MessageTextPanel"));
  // No callback at all is fine.
  Ui().ShowMessagePanel("HELLO", glm::vec4(1.0f));
  Value("wait 2.1");
  EXPECT_FALSE(Visible("Canvas/MessageTextPanel"));
}

TEST_F(MessageBannerTest, PayingAnUnlockPadShowsItsMessageInWhite) {
  game::ResourceManager::Instance(Services())->AddResource("Coin", 100.0f, false);
  Value("walkto BaseArea/Pads/FlourUnlock");
  // Stops on the first frame that shows the panel, so the stored unlock is read at that moment;
  // 300 frames is the limit.
  for (int frame = 0; frame < 300 && !Visible("Canvas/MessageTextPanel"); ++frame) Value("frames 1");
  ASSERT_TRUE(Visible("Canvas/MessageTextPanel"));
  EXPECT_EQ(Value("get Flour_Unlocked int"), 1) << "shown as the pad is paid off";
  EXPECT_EQ(Value("text Canvas/MessageTextPanel/Content/MessageText"), "FLOUR MILL UNLOCKED");
  EXPECT_EQ(Ui().Banner->MessageText->color, glm::vec4(1.0f));
}

} // namespace
