// The tutorial's steps at the sell stand through the automation protocol: the pointers and the line
// lead from the stand to the slider to the sell button, each step handing over where the player
// does what it asks. The quest tracker and the garage that lead a new player here are not part of
// this test: the store is set to what they leave (the first harvester bought, the wheat pile carried
// off), and the step is started as the quest that teaches selling starts it.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/TutorialManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class TutorialEndToEnd : public testing_support::GameFixture {
protected:
  nlohmann::json Tutorial() { return Run("state")["state"]["tutorial"]; }
  float Held(const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& entry : state["wallet"])
      if (entry["id"] == id) return entry["count"].get<float>();
    ADD_FAILURE() << "no " << id << " in the wallet";
    return 0.0f;
  }
  engine::UiRect ScreenRect(const std::string& path) {
    auto* rect = host->Engine().Scenes().FindPath(path)->GetComponent<engine::RectTransform>();
    return Services().Ui().ScreenRectOf(*rect).value_or(engine::UiRect{});
  }
  static std::string Point(glm::vec2 at) { return std::to_string(at.x) + " " + std::to_string(at.y); }
};

TEST_F(TutorialEndToEnd, TheSellStandsStepsLeadFromTheStandToTheSliderToTheSellButton) {
  Launch();
  Value("set Wheat float 12");
  Value("set WheatUnlocked int 1");
  ASSERT_TRUE(Run("restart").value("ok", false));
  game::TutorialManager::Instance(Services())->StartStep(game::TutorialStepEnum::GoToSell);
  Value("frames 1");
  EXPECT_EQ(Tutorial(),
            (nlohmann::json{{"step", "GoToSell"}, {"finished", false}, {"pointers", {"SellSpot"}}, {"line", true}}));

  Value("walkto BaseArea/SellSpot");
  Value("wait 0.3");
  const std::string slider = "Canvas/SellPanel/Content/Rows/Wheat/Slider";
  EXPECT_EQ(Tutorial(),
            (nlohmann::json{{"step", "SellSlider1"}, {"finished", false}, {"pointers", {slider}}, {"line", false}}));

  // Half way along the slider first: the hand stays until the slider reaches its end.
  const engine::UiRect track = ScreenRect(slider);
  Value("pointer down " + Point(track.Center()));
  Value("frames 1");
  EXPECT_EQ(Tutorial()["step"], "SellSlider1");
  Value("pointer move " + Point({track.Max.x + 20.0f, track.Center().y}));
  Value("frames 1");
  Value("pointer up");
  Value("frames 1");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Wheat/Name"), "Wheat (12/12)");
  EXPECT_EQ(Tutorial(), (nlohmann::json{{"step", "SellBtn1"},
                                        {"finished", false},
                                        {"pointers", {"Canvas/SellPanel/Content/SellButton"}},
                                        {"line", false}}));

  Value("tap Canvas/SellPanel/Content/SellButton");
  Value("wait 0.3");
  EXPECT_EQ(Tutorial(),
            (nlohmann::json{
                {"step", "SellBtn1"}, {"finished", true}, {"pointers", nlohmann::json::array()}, {"line", false}}));
  EXPECT_EQ(Held("Wheat"), 0.0f);
  EXPECT_GT(Held("Coin"), 0.0f);

  // Nothing of the tutorial is stored: after a restart only a quest starts a step again, here the
  // first quest's (the garage), since the chain never moved.
  ASSERT_TRUE(Run("restart").value("ok", false));
  EXPECT_EQ(Tutorial()["step"], "GoToMechanic");
}

} // namespace
