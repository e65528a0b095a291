// The tutorial's pointers in the game scene on the small content: where a widget's pointer stands
// at the phone sizes and how it moves, when a pointer hides (its target covered, its page away, its
// widget not built yet), and an object's pointer standing over its object facing the camera.
#include "game/progression/TutorialPointer.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/SellPanel.h"
#include "game/progression/TutorialManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Step = game::TutorialStepEnum;

class TutorialPointers : public testing_support::GameFixture {
protected:
  void SetUp() override { UseContent(testing_support::SmallContent()); }
  void Start(glm::ivec2 size = {540, 960}) {
    auto settings = Settings();
    settings.ScreenSize = size;
    Launch(settings);
    Value("frames 3");
  }
  game::TutorialManager& T() { return *game::TutorialManager::Instance(Services()); }
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* object = host->Engine().Scenes().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  engine::UiRect ScreenRect(engine::SceneObject& object) {
    Services().Ui().Refresh();
    return Services().Ui().ScreenRectOf(*object.GetComponent<engine::RectTransform>()).value_or(engine::UiRect{});
  }
  nlohmann::json Shown() { return Run("state")["state"]["tutorial"]["pointers"]; }
};

// At 540 × 960 and at twice that, the pointer stands just beside its target, never over it, the
// same size for the eye, on the screen, and moves: a bob toward the target, a swipe along a slider.
TEST_F(TutorialPointers, AWidgetPointerStandsBesideItsTargetAndMoves) {
  const struct {
    Step step;
    const char* pointer;
    const char* target;
    bool above, swipe;
  } cases[] = {
      {Step::GoToMechanic, "TutorialCanvas/GoToMechanicPointer0", "Canvas/Footer/Page3Button", true, false},
      {Step::SellSlider1, "TutorialCanvas/SellSlider1Pointer0", "Canvas/SellPanel/Content/Rows/Wheat/Slider", false,
       true},
      {Step::SellBtn1, "TutorialCanvas/SellBtn1Pointer0", "Canvas/SellPanel/Content/SellButton", true, false},
  };
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
    Start(size);
    const float scale = static_cast<float>(size.y) / 960.0f;
    game::ResourceManager::Instance(Services())->AddResource("Wheat", 12, false);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.pointer) + " at " + std::to_string(size.x));
      if (c.step == Step::SellSlider1) {
        game::SellPanel::Instance(Services())->ShowSellPanel();
        Value("wait 0.3");
      }
      T().StartStep(c.step);
      Value("frames 1");
      ASSERT_EQ(Shown(), nlohmann::json::array({c.target}));
      engine::SceneObject& icon = *Find(c.pointer).FindChild("Icon");
      const engine::UiRect target = ScreenRect(Find(c.target));
      glm::vec2 low{1e9f}, high{-1e9f};
      for (int i = 0; i < 16; ++i) {
        const engine::UiRect at = ScreenRect(icon);
        EXPECT_NEAR(at.Size().x, game::TutorialPointer::WidgetSize * scale, 0.5f);
        EXPECT_FALSE(engine::Overlaps(at, target));
        EXPECT_TRUE(engine::UiRect({}, glm::vec2(size)).Contains(at.Min) &&
                    engine::UiRect({}, glm::vec2(size)).Contains(at.Max));
        // Within reach of its target: the gap and the bob, no more.
        const float gap = c.above ? target.Min.y - at.Max.y : at.Min.y - target.Max.y;
        EXPECT_GE(gap, game::TutorialPointer::WidgetGap * scale - 0.5f);
        EXPECT_LE(gap, (game::TutorialPointer::WidgetGap + game::TutorialPointer::WidgetBob) * scale + 0.5f);
        EXPECT_GE(at.Center().x, target.Min.x);
        EXPECT_LE(at.Center().x, target.Max.x);
        low = glm::min(low, at.Center());
        high = glm::max(high, at.Center());
        Value("wait 0.1");
      }
      if (c.swipe) {
        EXPECT_GT(high.x - low.x, target.Size().x * 0.5f) << "swipes along the slider";
      } else {
        EXPECT_EQ(high.x, low.x);
        EXPECT_GT(high.y - low.y, game::TutorialPointer::WidgetBob * scale * 0.8f) << "bobs";
      }
    }
  }
}

