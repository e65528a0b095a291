// The video router: a request runs the completion handed over with it once its video was watched,
// and only then; without a network it answers that no video is available.
#include "game/services/RWManager.h"
#include "engine/scene/Scene.h"
#include "game/core/WhileAlive.h"
#include "game/services/AdNetwork.h"
#include "support/EngineFixture.h"
#include "support/WatchedAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Buttons = game::RWManager::Buttons;

// Plays its videos to the end only when the test says so; Empty: has no video at all.
class LaterAdNetwork : public game::AdNetwork {
public:
  bool Empty = false;
  std::vector<std::function<void()>> Playing;

  bool Show(Buttons, std::function<void()> onWatched) override {
    if (Empty) return false;
    // Held back instead of run, so a test can change the scene between the request and the end of
    // its video. The true answer only says that a video has started.
    Playing.push_back(std::move(onWatched));
    return true;
  }
  void WatchAll() {
    for (auto& watched : Playing) watched();
    // Emptied after the run, so a second call pays nobody twice.
    Playing.clear();
  }
};

class Requester : public engine::Component {
public:
  int Paid = 0;
};

class RWManagerTest : public testing_support::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([this](engine::Scene& scene) {
      router = &scene.CreateObject("RWManager").AddComponent<game::RWManager>();
      requester = &scene.CreateObject("Machine").AddComponent<Requester>();
    });
  }
  std::function<void()> PayRequester() {
    // The requester is bound by WhileAlive, not captured by the lambda, so the wrapper can skip
    // the payment once that component is gone.
    return game::WhileAlive(*requester, [](Requester& r) { ++r.Paid; });
  }

  game::RWManager* router = nullptr;
  Requester* requester = nullptr;
};

TEST_F(RWManagerTest, WithoutAVideoNothingIsPaidAndTheRequestIsCounted) {
  LaterAdNetwork empty;
  empty.Empty = true;
  // Both ways to have no video must end alike. The casts give the braced list one element type,
  // which a bare nullptr and an address would not.
  for (game::AdNetwork* network : {static_cast<game::AdNetwork*>(nullptr), static_cast<game::AdNetwork*>(&empty)}) {
    SCOPED_TRACE(network ? "network without a video" : "no network");
    router->Network = network;
    // The router lives through both passes and its count keeps growing, so each pass measures from
    // its own start.
    const int before = router->NotReadyCount();
    EXPECT_FALSE(router->ShowRewardedAd(Buttons::MachineSkipRW, PayRequester()));
    EXPECT_EQ(router->NotReadyCount(), before + 1);
    EXPECT_EQ(requester->Paid, 0);
  }
}

TEST_F(RWManagerTest, AWatchedVideoRunsTheRequestersCompletionOnce) {
  WatchedAdNetwork network;
  router->Network = &network;
  EXPECT_TRUE(router->ShowRewardedAd(Buttons::ResetFarmRW, PayRequester()));
  EXPECT_EQ(requester->Paid, 1);
  EXPECT_EQ(router->NotReadyCount(), 0);
  EXPECT_EQ(network.Played, std::vector{Buttons::ResetFarmRW});
  // The request still succeeds, and the empty function must not be called on the way, since
  // calling an empty std::function throws.
  EXPECT_TRUE(router->ShowRewardedAd(Buttons::ResetFarmRW, {})) << "an empty completion pays nothing";
  EXPECT_EQ(requester->Paid, 1);
}

TEST_F(RWManagerTest, AVideoWatchedAfterTheRequesterIsGonePaysNothing) {
  LaterAdNetwork network;
  router->Network = &network;
  int paid = 0;
  const auto pay = [&paid](Requester&) { ++paid; };
  auto& survivor = Active().CreateObject("Tree").AddComponent<Requester>();
  // Both completions add to the one counter, so after two finished videos a total of 1 means that
  // exactly one was dropped.
  ASSERT_TRUE(router->ShowRewardedAd(Buttons::MachineSkipRW, game::WhileAlive(*requester, pay)));
  ASSERT_TRUE(router->ShowRewardedAd(Buttons::MachineSkipRW, game::WhileAlive(survivor, pay)));
  EXPECT_EQ(paid, 0) << "paid when watched, not when asked";
  Active().Destroy(requester->Object());
  Frames(1);
  network.WatchAll();
  EXPECT_EQ(paid, 1) << "only the requester still there is paid";
}

TEST_F(RWManagerTest, TheInvestorsVideoRaisesItsReward) {
  WatchedAdNetwork network;
  router->Network = &network;
  int rewarded = 0;
  auto token = router->InvestorRewarded.Subscribe([&rewarded] { ++rewarded; });
  // No completion is handed in here: the reward comes back through the event, so the subscription
  // has to stand before the request.
  router->InvestorRW();
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(network.Played, std::vector{Buttons::InvestorRW});
}

} // namespace
