/*
 * Opens the skip pop-up straight from the UI manager and checks that the farmer is held while it
 * shows and freed once its close button has hidden it.
 */
#include "game/presentation/SkipPopup.h"

#include "ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

class SkipPopupTest : public presentation_tests::ScreenFixture {};

TEST_F(SkipPopupTest, TheSkipPopupStopsTheFarmerUntilItCloses) {
  Ui().ShowSkipPopup();
  EXPECT_TRUE(Visible("Canvas/SkipPopup"));
  EXPECT_FALSE(PlayerCanMove());
  Value("tap Canvas/SkipPopup/Frame/CloseButton");
  Value("wait 0.2");
  EXPECT_FALSE(Visible("Canvas/SkipPopup"));
  EXPECT_TRUE(PlayerCanMove());
}

} // namespace