TEST_F(TutorialPointers, APointerHidesWhileAPanelCoversItsTarget) {
  Start();
  T().StartStep(Step::GoToMechanic);
  Value("frames 1");
  ASSERT_EQ(Shown(), nlohmann::json::array({"Canvas/Footer/Page3Button"}));
  Value("tap Canvas/SettingsButton");
  Value("wait 0.3");
  EXPECT_EQ(Shown(), nlohmann::json::array()) << "the settings panel lies over the footer";
  Value("tap Canvas/SettingsPanel/Content/CloseButton");
  Value("wait 0.3");
  EXPECT_EQ(Shown(), nlohmann::json::array({"Canvas/Footer/Page3Button"}));
}

// A step in the base shows its object while the base shows, and the way back to it otherwise.
TEST_F(TutorialPointers, AStepInTheBasePointsTheWayBackFromAnotherPage) {
  Start();
  T().StartStep(Step::CollectWheat);
  Value("frames 1");
  EXPECT_EQ(Shown(), nlohmann::json::array({"WheatPile"}));
  Value("tap Canvas/Footer/Page4Button");
  Value("frames 1");
  EXPECT_EQ(Shown(), nlohmann::json::array({"Canvas/Footer/Page2Button"}));
  Value("tap Canvas/Footer/Page2Button");
  Value("frames 1");
  EXPECT_EQ(Shown(), nlohmann::json::array({"WheatPile"}));
}

TEST_F(TutorialPointers, AWidgetNotBuiltYetIsLoggedOnceAndPointedAtOnceItIs) {
  Start();
  // The garage's own shop out of the way, as though the page built its buy button later.
  Find("Canvas/GaragePage/CarShop").Name = "CarShopAway";
  engine::LogCapture log;
  T().StartStep(Step::BuyHarvester1);
  Value("tap Canvas/Footer/Page3Button");
  Value("wait 2");
  EXPECT_EQ(Shown(), nlohmann::json::array()) << "in the garage, with no buy button to point at";
  const auto lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find("no widget Canvas/GaragePage/CarShop/BuyButton") != std::string::npos;
                          }),
            1);
  engine::SceneObject& page = Find("Canvas/GaragePage");
  engine::SceneObject& shop = page.OwnerScene().CreateObject("CarShop", &page);
  shop.AddComponent<engine::RectTransform>().Stretch();
  engine::SceneObject& buy = page.OwnerScene().CreateObject("BuyButton", &shop);
  auto& rect = buy.AddComponent<engine::RectTransform>();
  rect.SizeDelta = glm::vec2(200.0f, 80.0f);
  buy.AddComponent<engine::Image>();
  Value("wait 0.3");
  EXPECT_EQ(Shown(), nlohmann::json::array({"Canvas/GaragePage/CarShop/BuyButton"}));
  EXPECT_GE(ScreenRect(*Find("TutorialCanvas/BuyHarvester1Pointer0").FindChild("Icon")).Min.y, ScreenRect(buy).Max.y)
      << "below it";
}

TEST_F(TutorialPointers, AnObjectsPointerStandsOverItFacingTheCameraWhereverTheCameraGoes) {
  Start();
  T().StartStep(Step::CollectWheat);
  const glm::vec3 pile = Find("BaseArea/WheatPile").Position();
  engine::SceneObject& pointer = Find("TutorialPointers/CollectWheatPointer0");
  const auto check = [&] {
    const engine::Camera* camera = engine::Camera::Main(Services().RenderRegistry());
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = pointer.Position();
    EXPECT_FLOAT_EQ(at.x, pile.x);
    EXPECT_FLOAT_EQ(at.z, pile.z);
    EXPECT_GE(at.y, pile.y + 1.2f - 1e-4f) << "its tip clear of the pile";
    EXPECT_LE(at.y, pile.y + 1.2f + game::TutorialPointer::ObjectBob + 1e-4f);
    EXPECT_GT(std::abs(glm::dot(pointer.Rotation(), camera->Object().Rotation())), 1.0f - 1e-5f)
        << "square to the camera";
  };
  Value("frames 1");
  check();
  const glm::vec3 cameraBefore = engine::Camera::Main(Services().RenderRegistry())->Object().Position();
  Value("joystick 1 0 1.5");
  Value("frames 30");
  ASSERT_GT(glm::length(engine::Camera::Main(Services().RenderRegistry())->Object().Position() - cameraBefore), 1.0f);
  check();
  // In a field the base is away, and its pointers with it.
  Find("BaseArea").SetActive(false);
  Value("frames 1");
  EXPECT_EQ(Shown(), nlohmann::json::array());
}

} // namespace
