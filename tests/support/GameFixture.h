#pragma once
// A headless game on a fresh data folder, driven through the automation protocol.
#include "app/AutomationDriver.h"
#include "app/GameHost.h"
#include "engine/scene/SceneManager.h"
#include "game/field/VehicleChoice.h"
#include "game/production/Unlocker.h"
#include "support/SmallContent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
  app::HostSettings Settings(std::string version = "1.0.0") const {
    app::HostSettings s;
    s.DataFolder = DataFolder();
    s.ContentFolder = contentFolder;
    s.AppVersion = std::move(version);
    s.Headless = true;
    s.StartTime = *engine::DateTime::FromParts(2026, 1, 1, 9, 0, 0);
    // Past the intro into play, as most tests want a first start; the intro's own tests play it.
    s.SkipIntro = true;
    return s;
  }
  // Starts the game (again) on the same data folder, as launching the application would.
  void Launch(app::HostSettings settings) {
    driver.reset();
    host.reset();
    std::string error;
    host = app::GameHost::Create(std::move(settings), &error);
    ASSERT_TRUE(host) << error;
    driver = std::make_unique<app::AutomationDriver>(*host);
  }
  void Launch() { Launch(Settings()); }
  // From the next launch on (restarts too) the game reads this content in place of the shipped game's.
  void UseContent(const SmallContent& content) { contentFolder = content.WriteTo(data.Path() / "content"); }
  // Until the harvester in use is owned no field can be entered: a new game's is the free one the
  // first quest has the player take in the garage, and this takes it there as a player would.
  void HaveAHarvester() {
    const game::VehicleContent& vehicles = host->Assets().Content.Vehicles;
    if (game::CarIsOwned(Services(), vehicles, game::CurrentCarIndex(Services(), vehicles))) return;
    Value("tap Canvas/Footer/Page3Button");
    Value("tap Canvas/GaragePage/CarShop/BuyButton");
    Value("tap Canvas/Footer/Page2Button");
    // The purchase is the first quest: its stars land, the next quest starts (topping the wheat
    // pile up for its tutorial step), and a level-up panel that opens is declined.
    Value("wait 2.5");
    DeclineALevelUp();
  }
  // Quests pay experience stars: once they land a level-up panel may stand over the base, and the
  // farmer cannot walk until it is answered. Declined, as a player in a hurry would.
  void DeclineALevelUp() {
    if (Value("visible Canvas/LevelUpPanel") != true) return;
    // Its decline button comes a moment after the panel.
    for (int i = 0; i < 20 && Value("visible Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn") != true; ++i)
      Value("wait 0.25");
    Value("tap Canvas/LevelUpPanel/Content/LUP_Panel_NoThanksBtn");
    Value("wait 1");
  }
  // Every unlock pad paid off, as a start would find it: every machine and garden stands.
  void OpenEveryUnlockPad() {
    for (auto* pad : host->Engine().Scenes().ActiveScene()->FindObjectsOfType<game::Unlocker>()) {
      pad->SetRemainingAmount(0.0f);
      pad->SetUp();
    }
  }
  void TearDown() override {
    driver.reset();
    host.reset();
  }

  nlohmann::json Run(const std::string& line) { return nlohmann::json::parse(driver->Execute(line)); }
  // The value a command answered; fails the test on an error answer.
  nlohmann::json Value(const std::string& line) {
    auto answer = Run(line);
    EXPECT_TRUE(answer.value("ok", false)) << line << " -> " << answer.dump();
    return answer.contains("value") ? answer["value"] : nlohmann::json();
  }
  const engine::Services& Services() const { return host->Engine().Services(); }
  // The data folder taken away and a file left in its place, so the store cannot make it again
  // until the file goes. Pile files on their way land first: a folder cannot be removed while
  // the writer renames a file into it.
  void BlockTheDataFolder() {
    Services().Files().Wait();
    std::filesystem::remove_all(DataFolder());
    std::ofstream(DataFolder()) << "in the way";
  }
  void UnblockTheDataFolder() {
    if (std::filesystem::is_regular_file(DataFolder())) std::filesystem::remove(DataFolder());
  }
  std::filesystem::path DataFolder() const { return data.Path() / "data"; }
  template <typename T> T* Find() { return host->Engine().Scenes().FindObjectOfType<T>(); }

  TempFolder data;
  std::filesystem::path contentFolder = ACREFIELD_CONTENT_DIR;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<app::AutomationDriver> driver;
};

} // namespace testing_support
