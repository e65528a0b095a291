// The tutorial's chain in the game scene on the small content (its tutorial.json is the shipped
// chain): which step runs and which pointers show as steps start, finish and hand over, the wheat
// pile topped up for a new player, the display ended from the quest side, the guide line, and the
// gameplay that reports each step where the player does it.
#include "game/progression/TutorialManager.h"

#include "engine/files/FileWriter.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/ResourceObjectHolder.h"
#include "game/economy/SellElement.h"
#include "game/economy/SellPanel.h"
#include "game/presentation/MenuManager.h"
#include "game/progression/TutorialPointer.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using game::TutorialStepEnum;
using Step = game::TutorialStepEnum;

class Tutorial : public testing_support::GameFixture {
protected:
  void SetUp() override { Start(testing_support::SmallContent()); }
  void Start(const testing_support::SmallContent& content) {
    UseContent(content);
    Launch();
    Value("frames 3");
  }
  game::TutorialManager& T() { return *game::TutorialManager::Instance(Services()); }
  game::ResourceManager& W() { return *game::ResourceManager::Instance(Services()); }
  game::SellPanel& Sell() { return *game::SellPanel::Instance(Services()); }
  game::ResourceObjectHolder& Pile(const char* id) {
    return *host->Engine().Scenes().FindPath(std::string("BaseArea/") + id)->GetComponent<game::ResourceObjectHolder>();
  }
  // The step that runs, by name; "" for none.
  std::string Running() {
    const auto* step = T().CurrentStep();
    return step ? std::string(game::Name(step->StepEnum)) : std::string();
  }
  // Whether a step's pointers are shown by their step (their objects active), in content order.
  std::vector<bool> PointersOf(Step step) {
    std::vector<bool> active;
    for (const auto& s : T().TutorialSteps)
      if (s.StepEnum == step)
        for (const auto& pointer : s.TutorialObjects) active.push_back(pointer->Object().ActiveSelf());
    return active;
  }
  nlohmann::json Report() { return Run("state")["state"]["tutorial"]; }
  // A still body tagged "Player" standing at the object, so no walk decides the timing.
  void StandOn(const std::string& path) {
    engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
    body.Tag = "Player";
    body.LocalPosition = host->Engine().Scenes().FindPath(path)->Position();
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  }
  // Written by hand; the running game's own writes of the file land first, so the quit that
  // follows settles them and the next start reads this.
  void WritePileFile(const std::string& id, int amount) {
    Services().Files().Wait();
    const std::filesystem::path folder = DataFolder() / "Resource";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (id + ".json"), std::ios::binary) << "{\n    \"amount\": " << amount << "\n}";
  }
};

TEST_F(Tutorial, AReportOfAnotherStepChangesNothing) {
  T().StartStep(Step::BuyHarvester1);
  Value("frames 2");
  const nlohmann::json before = Report();
  T().CompleteStep(Step::GoToSell);
  T().CompleteStep(Step::None);
  EXPECT_EQ(Running(), "BuyHarvester1");
  EXPECT_FALSE(T().IsCurrentStepFinished());
  EXPECT_EQ(PointersOf(Step::BuyHarvester1), (std::vector<bool>{true, true}));
  Value("frames 2");
  EXPECT_EQ(Report(), before);
}

TEST_F(Tutorial, CompletingAStepSwapsItsPointersForItsNextStepsAtOnce) {
  T().StartStep(Step::GoToMechanic);
  EXPECT_EQ(PointersOf(Step::GoToMechanic), std::vector<bool>{true});
  T().CompleteStep(Step::GoToMechanic);
  // No frame between: the first step's pointer goes as the second's come.
  EXPECT_EQ(Running(), "BuyHarvester1");
  EXPECT_EQ(PointersOf(Step::GoToMechanic), std::vector<bool>{false});
  EXPECT_EQ(PointersOf(Step::BuyHarvester1), (std::vector<bool>{true, true}));
  Value("frames 1");
  // The garage's buy button is not on the screen: the way to the garage shows instead.
  EXPECT_EQ(Report()["pointers"], nlohmann::json::array({"Canvas/Footer/Page3Button"}));
}

// A step started while another runs takes its place at once, pointers and line included.
TEST_F(Tutorial, AStepStartedOverAnotherHidesThatOnesPointersAndLine) {
  T().StartStep(Step::CollectWheat);
  Value("frames 2");
  ASSERT_TRUE(T().IsLineShown());
  T().StartStep(Step::GoToMechanic);
  EXPECT_EQ(PointersOf(Step::CollectWheat), (std::vector<bool>{false, false}));
  EXPECT_FALSE(T().IsLineShown());
  Value("frames 2");
  EXPECT_FALSE(T().IsLineShown()) << "the new step has no target";
  EXPECT_EQ(Report()["pointers"], nlohmann::json::array({"Canvas/Footer/Page3Button"}));
}

