#include "game/presentation/MenuManager.h"

#include "engine/haptics/RecordingHaptics.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/core/WidgetKit.h"
#include "game/progression/PlayerController.h"
#include "game/progression/QuestManager.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using game::MenuManager;

class Panels : public testing_support::GameFixture {
protected:
  void SetUp() override {
    Launch();
    panel = host->Engine().Scenes().FindPath("Canvas/SettingsPanel");
    ASSERT_NE(panel, nullptr);
    content = panel->Child(0);
  }
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* content = nullptr;
};

TEST_F(Panels, OpenAndHidePopTheContentInRealTimeEvenWhenTheGameIsPaused) {
  host->Engine().SetTimeScale(0.0);
  const size_t before = host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::RigidImpact);
  int opened = 0, hidden = 0;
  game::MenuManager::OpenPanel(*panel, [&] { ++opened; });
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 0.8f);
  Value("wait 0.15");
  EXPECT_FLOAT_EQ(content->LocalScale.x, 1.0f);
  EXPECT_EQ(opened, 1);

  game::MenuManager::HidePanel(*panel, [&] { ++hidden; });
  EXPECT_TRUE(panel->ActiveSelf()) << "hidden when the pop-out ends";
  Value("wait 0.15");
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 0.8f);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::RigidImpact), before + 2)
      << "each plays the panel haptic";
}

TEST_F(Panels, OpeningAgainMidwayFinishesTheRunningPopFirst) {
  game::MenuManager::OpenPanel(*panel);
  Value("frames 2");
  game::MenuManager::HidePanel(*panel);
  game::MenuManager::OpenPanel(*panel);
  Value("wait 0.3");
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(content->LocalScale.x, 1.0f);
}

// A button that closes its own panel, tapped again while the panel pops out, does nothing more.
TEST_F(Panels, ASecondTapDuringThePopOutDoesNotRepeatTheAction) {
  using namespace game::widgets;
  engine::SceneObject& canvas = *host->Engine().Scenes().FindPath("Canvas");
  engine::SceneObject& testPanel = Child(canvas, "TestPanel");
  Stretch(testPanel);
  Fill(testPanel, Dim);
  engine::SceneObject& testContent = Child(testPanel, "Content");
  Centered(testContent, {300.0f, 300.0f});
  engine::SceneObject& ok = Child(testContent, "OkButton");
  Centered(ok, {200.0f, 80.0f});
  int actions = 0;
  CaptionButton(ok, Green, "OK", 30.0f, 20.0f)
      .onClick
      .Subscribe([&] {
        ++actions;
        MenuManager::HidePanel(testPanel);
      })
      .Release();
  MenuManager::OpenPanel(testPanel);
  Value("wait 0.2");

  Value("tap Canvas/TestPanel/Content/OkButton");
  Value("frames 2");
  const auto second = Run("tap Canvas/TestPanel/Content/OkButton");
  EXPECT_FALSE(second.value("ok", true)) << second.dump();
  EXPECT_EQ(actions, 1);
  Value("wait 0.2");
  EXPECT_FALSE(testPanel.ActiveSelf());

  // Opened again, it takes presses again.
  MenuManager::OpenPanel(testPanel);
  Value("wait 0.2");
  Value("tap Canvas/TestPanel/Content/OkButton");
  EXPECT_EQ(actions, 2);
}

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

