/*
 * Steps a holdable button and a loading caption through frames, sixty to the second, and checks
 * the clicks, colours and text that result. The button tests share a fixture that builds a scene
 * with an event manager and one button, and a single counter takes repeats and releases alike.
 * They press, run frames and release, with a hook for changing state in mid-hold. The caption test
 * builds its own scene and samples the text.
 */
#include "game/presentation/C_Button.h"
#include "game/presentation/LoadingTextAnim.h"

#include "engine/ui/Image.h"
#include "game/services/EventManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class HoldButton : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& s) {
      s.CreateObject("EventManager").AddComponent<game::EventManager>();
      auto& o = s.CreateObject("Button");
      image = &o.AddComponent<engine::Image>();
      button = &o.AddComponent<game::C_Button>();
      button->CanHold = true;
    });
    token = button->OnClick.Subscribe([this] { ++clicks; });
  }
  // Presses, holds for the given seconds of frames, releases; midway runs 0.45 s into the hold.
  void Hold(double seconds, const std::function<void()>& midway = {}) {
    button->OnPointerDown({});
    // Adding a half rounds to the nearest frame, so 0.35 s gives 21 frames even if the product
    // lands just under 21.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (midway && i == 27) midway();
      Frames(1);
    }
    button->OnPointerUp({});
  }
  engine::Image* image = nullptr;
  game::C_Button* button = nullptr;
  engine::Subscription token;
  int clicks = 0;
};

TEST_F(HoldButton, ClicksOnReleaseAndRepeatsEveryTenthOfASecondAfterFourTenths) {
  // The release accounts for one click and repeats for the rest: 0.65 s passes 0.4, 0.5 and 0.6,
  // so three repeats and the release make four.
  struct Case {
    double held;
    int clicks;
  } cases[] = {{0.35, 1}, {0.45, 2}, {0.65, 4}, {0.05, 1}};
  for (const auto& c : cases) {
    clicks = 0;
    Hold(c.held);
    EXPECT_EQ(clicks, c.clicks) << "held " << c.held << " s";
    EXPECT_EQ(image->color, button->NormalColor);
  }
}

TEST_F(HoldButton, InputSwitchedOffMidHoldStopsTheRepeatsButTheReleaseStillClicks) {
  // The switch comes after 27 frames, past the repeat at 24 and before the one due at 30.
  Hold(1.0, [this] { game::EventManager::Instance(Services())->EnableEventSystem(false); });
  EXPECT_EQ(clicks, 2) << "0.4 s, then the release";
}

TEST_F(HoldButton, MadeNonInteractableMidHoldStopsAndDoesNotClickOnRelease) {
  Hold(1.0, [this] { button->SetInteractable(false); });
  EXPECT_EQ(clicks, 1) << "only the repeat at 0.4 s";
  EXPECT_EQ(image->color, button->DisabledColor);
}

TEST_F(HoldButton, ReleasedWhileNotInteractableEndsTheHold) {
  button->OnPointerDown({});
  // 0.2 s is short of the first repeat at 0.4 s, so no click is counted before the release.
  Frames(12);
  button->SetInteractable(false);
  button->OnPointerUp({});
  EXPECT_FALSE(button->IsHolding());
  button->SetInteractable(true);
  Frames(60);
  EXPECT_EQ(clicks, 0) << "no repeats once the finger is up";
  EXPECT_EQ(image->color, button->NormalColor);
}

TEST_F(HoldButton, WithoutHoldItClicksOncePerRelease) {
  button->CanHold = false;
  Hold(1.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->IsHolding());
}

class LoadingCaption : public testing_support::EngineFixture {};

TEST_F(LoadingCaption, CyclesThroughZeroToThreeStopsEveryInterval) {
  engine::Text* text = nullptr;
  LoadScene([&](engine::Scene& s) {
    auto& o = s.CreateObject("Loading");
    text = &o.AddComponent<engine::Text>();
    o.AddComponent<game::LoadingTextAnim>();
  });
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    // One frame shows the bare word, then 12 frames (0.2 s) pass between readings, and the fifth
    // wraps round.
    Frames(i == 0 ? 1 : 12);
    seen.push_back(text->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING..", "LOADING...", "LOADING"}));
}

} // namespace
