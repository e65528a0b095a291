/*
 * Follows a page unlock from the quest chain's notice to the footer. The notice stores the page's
 * flag, turns input off and starts the banner; the banner's icon then travels to the footer, and
 * only its landing changes the footer icon and gives input back. With quests switched off the
 * pages are open from the start and no banner plays.
 */
#include "game/presentation/PageUnlockBanner.h"

#include "MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using game::MenuManager;
// The unlocks by quest progress and the banner that plays them.
using PageUnlock = presentation_tests::MenuFixture;

TEST_F(PageUnlock, QuestProgressUnlocksTheShopAfterTheThirdAndTheUpgradesAfterTheSeventh) {
  CompleteQuestTo(2);
  EXPECT_FALSE(Footer().Pages[0].isUnlocked(Services()));
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr);

  CompleteQuestTo(3);
  EXPECT_EQ(Value("get PageIndex0"), 1);
  EXPECT_FALSE(InputOn()) << "no press while the banner plays";
  EXPECT_EQ(Value("text Canvas/PageUnlockUI/Text"), "SHOP UNLOCKED!");
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI/Icon")->GetComponent<engine::Image>()->Sprite,
            "icon:Shop");
  EXPECT_EQ(FooterIcon(0), "icon:Lock") << "the footer changes when the icon lands";
  // By 1.3 s the icon has left the banner and hangs directly under the canvas, hence the shorter
  // path; by 1.3 + 0.45 = 1.75 s it has landed and is gone.
  Value("wait 1.3");
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr) << "the banner goes, its icon jumps";
  EXPECT_NE(host->Engine().Scenes().FindPath("Canvas/Icon"), nullptr);
  Value("wait 0.45");
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/Icon"), nullptr);
  EXPECT_EQ(FooterIcon(0), "icon:Shop");
  EXPECT_TRUE(InputOn());

  CompleteQuestTo(7);
  EXPECT_EQ(Value("get PageIndex1"), 1);
  EXPECT_EQ(Value("text Canvas/PageUnlockUI/Text"), "UPGRADES UNLOCKED!");
  Value("wait 2");
  EXPECT_EQ(FooterIcon(1), "icon:Upgrades");
  EXPECT_TRUE(InputOn());

  // Unlocked pages stay so: no banner again.
  CompleteQuestTo(8);
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr);
  Value("restart");
  EXPECT_EQ(FooterIcon(0), "icon:Shop");
  EXPECT_EQ(FooterIcon(1), "icon:Upgrades");
}

TEST_F(PageUnlock, WithQuestsOffEveryPageIsOpenAndNoBannerEverShows) {
  LaunchWithQuestsOff();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Footer().Pages[i].isUnlocked(Services())) << i;
  EXPECT_EQ(FooterIcon(0), "icon:Shop");
  // Index 9 lies past both unlock points, 3 and 7, so with quests on it would be far enough for
  // either page.
  CompleteQuestTo(9);
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr);
  EXPECT_EQ(Value("get PageIndex0"), nullptr) << "nothing stored: the pages are open by the switch";
  EXPECT_TRUE(InputOn());
}

} // namespace