TEST_F(Menu, TheVibrationSwitchGoesBetweenExactlyZeroAndOne) {
  struct Case {
    float stored;
    float shownBefore;
    float after;
    bool hapticsAfter;
  } cases[] = {{1.0f, 1.0f, 0.0f, false}, {0.0f, 0.0f, 1.0f, true}, {0.5f, 0.5f, 1.0f, true}};
  for (const auto& c : cases) {
    Value("set Vibration_Settings float " + std::to_string(c.stored));
    Value("tap Canvas/SettingsButton");
    Value("wait 0.2");
    EXPECT_FLOAT_EQ(Manager().HapticSlider->Value(), c.shownBefore) << c.stored;
    EXPECT_EQ(host->Engine().Haptics().IsEnabled(), c.stored == 1.0f) << "0.5 counts as off";
    const size_t medium = host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::MediumImpact);
    Value("tap Canvas/SettingsPanel/Content/HapticSlider");
    EXPECT_EQ(Value("get Vibration_Settings float"), c.after) << c.stored;
    EXPECT_FLOAT_EQ(Manager().HapticSlider->Value(), c.after);
    EXPECT_EQ(host->Engine().Haptics().IsEnabled(), c.hapticsAfter);
    EXPECT_EQ(host->Engine().Haptics().Recording()->PlayedCount(engine::HapticPreset::MediumImpact),
              medium + (c.after == 1.0f ? 1 : 0))
        << "switching on is greeted";
    Value("tap Canvas/SettingsPanel/Content/CloseButton");
    Value("wait 0.2");
  }
}

TEST_F(Menu, TheSoundAndMusicSwitchesToggleTheirVolumes) {
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/SoundSlider");
  Value("tap Canvas/SettingsPanel/Content/MusicSlider");
  EXPECT_EQ(Value("get SoundVolume float"), 0.0);
  EXPECT_EQ(Value("get MusicVolume float"), 0.0);
  EXPECT_FLOAT_EQ(Manager().SoundSlider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(Manager().MusicSlider->Value(), 0.0f);
  Value("tap Canvas/SettingsPanel/Content/MusicSlider");
  EXPECT_EQ(Value("get MusicVolume float"), 1.0);
  EXPECT_FLOAT_EQ(Manager().MusicSlider->Value(), 1.0f);
}

TEST_F(Menu, RenamingNeedsSomeTextAndWritesEveryFarmNameSign) {
  // A second sign, as a farm's own would be.
  auto* gm = game::EX_GameManager::Instance(Services());
  engine::SceneObject& canvas = *host->Engine().Scenes().FindPath("Canvas");
  auto& extra = game::widgets::Label(game::widgets::Child(canvas, "SecondSign"), "Farm", 20.0f);
  gm->FarmNameTexts.push_back(engine::RefOf(&extra));

  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/RenameButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), true);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false) << "the settings close behind it";
  EXPECT_EQ(Manager().RenameInputField->Placeholder, MenuManager::RenamePlaceholder);
  EXPECT_EQ(Value("text Canvas/RenamePanel/Content/RenameInputField"), "");
  EXPECT_EQ(Value("interactable Canvas/RenamePanel/Content/RenameBtn"), false);

  Value("tap Canvas/RenamePanel/Content/RenameInputField");
  Value("type \"Sunny Acres\"");
  Value("frames 1");
  EXPECT_EQ(Value("interactable Canvas/RenamePanel/Content/RenameBtn"), true);
  Value("tap Canvas/RenamePanel/Content/RenameBtn");
  EXPECT_EQ(Value("get FarmName text"), "Sunny Acres");
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Sunny Acres");
  EXPECT_EQ(extra.text, "Sunny Acres");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), false);

  // Named: the field opens on the name, with no placeholder.
  Manager().ShowRenamePanel();
  EXPECT_EQ(Manager().RenameInputField->GetText(), "Sunny Acres");
  EXPECT_EQ(Manager().RenameInputField->Placeholder, "");
  EXPECT_TRUE(Manager().RenameBtn->Interactable);
  Manager().RenameInputField->SetText("");
  EXPECT_FALSE(Manager().RenameBtn->Interactable);
}

TEST_F(Menu, InAFieldTheSettingsOfferLeaveInPlaceOfRename) {
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/RenameButton"), true);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/LeaveButton"), false);
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("wait 0.2");

  game::EX_GameManager::Instance(Services())->isInBase = false;
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/RenameButton"), false);
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/LeaveButton"), true);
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
