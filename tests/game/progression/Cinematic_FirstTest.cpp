// The intro on a first start, on the small content's two-second timeline: what it hides while it
// plays, the name panel's rules, the skip, the ending behind the loading screen with the input
// off, and leaving the game at any moment before the end.
#include "game/progression/Cinematic_First.h"

#include "game/presentation/RenamePanel.h"
#include "game/progression/FarmerModel.h"
#include "game/progression/QuestManager.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string Skip = "Canvas/CinematicFirstSkipBtn";
const std::string Field = "Canvas/RenamePanel/Content/RenameInputField";
const std::string Confirm = "Canvas/RenamePanel/Content/RenameBtn";
// What the intro hides while it plays and shows as it ends.
const std::vector<std::string> PlayScreen = {"Canvas/Footer",          "Canvas/PlayerLevelBar", "Canvas/SettingsButton",
                                             "Canvas/ResourcePanel",   "Canvas/Joystick",       "BaseArea/Player",
                                             "CameraParent/BaseCamera"};

// Starts the game with the intro on and reads its progress through the phases playing, naming,
// ending and done. Most steps go through the same text commands a player's taps and typing would,
// so a hidden or disabled button counts as one that can't be used.
class IntroTest : public testing_support::GameFixture {
protected:
  void SetUp() override {
    testing_support::SmallContent content;
    // The intro is switched on in two places, here in the content and below in the launch
    // settings.
    content.File("game.json")["skipCinematic"] = false;
    UseContent(content);
    auto settings = Settings();
    settings.SkipIntro = false;
    Launch(settings);
  }
  std::string Phase() { return Run("state")["state"]["intro"]["phase"]; }
  game::Cinematic_First& Intro() { return *Find<game::Cinematic_First>(); }
  game::FarmerModel& Figure() { return *Intro().Player->GetComponentInChildren<game::FarmerModel>(); }
  game::RenamePanel& Panel() { return *Find<game::RenamePanel>(); }
  bool InputOn() { return Find<game::EventManager>()->IsEventSystemEnabled(); }
  // Counts the events sent so far, so a second skip that reported again would show up as 2.
  int SkipsReported() {
    const auto& sent = game::EventManager::SentEvents(Services());
    return static_cast<int>(std::count(sent.begin(), sent.end(), "cinematic_skip"));
  }
  void ExpectPlayScreen(bool shown) {
    for (const auto& path : PlayScreen) EXPECT_EQ(Value("visible " + path), shown) << path;
  }
  // Skipped to the name panel, with its field focused.
  void SkipToTheName() {
    Value("tap " + Skip);
    Value("frames 1");
  }
  // Needs the name panel open with its field focused, since the typed text goes to the focused
  // field. The field is emptied first because a name kept from an earlier run may already fill it,
  // and the frame after typing comes before the button is tapped.
  void Confirmed(const std::string& name) {
    Panel().RenameInputField->SetText("");
    Value("type \"" + name + "\"");
    Value("frames 1");
    Value("tap " + Confirm);
  }
};

TEST_F(IntroTest, AFirstStartPlaysTheIntroThenAsksForTheNameWithAnEmptyField) {
  EXPECT_EQ(Phase(), "playing");
  EXPECT_EQ(Value("visible " + Skip), true);
  ExpectPlayScreen(false);
  EXPECT_EQ(Value("visible CinematicFirst/Camera"), true);
  EXPECT_FALSE(game::QuestManager::Instance(Services())->QuestPanelObject()->ActiveInHierarchy());
  EXPECT_EQ(Value("get isFirstCinematicCompleted int"), 0);
  EXPECT_FALSE(game::QuestManager::Instance(Services())->IsQuestsStarted());

  // Just past the two-second timeline, so the panel opens by itself and no skip is reported.
  Value("wait 2.1");
  EXPECT_EQ(Phase(), "naming");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), true);
  EXPECT_EQ(Value("visible " + Skip), false);
  EXPECT_EQ(Value("visible Canvas/RenamePanel/Content/CloseButton"), false) << "a first naming cannot be put off";
  EXPECT_EQ(Value("text " + Field), "");
  EXPECT_EQ(Panel().RenameInputField->Placeholder, "Farm Name...");
  EXPECT_EQ(Value("interactable " + Confirm), false);
  EXPECT_TRUE(Panel().RenameInputField->IsFocused()) << "the keyboard is up for the name";
  EXPECT_TRUE(InputOn());
  EXPECT_EQ(SkipsReported(), 0);

  Value("type S");
  Value("frames 1");
  EXPECT_EQ(Value("interactable " + Confirm), true) << "one character is a name";
  Value("frames 30");
  EXPECT_EQ(Phase(), "naming") << "the intro waits for the name";
}

TEST_F(IntroTest, TheSkipGoesStraightToTheNamePanelWithTheFarmerThinking) {
  Value("wait 0.4");
  Value("tap " + Skip);
  EXPECT_EQ(Phase(), "naming");
  EXPECT_EQ(Value("visible Canvas/RenamePanel"), true);
  EXPECT_EQ(Figure().Pose(), game::FarmerPose::Think);
  EXPECT_FLOAT_EQ(Figure().PoseWeight(), 1.0f) << "in its final pose at once";
  EXPECT_FLOAT_EQ(Intro().Timeline->Time(), Intro().Timeline->Length());
  EXPECT_EQ(SkipsReported(), 1);

  // The tap has to fail because the button is hidden. The direct call after it goes round the
  // button and checks that a second skip changes nothing either.
  EXPECT_FALSE(Run("tap " + Skip)["ok"].get<bool>()) << "the button has gone";
  Intro().SkipCinematic();
  // Longer than the whole timeline, so any moment still pending would have posed the farmer by
  // now.
  Value("wait 3");
  EXPECT_EQ(SkipsReported(), 1) << "reported once";
  EXPECT_EQ(Figure().Pose(), game::FarmerPose::Think) << "the moments jumped over pose nothing";
  EXPECT_EQ(Phase(), "naming");
}

