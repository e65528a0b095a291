// The loading screen as an awaitable task: it fades in over a quarter second, hides at once, and
// either way its caller goes on 250 ms after the call.
#include "game/presentation/LoadingScreen.h"

#include "engine/time/CoroutineRunner.h"
#include "game/presentation/EX_UIManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class LoadingScreenTest : public testing_support::GameFixture {
protected:
  void SetUp() override { Launch(); }
  game::EX_UIManager& Ui() { return *game::EX_UIManager::Instance(Services()); }
  engine::Image& Face() { return *Ui().LoadingScreen->GetComponent<engine::Image>(); }
  engine::Text& Caption() { return *Ui().LoadingScreen->GetComponentInChildren<engine::Text>(); }
  bool Shown() { return Value("visible Canvas/LoadingScreen").get<bool>(); }
  static engine::Task Await(game::EX_UIManager& ui, bool show, bool& done) {
    co_await ui.ShowLoadingScreen(show);
    done = true;
  }
  // Starts the task; its first step runs at once, as a caller's co_await would.
  void Show(bool show, bool& done) {
    done = false;
    Services().Coroutines().Start(Await(Ui(), show, done));
  }
};

TEST_F(LoadingScreenTest, ShowingFadesTheScreenInOverAQuarterSecondAndCompletesThen) {
  bool done = false;
  Show(true, done);
  EXPECT_EQ(Face().color.a, 0.0f) << "it starts clear";
  EXPECT_EQ(Caption().color.a, 0.0f) << "the caption with it";
  Value("frames 8"); // 0.133 s
  EXPECT_TRUE(Shown());
  EXPECT_GT(Face().color.a, 0.2f);
  EXPECT_LT(Face().color.a, 0.95f) << "on its way";
  EXPECT_EQ(Caption().color.a, Face().color.a);
  EXPECT_FALSE(done);
  Value("frames 8"); // 0.267 s
  EXPECT_EQ(Face().color.a, 1.0f);
  EXPECT_EQ(Caption().color.a, 1.0f);
  EXPECT_TRUE(done);
}

TEST_F(LoadingScreenTest, HidingIsAtOnceAndCompletesAfter250Milliseconds) {
  bool shown = false, done = false;
  Show(true, shown);
  Value("wait 0.1");
  Show(false, done);
  EXPECT_FALSE(Ui().LoadingScreen->ActiveSelf());
  Value("frames 14"); // 0.233 s
  EXPECT_FALSE(done);
  Value("frames 2");
  EXPECT_TRUE(done);
  Show(true, shown);
  EXPECT_EQ(Face().color.a, 0.0f) << "a fade cut short starts again from clear";
  Value("wait 0.3");
}

} // namespace