TEST_F(Tutorial, CollectWheatTopsTheWheatPileUpToTwelveOneUnitAtATime) {
  const struct { int held, after; } cases[] = {{0, 12}, {5, 12}, {11, 12}, {12, 12}, {30, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    WritePileFile("WheatPile", c.held);
    ASSERT_TRUE(Run("restart").value("ok", false));
    Value("frames 3");
    game::ResourceObjectHolder& pile = Pile("WheatPile");
    ASSERT_TRUE(pile.UnitsBuilt());
    engine::LogCapture log;
    T().StartStep(Step::CollectWheat); // its start tops the pile up
    EXPECT_TRUE(log.Contains("COUNTTTT : " + std::to_string(c.held)));
    EXPECT_EQ(pile.resourceData.amount, c.after);
    EXPECT_EQ(pile.SpawnedResources.size(), static_cast<size_t>(c.after)) << "the new units lie there at once";
    Value("frames 1"); // a crash loses the frame under way, no more
    ASSERT_TRUE(Run("crash").value("ok", false));
    Value("frames 3");
    EXPECT_EQ(Pile("WheatPile").resourceData.amount, c.after) << "kept through a crash";
  }
  // Started as the pile wakes, before it lays its units out: they come with the rest, once each.
  WritePileFile("WheatPile", 5);
  ASSERT_TRUE(Run("restart").value("ok", false));
  host->Engine().Scenes().LoadScene(1);
  Value("frames 1");
  ASSERT_FALSE(Pile("WheatPile").UnitsBuilt());
  T().StartStep(Step::CollectWheat);
  EXPECT_EQ(Pile("WheatPile").SpawnedResources.size(), 0u);
  Value("frames 2");
  EXPECT_EQ(Pile("WheatPile").resourceData.amount, 12);
  EXPECT_EQ(Pile("WheatPile").SpawnedResources.size(), 12u);
}

TEST_F(Tutorial, TheQuestEndingTheDisplayLeavesNoStepPointerOrLine) {
  T().StartStep(Step::CollectWheat);
  Value("frames 2");
  ASSERT_TRUE(T().IsLineShown());
  ASSERT_EQ(Report()["pointers"], nlohmann::json::array({"WheatPile"}));
  T().EndTutorialDisplay(); // the quest that started it completed, its chain unfinished
  EXPECT_EQ(Running(), "");
  EXPECT_EQ(PointersOf(Step::CollectWheat), (std::vector<bool>{false, false}));
  EXPECT_FALSE(T().IsLineShown());
  T().CompleteStep(Step::CollectWheat);
  Value("frames 5");
  EXPECT_EQ(
      Report(),
      (nlohmann::json{{"step", nullptr}, {"finished", false}, {"pointers", nlohmann::json::array()}, {"line", false}}));
  T().StartStep(Step::GoToSell); // the next quest's step
  Value("frames 1");
  EXPECT_EQ(Running(), "GoToSell");
  EXPECT_TRUE(T().IsLineShown());
}

// The last step of a chain stays current when done: its pointers hidden, its line back on the
// next frame if it has a target, until the quest ends the display. A second report of it changes
// nothing (an empty pile reports every tick).
TEST_F(Tutorial, AfterTheLastStepOfAChainTheLineComesBackIfThatStepHasATarget) {
  testing_support::SmallContent content;
  content.File("tutorial.json")["steps"][4]["next"] = "None"; // GoToSell, which leads to the sell spot
  Start(content);
  const struct {
    Step step;
    bool lineAfter;
  } cases[] = {{Step::GoToSell, true}, {Step::SellBtn1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(game::Name(c.step));
    T().StartStep(c.step);
    Value("frames 1");
    T().CompleteStep(c.step);
    EXPECT_TRUE(T().IsCurrentStepFinished());
    EXPECT_FALSE(T().IsLineShown()) << "hidden as the step finishes";
    EXPECT_EQ(Report()["pointers"], nlohmann::json::array());
    Value("frames 1");
    EXPECT_EQ(T().IsLineShown(), c.lineAfter);
    Value("frames 30");
    T().CompleteStep(c.step);
    EXPECT_EQ(T().IsLineShown(), c.lineAfter);
    EXPECT_EQ(Running(), game::Name(c.step));
  }
  T().StartStep(Step::GoToSell);
  T().CompleteStep(Step::GoToSell);
  Value("frames 1");
  const engine::LineRenderer& line = *T().TutorialLine;
  const glm::vec3 spot = host->Engine().Scenes().FindPath("BaseArea/SellSpot")->Position();
  const glm::vec3 farmer = host->Engine().Scenes().FindPath("BaseArea/Player")->Position();
  EXPECT_EQ(line.GetPosition(0), spot + glm::vec3(0.0f, 0.1f, 0.0f)) << "point 0 at the target";
  EXPECT_EQ(line.GetPosition(1), farmer + glm::vec3(0.0f, 0.1f, 0.0f)) << "point 1 at the farmer";
  T().EndTutorialDisplay();
  Value("frames 1");
  EXPECT_FALSE(T().IsLineShown());
}

// A new player's first minutes, the steps in the order they run. The quest tracker and the garage
// are not part of this test: their reports (the first quest's step, the harvester shop opening, the
// buy, the second quest's step 0.9 s after the first quest) are made where they would come.
TEST_F(Tutorial, TheFirstMinutesRunThroughTheStepsInOrder) {
  std::vector<std::string> seen;
  const auto note = [&] {
    const nlohmann::json report = Report();
    std::string entry = report["step"].is_null() ? "-" : report["step"].get<std::string>();
    if (report["finished"].get<bool>()) entry += " done";
    for (const auto& pointer : report["pointers"]) entry += " > " + pointer.get<std::string>();
    if (seen.empty() || seen.back() != entry) seen.push_back(entry);
  };
  T().StartStep(Step::GoToMechanic);
  Value("frames 1");
  note();
  Value("tap Canvas/Footer/Page3Button");
  T().CompleteStep(Step::GoToMechanic); // the harvester shop opened
  Value("frames 1");
  note();
  T().CompleteStep(Step::BuyHarvester1); // a harvester bought, the first quest done
  Value("frames 1");
  note();
  Value("wait 0.9");
  T().StartStep(Step::CollectWheat); // the second quest, while the player is still in the garage
  Value("frames 1");
  note();
  Value("tap Canvas/Footer/Page2Button");
  Value("frames 1");
  note();
  Value("walkto BaseArea/WheatPile");
  for (int i = 0; i < 40 && Running() == "CollectWheat"; ++i) Value("wait 0.1");
  note();
  Value("walkto BaseArea/SellSpot");
  Value("wait 0.3");
  note();
  Sell().SpawnedElements.front()->SetSelected(Sell().SpawnedElements.front()->Maximum());
  Value("frames 1");
  note();
  Value("tap Canvas/SellPanel/Content/SellButton");
  Value("frames 1");
  note();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "GoToMechanic > Canvas/Footer/Page3Button",
                      "BuyHarvester1", // the garage of this tree has no buy button to point at
                      "ReturnFarm > Canvas/Footer/Page2Button",
                      "CollectWheat > Canvas/Footer/Page2Button", // the way back to the wheat
                      "CollectWheat > WheatPile",
                      "GoToSell > SellSpot",
                      "SellSlider1 > Canvas/SellPanel/Content/Rows/Wheat/Slider",
                      "SellBtn1 > Canvas/SellPanel/Content/SellButton",
                      "SellBtn1 done",
                  }));
  EXPECT_EQ(W().GetResource("Wheat")->Count, 0.0f) << "the twelve topped up were carried off and sold";
}

