// The base's piles and the sell panel through the automation protocol: crop home from a field run
// picked up, a crash during a pick-up, and a sale made with the sliders. Where a test needs the farmer
// standing on a pile, a still body tagged "Player" is set down on it, so no walk decides the timing.
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/ResourceManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PilesEndToEnd : public testing_support::GameFixture {
protected:
  nlohmann::json PileState(const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& pile : state["piles"])
      if (pile["id"] == id) return pile;
    ADD_FAILURE() << "no pile " << id << " in state";
    return {};
  }
  float Held(const std::string& id) {
    const nlohmann::json state = Run("state")["state"];
    for (const auto& entry : state["wallet"])
      if (entry["id"] == id) return entry["count"].get<float>();
    ADD_FAILURE() << "no resource " << id << " in state";
    return 0.0f;
  }
  void StandOn(const std::string& path) {
    engine::SceneObject* target = host->Engine().Scenes().FindPath(path);
    ASSERT_NE(target, nullptr) << path;
    engine::SceneObject& body = host->Engine().Scenes().ActiveScene()->CreateObject("TestFarmer");
    body.Tag = "Player";
    body.LocalPosition = target->Position();
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  }
  void WritePileFile(const std::string& id, int amount) {
    const fs::path folder = data.Path() / "data" / "Resource";
    fs::create_directories(folder);
    std::ofstream(folder / (id + ".json"), std::ios::binary) << "{\n    \"amount\": " << amount << "\n}";
  }
};

TEST_F(PilesEndToEnd, CropFromAFieldRunLandsOnItsPileAndIsPickedUp) {
  Launch();
  Value("frames 2");
  // What a field run leaves: the tally of the crop cut, then the reload that brings the farmer home.
  game::ResourceManager::Instance(Services())->AddResource("Wheat", 37, true);
  host->Engine().Scenes().LoadScene(1);
  Value("wait 1");
  auto pile = PileState("WheatPile");
  EXPECT_EQ(pile["resource"], "Wheat");
  EXPECT_EQ(pile["amount"], 37);
  EXPECT_EQ(pile["limit"], 1000);
  EXPECT_EQ(pile["units"], 37);
  EXPECT_EQ(pile["visible"], 37);
  StandOn("BaseArea/WheatPile");
  Value("wait 2");
  EXPECT_EQ(PileState("WheatPile")["amount"], 0);
  EXPECT_EQ(Held("Wheat"), 37.0f);
  Value("restart");
  EXPECT_EQ(PileState("WheatPile")["amount"], 0);
  EXPECT_EQ(Held("Wheat"), 37.0f);
}

// Units leave the pile and reach the wallet in the same frame; a crash with units in the air keeps
// the sum, after the crash and after the next start.
TEST_F(PilesEndToEnd, ACrashDuringAPickUpChangesNoTotal) {
  WritePileFile("EggPile", 30);
  Launch();
  Value("frames 2");
  // The egg pile shows at most its visual limit of 24 units; the amount holds the rest.
  constexpr int shown = 24;
  EXPECT_EQ(PileState("EggPile")["amount"], 30);
  EXPECT_EQ(PileState("EggPile")["units"], shown);
  StandOn("BaseArea/EggPile");
  for (int frames : {4, 7, 11}) {
    Value("frames " + std::to_string(frames));
    const int onPile = PileState("EggPile")["amount"];
    ASSERT_LT(onPile, 30) << "picking has begun";
    ASSERT_GT(onPile, 0);
    EXPECT_EQ(onPile + Held("Egg"), 30.0f);
  }
  const int onPile = PileState("EggPile")["amount"];
  Value("crash");
  Value("frames 2");
  EXPECT_EQ(PileState("EggPile")["amount"], onPile);
  EXPECT_EQ(PileState("EggPile")["units"], std::min(onPile, shown));
  EXPECT_EQ(Held("Egg"), 30.0f - static_cast<float>(onPile));
}

TEST_F(PilesEndToEnd, ASaleMadeWithTheSellPanelsSliders) {
  Launch();
  Value("set Wheat float 10");
  Value("set Flour float 4");
  Value("set FlourUnlocked int 1");
  Value("restart");
  StandOn("BaseArea/SellSpot");
  Value("wait 0.3");
  ASSERT_TRUE(Value("visible Canvas/SellPanel").get<bool>());
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Wheat/Name"), "Wheat (0/10)");
  EXPECT_FALSE(Value("interactable Canvas/SellPanel/Content/SellButton").get<bool>());

  // Drag the wheat slider to its right end, and the flour slider to about half.
  auto rectOf = [&](const std::string& path) {
    auto* rect = host->Engine().Scenes().FindPath(path)->GetComponent<engine::RectTransform>();
    return *Services().Ui().ScreenRectOf(*rect);
  };
  const engine::UiRect wheat = rectOf("Canvas/SellPanel/Content/Rows/Wheat/Slider");
  const glm::vec2 start = wheat.Center();
  Value("pointer down " + std::to_string(start.x) + " " + std::to_string(start.y));
  Value("frames 1");
  Value("pointer move " + std::to_string(wheat.Max.x + 20.0f) + " " + std::to_string(start.y));
  Value("frames 1");
  Value("pointer up");
  Value("frames 1");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Wheat/Name"), "Wheat (10/10)");
  const engine::UiRect flour = rectOf("Canvas/SellPanel/Content/Rows/Flour/Slider");
  Value("pointer down " + std::to_string(flour.Center().x) + " " + std::to_string(flour.Center().y));
  Value("frames 1");
  Value("pointer up");
  Value("frames 1");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/Rows/Flour/Name"), "Flour (2/4)");
  EXPECT_EQ(Value("text Canvas/SellPanel/Content/SellButton/Label"), "18") << "10 × 1 + 2 × 4";

  Value("tap Canvas/SellPanel/Content/SellButton");
  Value("wait 0.3");
  EXPECT_EQ(Held("Coin"), 18.0f);
  EXPECT_EQ(Held("Wheat"), 0.0f);
  EXPECT_EQ(Held("Flour"), 2.0f);
  EXPECT_FALSE(Value("visible Canvas/SellPanel").get<bool>());
  Value("restart");
  EXPECT_EQ(Held("Coin"), 18.0f);
  EXPECT_EQ(Held("Flour"), 2.0f);
}

} // namespace
