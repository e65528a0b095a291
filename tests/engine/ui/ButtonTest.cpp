// A press clicks when the finger goes down and comes up on the same button.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PointerPhase;
using glm::vec2;

// Gives each test two buttons of 100 by 100 pixels on one canvas, with a gap of 100 between them,
// and a click counter for each.
class ButtonTest : public testing_support::UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([](engine::Scene&) {});
    canvas = &MakeCanvas(Active());
    a = &Panel(*canvas, "A", 0, 0, 100, 100).Object().AddComponent<engine::Button>();
    b = &Panel(*canvas, "B", 200, 0, 100, 100).Object().AddComponent<engine::Button>();
    // The handlers write to this fixture's counters, so the subscriptions are kept as members
    // beside them.
    tokens.push_back(a->onClick.Subscribe([this] { ++clicksA; }));
    tokens.push_back(b->onClick.Subscribe([this] { ++clicksB; }));
  }
  engine::SceneObject* canvas = nullptr;
  engine::Button* a = nullptr;
  engine::Button* b = nullptr;
  int clicksA = 0;
  int clicksB = 0;
  std::vector<engine::Subscription> tokens;
};

constexpr vec2 OnA{50, 50};
constexpr vec2 OnB{250, 50};
constexpr vec2 OnNothing{400, 400};

TEST_F(ButtonTest, ClicksNeedTheDownAndTheUpOnTheSameButton) {
  struct Sample {
    PointerPhase phase;
    vec2 at;
  };
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    bool oneFrame; // all samples before a single frame
    int clicksA, clicksB;
  };
  // Only the down and the up decide a click; where the finger goes in between does not matter
  // here. The one-frame cases show that queued samples are handled one by one, since keeping just
  // the latest state would lose a tap.
  const Case cases[] = {
      {"down and up on A", {{PointerPhase::Down, OnA}, {PointerPhase::Up, OnA}}, false, 1, 0},
      {"down on A, up on B", {{PointerPhase::Down, OnA}, {PointerPhase::Up, OnB}}, false, 0, 0},
      {"down on nothing, up on A", {{PointerPhase::Down, OnNothing}, {PointerPhase::Up, OnA}}, false, 0, 0},
      {"off A and back before the up",
       {{PointerPhase::Down, OnA}, {PointerPhase::Move, OnNothing}, {PointerPhase::Move, OnA}, {PointerPhase::Up, OnA}},
       false,
       1,
       0},
      {"a tap quicker than a frame", {{PointerPhase::Down, OnB}, {PointerPhase::Up, OnB}}, true, 0, 1},
      {"two taps in one frame",
       {{PointerPhase::Down, OnA}, {PointerPhase::Up, OnA}, {PointerPhase::Down, OnA}, {PointerPhase::Up, OnA}},
       true,
       2,
       0},
  };
  for (const Case& c : cases) {
    // The cases share the same buttons, so the counters start afresh. Each case ends with an up,
    // which leaves no press for the next.
    clicksA = clicksB = 0;
    for (const Sample& s : c.samples) {
      In().QueuePointer(s.phase, s.at.x, s.at.y);
      if (!c.oneFrame) Frames(1);
    }
    // Delivers the samples of a one-frame case; the others have been handled already.
    Frames(1);
    EXPECT_EQ(clicksA, c.clicksA) << c.name;
    EXPECT_EQ(clicksB, c.clicksB) << c.name;
    EXPECT_FALSE(a->IsPressed()) << c.name;
  }
}

TEST_F(ButtonTest, PressedWhileTheFingerIsDown) {
  Down(OnA);
  EXPECT_TRUE(a->IsPressed());
  Move(OnB);
  EXPECT_TRUE(a->IsPressed()) << "the press stays with the button it began on";
  EXPECT_FALSE(b->IsPressed());
  Up(OnB);
  EXPECT_FALSE(a->IsPressed());
}

TEST_F(ButtonTest, ANonInteractableButtonTakesThePressButNeverClicks) {
  // A button behind A would otherwise get the press.
  auto& under = MakeCanvas(Active(), "Under", -1);
  // Covers the point under test on a canvas ordered below, so a press that A let through would be
  // counted here.
  auto& behind = Panel(under, "Behind", 0, 0, 540, 960).Object().AddComponent<engine::Button>();
  int behindClicks = 0;
  auto token = behind.onClick.Subscribe([&] { ++behindClicks; });
  a->Interactable = false;
  Tap(OnA);
  EXPECT_EQ(clicksA, 0);
  EXPECT_FALSE(a->IsInteractable());
  // The button's own flag is on again, so the group alone has to stop the second tap.
  a->Interactable = true;
  a->Object().AddComponent<engine::CanvasGroup>().Interactable = false;
  Tap(OnA);
  EXPECT_EQ(clicksA, 0) << "a locked group makes its buttons non-interactable";
  EXPECT_EQ(behindClicks, 0);
}