// Each step is done where the player does what it asks, and only then.
TEST_F(Tutorial, EachStepIsDoneByWhatItAsksAndNothingLess) {
  const auto openSellPanel = [this] {
    W().AddResource("Wheat", 10, false);
    Sell().ShowSellPanel();
  };
  const auto slide = [this, openSellPanel](float share) {
    return [this, openSellPanel, share] {
      openSellPanel();
      game::SellElement& row = *Sell().SpawnedElements.front();
      row.SetSelected(row.Maximum() * share);
    };
  };
  const struct {
    const char* what;
    Step step;
    std::function<void()> act;
    const char* after; // the step that runs afterwards
  } cases[] = {
      {"an empty pile stood on, any pile", Step::CollectWheat,
       [this] {
         StandOn("BaseArea/FlourPile");
         Value("wait 0.3");
       },
       "GoToSell"},
      {"the sell panel opened", Step::GoToSell, openSellPanel, "SellSlider1"},
      {"a slider moved to its end", Step::SellSlider1, slide(1.0f), "SellBtn1"},
      {"a slider moved short of its end", Step::SellSlider1, slide(0.5f), "SellSlider1"},
      {"sold with the sell button", Step::SellBtn1,
       [this, slide] {
         slide(0.5f)();
         Sell().SellResources();
       },
       "SellBtn1 (finished)"},
      {"all sold with the sell-all button", Step::SellBtn1,
       [this, openSellPanel] {
         openSellPanel();
         Sell().SellAllResources();
       },
       "SellBtn1"},
      {"the play page opened from another", Step::ReturnFarm,
       [this] {
         Value("tap Canvas/Footer/Page3Button");
         Value("tap Canvas/Footer/Page2Button");
       },
       "ReturnFarm (finished)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    T().StartStep(c.step);
    c.act();
    EXPECT_EQ(Running() + (T().IsCurrentStepFinished() ? " (finished)" : ""), c.after);
    Sell().HideSellPanel();
    W().SpendResource("Wheat", W().GetResource("Wheat")->Count);
    Value("wait 0.5");
  }
}

} // namespace
