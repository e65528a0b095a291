#include "game/presentation/MenuManager.h"

#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using game::MenuManager;

class Menu : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  MenuManager& Manager() { return *MenuManager::Instance(Services()); }
  game::QuestManager& Quests() { return *game::QuestManager::Instance(Services()); }
  std::string FooterIcon(int i) {
    auto* icon = host->Engine().Scenes().FindPath("Canvas/Footer/Page" + std::to_string(i) + "Button/Icon");
    return icon ? icon->GetComponent<engine::Image>()->Sprite : std::string("(none)");
  }
  bool Highlighted(int i) {
    return host->Engine()
        .Scenes()
        .FindPath("Canvas/Footer/Page" + std::to_string(i) + "Button/Highlight")
        ->ActiveSelf();
  }
  // The quest chain's completion notice at a given index.
  void CompleteQuestTo(int index) {
    Quests().SetCurrentQuestIndex(index);
    Quests().OnQuestCompleted.Invoke();
  }
  bool InputOn() { return host->Engine().Ui().IsEnabled(); }
  // Starts on a copy of the content with the quests switched off.
  void LaunchWithQuestsOff() {
    auto settings = Settings();
    settings.ContentFolder = data.Path() / "content";
    std::filesystem::copy(ACREFIELD_CONTENT_DIR, settings.ContentFolder);
    std::ofstream(settings.ContentFolder / "game.json")
        << R"({"skipCinematic": true, "tutorialActive": 0, "showQuests": false})";
    Launch(settings);
  }
};

TEST_F(Menu, AFirstStartWithQuestsOpensThePlayGarageAndMapPagesOnly) {
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
  const bool open[] = {false, false, true, true, true};
  const char* icons[] = {"icon:Shop", "icon:Upgrades", "icon:Home", "icon:Garage", "icon:Map"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Manager().Pages[i].isUnlocked(Services()), open[i]) << i;
    EXPECT_EQ(FooterIcon(i), open[i] ? icons[i] : "icon:Lock") << i;
    EXPECT_EQ(Highlighted(i), i == 2) << i;
  }
}

TEST_F(Menu, QuestProgressUnlocksTheShopAfterTheThirdAndTheUpgradesAfterTheSeventh) {
  CompleteQuestTo(2);
  EXPECT_FALSE(Manager().Pages[0].isUnlocked(Services()));
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr);

  CompleteQuestTo(3);
  EXPECT_EQ(Value("get PageIndex0"), 1);
  EXPECT_FALSE(InputOn()) << "no press while the banner plays";
  EXPECT_EQ(Value("text Canvas/PageUnlockUI/Text"), "SHOP UNLOCKED!");
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI/Icon")->GetComponent<engine::Image>()->Sprite,
            "icon:Shop");
  EXPECT_EQ(FooterIcon(0), "icon:Lock") << "the footer changes when the icon lands";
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

TEST_F(Menu, WithQuestsOffEveryPageIsOpenAndNoBannerEverShows) {
  LaunchWithQuestsOff();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Manager().Pages[i].isUnlocked(Services())) << i;
  EXPECT_EQ(FooterIcon(0), "icon:Shop");
  CompleteQuestTo(9);
  EXPECT_EQ(host->Engine().Scenes().FindPath("Canvas/PageUnlockUI"), nullptr);
  EXPECT_EQ(Value("get PageIndex0"), nullptr) << "nothing stored: the pages are open by the switch";
  EXPECT_TRUE(InputOn());
}

TEST_F(Menu, ALockedPageAlertsAndAPressDuringTheAlertCannotReachTheFooter) {
  Value("tap Canvas/Footer/Page0Button");
  EXPECT_EQ(Value("visible Canvas/AlertText"), true);
  EXPECT_EQ(Value("text Canvas/AlertText/Text"), Manager().Pages[0].LockAlertText);
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
  EXPECT_EQ(Value("visible Canvas/BasePage"), true);

  Value("wait 1");
  const auto second = Run("tap Canvas/Footer/Page0Button");
  EXPECT_FALSE(second.value("ok", true)) << "input is off during the alert";
  Value("wait 0.3");
  EXPECT_EQ(Value("visible Canvas/AlertText"), true) << "1.325 s in all";
  Value("wait 0.05");
  EXPECT_EQ(Value("visible Canvas/AlertText"), false);
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(Manager().GetCurrentPageIndex(), MenuManager::PlayPageIndex);
}

TEST_F(Menu, SwitchingRunsTheNewPagesOpenEventsTwiceAndThePlayPageLetsTheFarmerWalk) {
  Value("set PageIndex1 int 1");
  int upgradeEvents = 0;
  Manager().Pages[1].OnPageOpenEvents.push_back([&] { ++upgradeEvents; });
  auto* player = game::EX_GameManager::Instance(Services())->_PlayerController;

  Value("tap Canvas/Footer/Page1Button");
  EXPECT_EQ(upgradeEvents, 2);
  EXPECT_EQ(Manager().GetCurrentPageIndex(), 1);
  EXPECT_FALSE(player->_canMove) << "the upgrades page holds the farmer";
  EXPECT_EQ(Value("visible Canvas/UpgradesPage"), true);
  EXPECT_EQ(Value("visible Canvas/Joystick"), false);
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(2));

  // The page shown already: nothing but the press feedback.
  Value("tap Canvas/Footer/Page1Button");
  EXPECT_EQ(upgradeEvents, 2);

  Value("tap Canvas/Footer/Page2Button");
  EXPECT_EQ(upgradeEvents, 2);
  EXPECT_TRUE(player->_canMove);
  EXPECT_EQ(Value("visible Canvas/Joystick"), true);
  EXPECT_EQ(Value("visible Canvas/UpgradesPage"), false);
  EXPECT_TRUE(Highlighted(2));
  EXPECT_FALSE(Highlighted(1));
}

TEST_F(Menu, TheUpgradesPageShowsARowPerUpgradeWithItsBuyButton) {
  Value("set PageIndex1 int 1");
  Value("set Coin float 100000");
  Value("restart");
  Value("tap Canvas/Footer/Page1Button");
  const auto rows = host->Engine().Scenes().FindPath("Canvas/UpgradesPage/Rows")->Children();
  ASSERT_FALSE(rows.empty());
  for (engine::SceneObject* row : rows) {
    const std::string path = "Canvas/UpgradesPage/Rows/" + row->Name;
    EXPECT_EQ(Value("visible " + path + "/UpgradeButton"), true) << path;
    EXPECT_NE(Value("text " + path + "/Name"), "") << path;
  }
  const std::string first = "Canvas/UpgradesPage/Rows/" + rows.front()->Name;
  EXPECT_EQ(Value("text " + first + "/Level"), "Level: 1");
  Value("tap " + first + "/UpgradeButton");
  EXPECT_EQ(Value("text " + first + "/Level"), "Level: 2");
}

TEST_F(Menu, ThePlayPageSwapsItsBaseAndFieldOverlays) {
  Manager().ChancePlayPage();
  EXPECT_FALSE(Manager().BasePage->ActiveSelf());
  EXPECT_TRUE(Manager().FieldPage->ActiveSelf());
  Manager().ChancePlayPage();
  EXPECT_TRUE(Manager().BasePage->ActiveSelf());
  EXPECT_FALSE(Manager().FieldPage->ActiveSelf());
}

} // namespace
