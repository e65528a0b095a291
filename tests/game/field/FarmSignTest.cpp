// Each farm's sign in the base: the farm's name and the crop's icon, readable from the base camera
// at 540 x 960 as the farmer comes along the path toward the farms.
#include "game/field/FarmSign.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CameraManager.h"
#include "game/core/EX_GameManager.h"
#include "game/progression/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FarmSignTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  std::string Face(const std::string& farm) { return "BaseArea/FarmSigns/" + farm + "/Board/Face/"; }
  engine::SceneObject& Widget(const std::string& path) { return *host->Engine().Scenes().FindPath(path); }

  // How tall the text's font stands on the screen, in pixels, and where its middle is.
  std::pair<float, glm::vec3> OnScreen(const engine::Text& text) {
    const engine::Camera& camera = *game::CameraManager::Instance(Services())->BaseCamera;
    const auto* rect = text.Object().GetComponent<engine::RectTransform>();
    const glm::mat4 toWorld = rect->OwnerCanvas()->CanvasToWorld();
    const glm::vec2 middle = rect->CanvasRect().Center();
    const auto project = [&](glm::vec2 at) {
      return camera.WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(at, 0.0f, 1.0f)), {540.0f, 960.0f});
    };
    const glm::vec3 top = project(middle + glm::vec2(0.0f, text.FontSize / 2));
    const glm::vec3 bottom = project(middle - glm::vec2(0.0f, text.FontSize / 2));
    return {glm::distance(glm::vec2(top), glm::vec2(bottom)), project(middle)};
  }
};

TEST_F(FarmSignTest, EachFarmsSignShowsTheFarmsNameAndItsCrop) {
  const struct {
    const char* Farm;
    const char* FieldName;
    const char* Icon;
  } farms[] = {{"Wheat", "WHEAT", "icon:Wheat"},
               {"Lavender", "LAVENDER", "icon:Lavender"},
               {"Sunflower", "SUNFLOWER", "icon:SunFlower"}};
  for (const auto& farm : farms) {
    SCOPED_TRACE(farm.Farm);
    EXPECT_EQ(Value("text " + Face(farm.Farm) + "Name"), "Farm");
    EXPECT_EQ(Value("text " + Face(farm.Farm) + "FieldName"), farm.FieldName);
    EXPECT_EQ(Widget(Face(farm.Farm) + "IconRing/Icon").GetComponent<engine::Image>()->Sprite, farm.Icon);
  }

  game::EX_GameManager::FarmNameState.Set(Services(), "Sunny Acres");
  game::EX_GameManager::Instance(Services())->SetFarmNameTexts();
  for (const auto& farm : farms) EXPECT_EQ(Value("text " + Face(farm.Farm) + "Name"), "Sunny Acres") << farm.Farm;
}

// From the path's corner, where the way to the farms turns west, the first farm's sign is on the
// screen, its texts at least 16 px tall; standing at each farm, its own sign is.
TEST_F(FarmSignTest, TheSignsReadFromTheBaseCamera) {
  const struct {
    const char* Farm;
    glm::vec3 FarmerAt;
  } views[] = {{"Wheat", {-8.0f, 0.0f, 8.0f}},
               {"Wheat", {-12.0f, 0.0f, 6.0f}},
               {"Lavender", {-12.0f, 0.0f, -4.0f}},
               {"Sunflower", {-12.0f, 0.0f, -14.0f}}};
  auto* farmer = Find<game::PlayerController>();
  for (const auto& view : views) {
    SCOPED_TRACE(std::string(view.Farm) + " from " + std::to_string(view.FarmerAt.x) + ", " +
                 std::to_string(view.FarmerAt.z));
    farmer->Object().SetPosition(view.FarmerAt);
    Value("frames 90"); // the camera settles on the farmer
    for (const char* line : {"Name", "FieldName"}) {
      const auto [height, middle] = OnScreen(*Widget(Face(view.Farm) + line).GetComponent<engine::Text>());
      EXPECT_GE(height, 16.0f) << line;
      EXPECT_GT(middle.z, 0.0f) << line << " in front of the camera";
      EXPECT_GE(middle.x, 0.0f) << line;
      EXPECT_LE(middle.x, 540.0f) << line;
      EXPECT_GE(middle.y, 0.0f) << line;
      EXPECT_LE(middle.y, 960.0f) << line;
    }
  }
}

} // namespace
