// The game's screen at phone sizes: laid out at 540 × 960 and scaled to the window, so anchored
// widgets keep their places as fractions of the screen, and no text on it is too small to read.
#include "engine/render/NullRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawCommand.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EX_GameManager.h"
#include "game/field/FarmManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class ScreenLayoutTest : public testing_support::GameFixture {
protected:
  engine::UiSystem& Ui() { return host->Engine().Ui(); }
  void Resize(glm::ivec2 size) {
    auto* screen = dynamic_cast<engine::NullRenderer*>(&host->Engine().Renderer());
    ASSERT_NE(screen, nullptr) << "a headless run draws nothing until a screenshot";
    screen->SetSize(size);
    Value("frames 1");
  }
  // The widget's rectangle on screen as fractions of the screen: (min x, min y, max x, max y).
  glm::vec4 Place(const std::string& path) {
    engine::SceneObject* object = Ui().FindWidget(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return {};
    auto rect = Ui().ScreenRectOf(*object->GetComponent<engine::RectTransform>());
    EXPECT_TRUE(rect.has_value()) << path << " is not laid out";
    if (!rect) return {};
    const glm::vec2 screen = Ui().ScreenSize();
    return {rect->Min / screen, rect->Max / screen};
  }
};

TEST_F(ScreenLayoutTest, AnchoredWidgetsKeepTheirPlacesAtEveryPhoneSize) {
  Launch();
  HaveAHarvester();
  Value("wait 0.5"); // the resource panel opens as the game starts
  const std::vector<std::string> base{"Canvas/PlayerLevelBar", "Canvas/ResourcePanel", "Canvas/SettingsButton",
                                      "Canvas/Joystick"};
  const std::vector<std::string> field{"Canvas/FieldPage/CropCounter", "Canvas/FieldPage/CapacityBarGroup",
                                       "Canvas/FieldPage/LeaveBtn"};
  const glm::ivec2 sizes[] = {{540, 960}, {1080, 1920}, {720, 1280}};
  std::map<std::string, glm::vec4> reference;
  auto check = [&](const std::vector<std::string>& paths, glm::ivec2 size) {
    for (const std::string& path : paths) {
      SCOPED_TRACE(path + " at " + std::to_string(size.x) + " x " + std::to_string(size.y));
      const glm::vec4 place = Place(path);
      auto [at, first] = reference.emplace(path, place);
      if (first) continue;
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(place[i], at->second[i], 1e-4f);
    }
  };
  for (glm::ivec2 size : sizes) {
    Resize(size);
    check(base, size);
  }
  game::EX_GameManager::Instance(Services())->Farms.at(0)->GoToFarm();
  Value("wait 1.2");
  for (glm::ivec2 size : sizes) {
    Resize(size);
    check(field, size);
  }
  // The settings button sits on the right edge and the level bar on the left at any size.
  EXPECT_GT(reference["Canvas/SettingsButton"].z, 0.95f);
  EXPECT_LT(reference["Canvas/PlayerLevelBar"].x, 0.05f);
}

TEST_F(ScreenLayoutTest, EveryTextOnTheScreenIsAtLeastSixteenPixelsHighAt540By960) {
  Launch();
  constexpr float Smallest = 16.0f;
  std::vector<engine::UiDrawCommand> commands;
  auto check = [&](const char* screen) {
    Ui().CollectDrawCommands(commands);
    int texts = 0;
    for (const auto& c : commands) {
      if (c.Kind != engine::UiDrawKind::Text || c.InWorld) continue;
      ++texts;
      EXPECT_GE(c.FontSize, Smallest) << screen << ": \"" << c.Text << "\"";
    }
    EXPECT_GT(texts, 0) << screen;
  };
  check("base");
  Value("tap Canvas/Footer/Page3Button");
  check("harvester shop");
  Value("tap Canvas/GaragePage/WagonTab");
  check("wagon shop");
  Value("tap Canvas/Footer/Page2Button");
  HaveAHarvester();
  game::EX_GameManager::Instance(Services())->Farms.at(0)->GoToFarm();
  Value("wait 1.2");
  ASSERT_FALSE(game::EX_GameManager::Instance(Services())->isInBase);
  check("field");
}

} // namespace
