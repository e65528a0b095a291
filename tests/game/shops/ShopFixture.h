#pragma once
// The garage's shops on a small game's content with six harvesters and six wagons, their numbers
// set here, and a stand-in for the quest chain and the tutorial that records what the shops tell
// them.
#include "engine/scene/Component.h"
#include "game/core/QuestHooks.h"
#include "game/core/TutorialHooks.h"
#include "game/economy/ResourceManager.h"
#include "game/shops/CarHolder.h"
#include "game/shops/CarShopManager.h"
#include "game/shops/WagonShopManager.h"
#include "support/GameFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace shops_tests {

class RecordedHooks : public engine::Component, public game::QuestHooks, public game::TutorialHooks {
public:
  std::vector<std::pair<game::QuestBuyEnum, int>> Buys;
  std::vector<game::TutorialStepEnum> Steps;

  void StartQuests() override {}
  engine::SceneObject* QuestPanelObject() const override { return nullptr; }
  void UpdateCollectQuest(game::Resource*, int) override {}
  void UpdateProduceQuest(game::Resource*, int) override {}
  void UpdateUpgradeQuest(std::string_view, int) override {}
  void UpdateSellQuest(game::Resource*, int) override {}
  void UpdateUnlockQuest(std::string_view) override {}
  void UpdateBuyQuest(game::QuestBuyEnum item, int level) override { Buys.emplace_back(item, level); }
  void StartStep(game::TutorialStepEnum) override {}
  void CompleteStep(game::TutorialStepEnum step) override { Steps.push_back(step); }
  void EndTutorialDisplay() override {}
};

class ShopFixture : public testing_support::GameFixture {
protected:
  static constexpr const char* CarPath = "Canvas/GaragePage/CarShop/";
  static constexpr const char* WagonPath = "Canvas/GaragePage/WagonShop/";

  // Harvester i is of level Levels[i] and costs Prices[i]; 3 is owned from the start. Wagon 0 is
  // free, 2 owned from the start.
  static constexpr int Levels[] = {0, 0, 1, 3, 2, 4};
  static constexpr float Prices[] = {0, 300, 800, 1500, 2500, 4000};
  static constexpr float WagonPrices[] = {0, 600, 1200, 2500, 5000, 9000};

  void SetUp() override {
    testing_support::SmallContent content;
    nlohmann::json& vehicles = content.File("vehicles.json");
    const nlohmann::json car = vehicles["cars"][0];
    const nlohmann::json wagon = vehicles["wagons"][0];
    vehicles["cars"] = nlohmann::json::array();
    vehicles["wagons"] = nlohmann::json::array();
    for (int i = 0; i < 6; ++i) {
      nlohmann::json c = car;
      c["name"] = "Car" + std::to_string(i);
      c["level"] = Levels[i];
      c["unlockCost"] = Prices[i];
      c["unlockAtStart"] = false;
      c["speed"] = 5.0 + i;
      c["capacity"] = 10 + 2 * i;
      c["cutterSize"] = 1 + i % 2;
      vehicles["cars"].push_back(c);
      nlohmann::json w = wagon;
      w["name"] = "Wagon" + std::to_string(i);
      w["unlockCost"] = WagonPrices[i];
      w["capacity"] = 4 + 4 * i;
      vehicles["wagons"].push_back(w);
    }
    vehicles["carsOwnedAtStart"] = {3};
    vehicles["wagonsOwnedAtStart"] = {2};
    content.File("base.json")["buildings"].push_back(nlohmann::json::parse(
        R"({"id": "HarvesterStand", "position": [6, 0, 6], "rotationY": 0, "collider": {"circle": 2},
            "parts": [{"shape": "cylinder", "size": [4, 0.3, 4], "offset": [0, 0.15, 0], "color": "#B9BEC4"}]})"));
    UseContent(content);
    Launch();
    InstallHooks();
  }

  // In place of whatever implements the quest and tutorial seams: the shops report to this.
  void InstallHooks() {
    engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
    for (auto* quests : scene.FindObjectsOfType<game::QuestHooks>())
      scene.Destroy(*dynamic_cast<engine::Component*>(quests));
    for (auto* steps : scene.FindObjectsOfType<game::TutorialHooks>())
      scene.Destroy(*dynamic_cast<engine::Component*>(steps));
    hooks = &scene.CreateObject("RecordedHooks").AddComponent<RecordedHooks>();
  }

  game::CarShopManager& Cars() { return *game::CarShopManager::Instance(Services()); }
  game::WagonShopManager& Wagons() { return *game::WagonShopManager::Instance(Services()); }
  // The stand in the base.
  game::CarHolder& Stand() {
    for (auto* holder : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::CarHolder>())
      if (!holder->isShopCar) return *holder;
    ADD_FAILURE() << "no stand in the base";
    return *Find<game::CarHolder>();
  }
  std::string Card(const char* shop, int i) { return std::string(shop) + "Cards/Row/Card" + std::to_string(i); }
  void OpenGarage() { Value("tap Canvas/Footer/Page3Button"); }
  void OpenWagons() {
    OpenGarage();
    Value("tap Canvas/GaragePage/WagonTab");
  }
  // The wallet's coins set through the wallet, as a sale or a purchase would change them.
  void SetCoins(float coins) {
    auto* wallet = game::ResourceManager::Instance(Services());
    const float held = wallet->GetResource("Coin")->Count;
    if (coins > held)
      wallet->AddResource("Coin", coins - held, false);
    else
      wallet->SpendResource("Coin", held - coins);
  }
  float Coins() { return game::ResourceManager::Instance(Services())->GetResource("Coin")->Count; }
  bool Visible(const std::string& path) { return Value("visible " + path).get<bool>(); }

  RecordedHooks* hooks = nullptr;
};

} // namespace shops_tests