TEST_F(ButtonTest, ALabelOnTheButtonPressesIt) {
  auto& label = Box(a->Object(), "Label", 10, 10, 80, 30).Object().AddComponent<engine::Text>();
  label.text = "GO";
  // Inside the label, which spans 10 to 90 across and 10 to 40 down. The label has no button of
  // its own, so the click has to reach A.
  Tap({50, 25});
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, DraggingAScrollViewFromAButtonDoesNotClick) {
  auto& view = Panel(*canvas, "View", 0, 300, 540, 300);
  auto& scroll = view.Object().AddComponent<engine::ScrollRect>();
  // 900 pixels of content in a view of 300 leave 600 to scroll, so the drag below does not run
  // into an end.
  auto& content = Box(view.Object(), "Content", 0, 0, 540, 900);
  scroll.Content = engine::RefOf(&content);
  scroll.Horizontal = false;
  auto& row = Panel(content.Object(), "Row", 0, 0, 540, 100).Object().AddComponent<engine::Button>();
  int rowClicks = 0;
  auto token = row.onClick.Subscribe([&] { ++rowClicks; });

  // A plain tap first, to show that the row can be clicked inside a scroll view at all.
  Tap({270, 350});
  EXPECT_EQ(rowClicks, 1);

  Down({270, 350});
  Move({270, 345}); // within the drag threshold: still a press
  EXPECT_TRUE(row.IsPressed());
  // Past the threshold the scroll view takes over. The content moves by the whole way from the
  // down point, 350 - 250 = 100, including the 5 pixels that did not yet count as a drag.
  Move({270, 250});
  EXPECT_FALSE(row.IsPressed()) << "the drag took the press over";
  Up({270, 250});
  EXPECT_EQ(rowClicks, 1);
  EXPECT_NEAR(content.AnchoredPosition.Get().y, 100.0f, 1e-3f) << "the content followed the finger up by 100 pixels";
}

// The look of the drawn face and caption of A, as the renderer would get them.
struct Drawn {
  engine::UiDrawCommand face;
  engine::UiDrawCommand caption;
};

TEST_F(ButtonTest, APressedButtonShrinksAndDarkensWhileHeldAndEasesBackOnRelease) {
  a->Object().GetComponent<engine::Image>()->color = {0.4f, 0.8f, 0.2f, 1.0f};
  auto& label = Box(a->Object(), "Label", 0, 0, 100, 100).Object().AddComponent<engine::Text>();
  label.text = "GO";
  label.FontSize = 20.0f;
  std::vector<engine::UiDrawCommand> commands;
  auto drawn = [&] {
    Ui().CollectDrawCommands(commands);
    // EXPECT is used because ASSERT returns without a value and cannot stand in a lambda that
    // returns one. With too few commands, at() throws instead of reading past the end.
    EXPECT_EQ(commands.size(), 3u) << "A, its caption, B";
    return Drawn{commands.at(0), commands.at(1)};
  };
  const Drawn rest = drawn();
  ASSERT_EQ(rest.face.Max, glm::vec2(100.0f));

  Down(OnA);
  Frames(10); // well past the ease
  const Drawn held = drawn();
  // 95 % of 100 pixels about the centre at 50 runs from 2.5 to 97.5.
  EXPECT_NEAR(held.face.Min.x, 2.5f, 1e-3f) << "95 % about the centre";
  EXPECT_NEAR(held.face.Max.y, 97.5f, 1e-3f);
  // The shade multiplies the colour but leaves alpha at 1, so a held button does not turn
  // see-through.
  EXPECT_NEAR(held.face.Color.g, 0.8f * engine::Button::PressedShade, 1e-4f);
  EXPECT_EQ(held.face.Color.a, 1.0f);
  EXPECT_NEAR(held.caption.FontSize, 20.0f * engine::Button::PressedScale, 1e-4f) << "the caption goes with it";
  EXPECT_NEAR(held.caption.Color.r, engine::Button::PressedShade, 1e-4f);
  // The point (1, 1) lies outside the shrunken face but inside the button's own rectangle.
  EXPECT_NE(Ui().Raycast({1, 1}), nullptr) << "the look is drawn only: the corner still takes the finger";

  Up(OnA);
  // Taken right after the release, while the face is still on its way back to full size.
  const Drawn easing = drawn();
  EXPECT_GT(easing.face.Min.x, 0.0f) << "eases back, not at once";
  Frames(10);
  const Drawn back = drawn();
  // Once the ease is over the look must equal the resting one exactly, with no trace of scale or
  // shade.
  EXPECT_EQ(back.face.Min, rest.face.Min);
  EXPECT_EQ(back.face.Max, rest.face.Max);
  EXPECT_EQ(back.face.Color, rest.face.Color);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, AButtonSwitchedOffDrawsGreyedAndItsNeighbourDoesNot) {
  a->Object().GetComponent<engine::Image>()->color = {0.2f, 0.8f, 0.2f, 1.0f};
  b->Object().GetComponent<engine::Image>()->color = {0.2f, 0.8f, 0.2f, 1.0f};
  a->Interactable = false;
  std::vector<engine::UiDrawCommand> commands;
  Ui().CollectDrawCommands(commands);
  ASSERT_EQ(commands.size(), 2u);
  const glm::vec4 off = commands[0].Color, on = commands[1].Color;
  EXPECT_EQ(on, glm::vec4(0.2f, 0.8f, 0.2f, 1.0f));
  // Green less red measures how much colour is left. It is 0.8 - 0.2 = 0.6 for B, so A must show
  // less than 0.3.
  EXPECT_LT(off.g - off.r, 0.5f * (on.g - on.r)) << "most of its colour gone";
  EXPECT_EQ(off.a, 1.0f);
  // The greyed button is also held and released, to show that it still does not click.
  Down(OnA);
  Frames(10);
  Up(OnA);
  EXPECT_EQ(clicksA, 0);
}

} // namespace