TEST_F(IntroTest, InputIsOffFromTheConfirmationUntilTheLoadingScreenHasFaded) {
  SkipToTheName();
  Confirmed("Sunny Acres");
  EXPECT_FALSE(InputOn()) << "off at the confirmation";
  EXPECT_EQ(Phase(), "ending");
  EXPECT_EQ(Value("get FarmName text"), "Sunny Acres");
  EXPECT_EQ(Value("text BaseArea/FarmNameSign/Name"), "Sunny Acres");

  // Frame by frame: the screen comes, goes, and only its wait after it lets the input back.
  int shownAt = -1, goneAt = -1, frame = 0;
  // Ends when the input comes back, or after 180 frames, three seconds, if it never does. The
  // assertion after the loop tells the two apart.
  for (; frame < 180 && !InputOn(); ++frame) {
    EXPECT_TRUE(Value("widgets").empty()) << "nothing takes a press at frame " << frame;
    Value("frames 1");
    const bool loading = Value("visible Canvas/LoadingScreen").get<bool>();
    if (loading && shownAt < 0) shownAt = frame;
    // Counted only once the screen has been seen, since it is also hidden in the frames before it
    // appears.
    if (!loading && shownAt >= 0 && goneAt < 0) goneAt = frame;
  }
  ASSERT_TRUE(InputOn());
  ASSERT_GE(shownAt, 0);
  ASSERT_GT(goneAt, shownAt);
  // The half second is 30 frames, which leaves 14 for the fade in.
  EXPECT_GE(goneAt - shownAt, 44) << "the screen's fade in and the half second behind it";
  // 250 ms are 15 frames at 60 a second, so the bound allows one frame of slack.
  EXPECT_GE(frame - goneAt, 14) << "the input waits for the screen's 250 ms after it goes";

  EXPECT_EQ(Phase(), "done");
  EXPECT_EQ(Value("get isFirstCinematicCompleted int"), 1);
  EXPECT_TRUE(game::QuestManager::Instance(Services())->IsQuestsStarted());
  EXPECT_TRUE(Run("state")["state"].contains("intro"));
  ExpectPlayScreen(true);
  EXPECT_EQ(Value("visible CinematicFirst"), false);
  EXPECT_FALSE(Value("widgets Canvas/Footer").empty());

  // The stored flag must outlast the session: the same launch now goes straight to done.
  Value("restart");
  EXPECT_EQ(Phase(), "done");
  EXPECT_EQ(Value("visible " + Skip), false) << "the intro never plays again";
  ExpectPlayScreen(true);
}

// Leaving the game before the flag is stored plays the intro again; a name confirmed on the way
// stays, and "Farm" counts as no name.
TEST_F(IntroTest, LeavingBeforeTheEndPlaysItAgainWithTheNameKept) {
  // The cases share one data folder and run in order. Those that confirm no name come first,
  // because a stored "Sunny Acres" would otherwise fill their field; the last case overwrites it
  // with "Farm".
  const struct {
    const char* Name;
    const char* Leave;
    const char* Typed; // confirmed before leaving, or null
    const char* FieldAfter;
    const char* PlaceholderAfter;
  } cases[] = {
      {"restart while it plays", "restart", nullptr, "", "Farm Name..."},
      {"crash while it plays", "crash", nullptr, "", "Farm Name..."},
      {"restart while naming", "restart", nullptr, "", "Farm Name..."},
      {"crash while naming", "crash", nullptr, "", "Farm Name..."},
      {"crash while it ends", "crash", "Sunny Acres", "Sunny Acres", ""},
      {"restart while it ends, named Farm", "restart", "Farm", "", "Farm Name..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string name = c.Name;
    // The case's name picks the moment of leaving: with "plays" in it the game is left
    // mid-timeline, otherwise from the name panel or later.
    if (name.find("plays") != std::string::npos)
      Value("wait 0.5");
    else
      SkipToTheName();
    if (c.Typed) {
      Confirmed(c.Typed);
      // Twenty frames into the ending, before the completed flag is stored, so the intro still
      // counts as unfinished.
      Value("frames 20");
      ASSERT_EQ(Phase(), "ending");
    }
    Value(c.Leave);
    EXPECT_EQ(Phase(), "playing");
    EXPECT_EQ(Value("get isFirstCinematicCompleted int"), 0);
    EXPECT_EQ(Value("visible " + Skip), true);
    ExpectPlayScreen(false);

    // Skips again to reach the panel, where the field shows what survived: a real name as text, or
    // nothing but the placeholder.
    SkipToTheName();
    EXPECT_EQ(Value("text " + Field), c.FieldAfter);
    EXPECT_EQ(Panel().RenameInputField->Placeholder, c.PlaceholderAfter);
    // The conversion to std::string makes this compare the text; two char pointers would compare
    // addresses. The button works at once only when a kept name fills the field.
    EXPECT_EQ(Value("interactable " + Confirm), std::string(c.FieldAfter) != "");
    // Nothing was confirmed this time, so the restart brings the intro back to its beginning for
    // the next case.
    Value("restart");
  }
}

} // namespace
