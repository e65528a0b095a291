// The menu as a player meets it, through the automation protocol alone: the footer's pages, the
// settings switches, renaming the farm, what can be pressed, and leaving a field run by the
// settings panel.
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Each test gets a freshly launched game from SetUp, drives it with text commands and reads the
// outcome back. Value yields just a command's result, while Run yields the whole answer, whose
// "ok" field shows when a tap was refused.
class MenuFlow : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  nlohmann::json State() { return Run("state")["state"]; }
  // Gives the paths that can be pressed now and start with the prefix; an empty prefix takes in
  // the whole screen. The tests compare whole vectors, so order counts too: the expected paths
  // stand in alphabetical order.
  std::vector<std::string> Widgets(const std::string& prefix) {
    return Value("widgets " + prefix).get<std::vector<std::string>>();
  }
};

TEST_F(MenuFlow, TheFooterSwitchesPagesAndALockedOneOnlyAlerts) {
  EXPECT_EQ(
      Widgets("Canvas/Footer"),
      (std::vector<std::string>{"Canvas/Footer/Page0Button", "Canvas/Footer/Page1Button", "Canvas/Footer/Page2Button",
                                "Canvas/Footer/Page3Button", "Canvas/Footer/Page4Button"}));

  Value("tap Canvas/Footer/Page3Button");
  EXPECT_EQ(Value("visible Canvas/GaragePage"), true);
  EXPECT_EQ(Value("text Canvas/GaragePage/Header/Title"), "GARAGE");
  EXPECT_EQ(Value("visible Canvas/BasePage"), false);
  EXPECT_EQ(Value("visible Canvas/SettingsButton"), false);
  EXPECT_TRUE(Widgets("Canvas/Joystick").empty()) << "the farmer does not walk behind a page";
  Value("tap Canvas/Footer/Page4Button");
  EXPECT_EQ(Value("visible Canvas/MapPage"), true);
  EXPECT_EQ(Value("visible Canvas/GaragePage"), false);

  // Page 0 is the locked one. The map page opened just before must stay visible behind the alert.
  Value("tap Canvas/Footer/Page0Button");
  EXPECT_EQ(Value("visible Canvas/AlertText"), true);
  EXPECT_EQ(Value("visible Canvas/MapPage"), true) << "a locked page changes nothing";
  EXPECT_TRUE(Widgets("").empty()) << "nothing can be pressed during the alert";
  // Outlasts the alert. While it shows nothing can be pressed, so the next footer tap would find
  // no button.
  Value("wait 1.4");

  Value("tap Canvas/Footer/Page2Button");
  EXPECT_EQ(Value("visible Canvas/BasePage"), true);
  EXPECT_EQ(Value("visible Canvas/MapPage"), false);
  EXPECT_EQ(Widgets("Canvas/Joystick"), std::vector<std::string>{"Canvas/Joystick"});
  EXPECT_EQ(Widgets("Canvas/SettingsButton"), std::vector<std::string>{"Canvas/SettingsButton"});
}

TEST_F(MenuFlow, TheSettingsSwitchesAreStoredAndSurviveARestart) {
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  const auto shown = Widgets("Canvas/SettingsPanel");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Canvas/SettingsPanel/Content/CloseButton", "Canvas/SettingsPanel/Content/HapticSlider",
                       "Canvas/SettingsPanel/Content/MusicSlider", "Canvas/SettingsPanel/Content/RenameButton",
                       "Canvas/SettingsPanel/Content/SoundSlider"}));
  EXPECT_TRUE(Widgets("Canvas/Footer").empty()) << "the panel's backdrop covers the footer";
  // The three switches start on, so one tap each takes them to 0.
  Value("tap Canvas/SettingsPanel/Content/HapticSlider");
  Value("tap Canvas/SettingsPanel/Content/SoundSlider");
  Value("tap Canvas/SettingsPanel/Content/MusicSlider");
  EXPECT_EQ(Value("get Vibration_Settings float"), 0.0);
  EXPECT_EQ(Value("get SoundVolume float"), 0.0);
  EXPECT_EQ(Value("get MusicVolume float"), 0.0);
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("restart");
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  // This tap proves the stored value was loaded: a switch that came back off goes from 0 to 1,
  // whereas one reset to on would now read 0. The haptic switch is left alone and must still read
  // 0.
  Value("tap Canvas/SettingsPanel/Content/SoundSlider");
  EXPECT_EQ(Value("get SoundVolume float"), 1.0);
  EXPECT_EQ(Value("get Vibration_Settings float"), 0.0);
}

TEST_F(MenuFlow, RenamingTheFarmChangesItsSignAndKeepsTheName) {
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Farm");
  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  Value("tap Canvas/SettingsPanel/Content/RenameButton");
  Value("wait 0.2");
  // RenameBtn is absent from this list until the field holds text.
  EXPECT_EQ(Widgets("Canvas/RenamePanel"), (std::vector<std::string>{"Canvas/RenamePanel/Content/CloseButton",
                                                                     "Canvas/RenamePanel/Content/RenameInputField"}))
      << "no rename while the field is empty";
  Value("tap Canvas/RenamePanel/Content/RenameInputField");
  Value("type Meadowbrook");
  // A frame for the typed text to make RenameBtn pressable before it is tapped.
  Value("frames 1");
  Value("tap Canvas/RenamePanel/Content/RenameBtn");
  // Run rather than Value, because this second tap is expected to be refused.
  EXPECT_EQ(Run("tap Canvas/RenamePanel/Content/RenameBtn")["ok"], false) << "one rename a press";
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), false);
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Meadowbrook");
  Value("restart");
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Meadowbrook");
}

TEST_F(MenuFlow, AFieldRunLeftByTheSettingsPanelEndsLeaving) {
  // Without a harvester in use the wheat farm cannot be entered, and the tap on PlayButton below
  // depends on that.
  HaveAHarvester();
  Value("walkto Farms/Wheat");
  Value("frames 2");
  Value("tap Farms/Wheat/FarmUI/PlayButton");
  Value("wait 1.2");
  // An assertion that stops the test, since every later step needs the run to have begun.
  ASSERT_EQ(State()["area"], "field");
  EXPECT_EQ(Value("visible Canvas/Footer"), false) << "no pages in a field";

  Value("tap Canvas/SettingsButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content/RenameButton"), false);
  Value("tap Canvas/SettingsPanel/Content/LeaveButton");
  Value("wait 0.2");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel"), false);
  EXPECT_EQ(Value("text Canvas/LevelEndPanel/Content/LE_Text"), "LEAVING...");
  // A run left from the settings panel is recorded with end 2, matching the LEAVING... text.
  EXPECT_EQ(State()["run"]["end"], 2);
  Value("wait 3");
  Value("tap Canvas/LevelEndPanel/LE_ContinueBtn");
  Value("wait 1");
  EXPECT_EQ(State()["area"], "base");
  EXPECT_EQ(Value("visible Canvas/Footer"), true);
  // The footer comes back with the base page's button, Page2, marked as the current one.
  EXPECT_EQ(Value("visible Canvas/Footer/Page2Button/Highlight"), true);
}

} // namespace
