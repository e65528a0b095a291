// The in-world tap relay with a real finger: the farm panel's PLAY button stands in the 3D base,
// off the input dispatcher's layers, and is clicked only through the in-world tap relay.
#include "game/presentation/InWorldTapRelay.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/presentation/EX_UIManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class TapRelayTest : public testing_support::GameFixture {
protected:
  static constexpr const char* Play = "Farms/Wheat/FarmUI/PlayButton";

  // The order matters: the farmer needs a harvester and has to stand at the farm before the panel
  // and its button can be seen, and the button's place on the screen is read last, when it no
  // longer moves.
  void SetUp() override {
    Launch();
    HaveAHarvester();
    Value("walkto Farms/Wheat");
    Value("frames 2"); // the panel pops up as the farmer stands in its volume
    ASSERT_EQ(Value(std::string("visible ") + Play), true);
    auto* play = Ui().FindWidget(Play);
    ASSERT_NE(play, nullptr);
    button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // The panel may still be popping in; the spot is read once it stands.
    Value("wait 0.5");
    auto centre = Ui().ScreenCenter(*play->GetComponent<engine::RectTransform>());
    ASSERT_TRUE(centre.has_value());
    onPlay = *centre;
    clicks = button->onClick.Subscribe([this] { ++clicked; });
  }
  engine::UiSystem& Ui() { return host->Engine().Ui(); }
  game::InWorldTapRelay& Relay() { return *game::EX_UIManager::Instance(Services())->TapRelay; }
  game::EX_GameManager& Gm() { return *game::EX_GameManager::Instance(Services()); }
  // A frame is run after every phase, so that a press, a move and a release are handled one at a
  // time.
  void Pointer(const char* phase, glm::vec2 at) {
    Value(std::string("pointer ") + phase + " " + std::to_string(at.x) + " " + std::to_string(at.y));
    Value("frames 1");
  }
  bool JoystickShown() { return Value("visible Canvas/Joystick").get<bool>(); }

  engine::Button* button = nullptr;
  glm::vec2 onPlay{0.0f};
  int clicked = 0;
  // Declared after the counter, so it is destroyed before the counter that its callback writes to.
  engine::Subscription clicks;
};

TEST_F(TapRelayTest, TheInWorldLayerIsOffTheDispatchersLayers) {
  // A layer is a number and a mask has one bit for each layer, so the layer is shifted into a bit
  // before the two are compared.
  const uint32_t bit = 1u << game::InWorldTapRelay::InGameUiLayer;
  EXPECT_EQ(button->Object().Layer, game::InWorldTapRelay::InGameUiLayer);
  EXPECT_EQ(Ui().EventMask() & bit, 0u);
  EXPECT_EQ(Relay()._inGameInteractablesUiLayer, bit);
  EXPECT_EQ(Ui().Raycast(onPlay, Ui().EventMask()), nullptr) << "no widget of the screen lies over the button";
}

TEST_F(TapRelayTest, PressAndReleaseOnTheButtonClicksItOnceAndHidesTheJoystickMeanwhile) {
  Pointer("down", onPlay);
  EXPECT_FALSE(JoystickShown()) << "the press would have been the joystick's";
  EXPECT_EQ(clicked, 0) << "a click waits for the release";
  // The pressed object is remembered until the release, which is how the relay can tell a click
  // from a press that ended elsewhere.
  EXPECT_EQ(Relay().lastUIElement.Get(), &button->Object());
  Pointer("up", onPlay);
  EXPECT_TRUE(JoystickShown());
  EXPECT_EQ(clicked, 1);
  // The move to the field takes a moment, so the base flag is read after a wait.
  Value("wait 1.2");
  EXPECT_FALSE(Gm().isInBase) << "PLAY took the farmer to the field";
}

TEST_F(TapRelayTest, ReleasingElsewhereClicksNothing) {
  Pointer("down", onPlay);
  Pointer("move", {20.0f, 900.0f});
  Pointer("up", {20.0f, 900.0f});
  EXPECT_EQ(clicked, 0);
  EXPECT_TRUE(JoystickShown());
  EXPECT_EQ(Relay().lastUIElement.Get(), nullptr);
  EXPECT_TRUE(Gm().isInBase);
}

TEST_F(TapRelayTest, AButtonUnderAMainCanvasIsNeverClickedByTheRelay) {
  // The tag goes on an ancestor of the button, not on the button itself, so this also shows that
  // the relay looks up the tree.
  Ui().FindWidget("Farms")->Tag = game::InWorldTapRelay::MainCanvasTag;
  Pointer("down", onPlay);
  Pointer("up", onPlay);
  EXPECT_EQ(clicked, 0);
}

TEST_F(TapRelayTest, TheRelayIsOffOutsideTheBaseAndWhileInputIsOff) {
  Gm().isInBase = false;
  Pointer("down", onPlay);
  EXPECT_TRUE(JoystickShown());
  Pointer("up", onPlay);
  EXPECT_EQ(clicked, 0) << "nothing else reaches the button either";
  // Back in the base, so that the second half tests the disabled input alone.
  Gm().isInBase = true;

  Ui().SetEnabled(false);
  // With the input off the result is null, not merely a list without hits.
  EXPECT_EQ(Relay().GetEventSystemRaycastResults(), nullptr);
  Pointer("down", onPlay);
  Pointer("up", onPlay);
  EXPECT_EQ(clicked, 0);
}

TEST_F(TapRelayTest, AJoystickHiddenByAPressComesBackEvenWhenTheInputWentOffBeforeTheRelease) {
  Pointer("down", onPlay);
  ASSERT_FALSE(JoystickShown());
  // The input goes off between press and release, so the release cannot take its usual way. The
  // relay must still show the joystick and forget the pressed object, or the farmer could not be
  // steered afterwards.
  Ui().SetEnabled(false);
  Pointer("up", onPlay);
  EXPECT_EQ(clicked, 0);
  Ui().SetEnabled(true);
  EXPECT_TRUE(JoystickShown());
  EXPECT_EQ(Relay().lastUIElement.Get(), nullptr);
}

TEST_F(TapRelayTest, ATapByPathStillReachesTheInWorldButton) {
  Value(std::string("tap ") + Play);
  // Exactly one click: the relay must not add a second one to a tap made by path.
  EXPECT_EQ(clicked, 1);
}

} // namespace
