// The input switch belongs to the scene that turned it off.
#include "engine/scene/SceneManager.h"
#include "game/services/EventManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class EventManagerTest : public testing_support::GameFixture {};

TEST_F(EventManagerTest, AReloadWhileInputIsOffStartsTheNewSceneWithInput) {
  // No quests: their panel holds the input off for a moment at every load.
  UseContent(testing_support::SmallContent());
  Launch();
  game::EventManager::Instance(Services())->EnableEventSystem(false);
  ASSERT_EQ(Run("tap Canvas/SettingsButton")["ok"], false) << "input is off";

  host->Engine().Scenes().LoadScene(1);
  Value("frames 2");
  EXPECT_TRUE(game::EventManager::Instance(Services())->IsEventSystemEnabled());
  Value("tap Canvas/SettingsButton");
  Value("frames 1");
  EXPECT_EQ(Value("visible Canvas/SettingsPanel/Content"), true);
}

} // namespace
