#include "game/economy/EconomyBuilder.h"

#include "engine/ui/Text.h"
#include "game/economy/IncrementalElement.h"
#include "game/economy/IncrementalPage.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/StatManager.h"

namespace game {

using engine::SceneObject;

void BuildWallet(SceneAssembly& assembly) {
  auto& wallet = assembly.Scene.CreateObject("ResourceManager").AddComponent<ResourceManager>();
  for (const auto& r : assembly.Assets.Resources) wallet.Resources.push_back(r.get());
  // Content validation has checked that every crop names a resource.
  for (const FarmDef& farm : assembly.Content().Farms) wallet.FieldCrops.push_back(assembly.Assets.FindResource(farm.CropResource));
  assembly.Wallet = &wallet;
}

void BuildStats(SceneAssembly& assembly) {
  auto& stats = assembly.Scene.CreateObject("StatManager").AddComponent<StatManager>();
  for (const StatDef& def : assembly.Content().Stats) stats.Stats.push_back({def.StatEnum, def.StatName});
}

void BuildUpgradesPage(SceneAssembly& assembly) {
  engine::Scene& scene = assembly.Scene;
  SceneObject& canvas = SceneAssembly::Need(assembly.Canvas);
  // The page stays active so it hears the wallet while closed: its badge sits on the menu button.
  SceneObject& pageObject = scene.CreateObject("UpgradesPage", &canvas);
  auto& page = pageObject.AddComponent<IncrementalPage>();
  page.CanBuyIndicator = assembly.Hidden("CanBuyIndicator", &canvas).SelfRef();
  for (const IncrementalDef& def : assembly.Content().Incrementals) {
    SceneObject& row = scene.CreateObject(std::string(Name(def.StatEnum)), &pageObject);
    auto& element = row.AddComponent<IncrementalElement>(def);
    element.Page = &page;
    auto label = [&](const char* name) { return engine::RefOf(&scene.CreateObject(name, &row).AddComponent<engine::Text>()); };
    element.nameText = label("Name");
    element.levelText = label("Level");
    element.descriptionText = label("Description");
    element.upgradeButton = scene.CreateObject("UpgradeButton", &row).SelfRef();
    element.costText = engine::RefOf(&scene.CreateObject("Cost", element.upgradeButton.Get()).AddComponent<engine::Text>());
    element.maxText = assembly.Hidden("Max", &row).SelfRef();
    page.elements.push_back(&element);
  }
}

} // namespace game
