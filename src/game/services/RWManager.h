#pragma once
// The rewarded-video router: each button that pays for a video asks here, handing over what the
// video pays (its completion), and the router runs that completion once the video was watched to
// the end. The videos come from an AdNetwork; without one every request answers that no video is
// available and nothing is paid.
#include "engine/scene/Event.h"
#include "engine/scene/Singleton.h"

#include <functional>

namespace game {

class AdNetwork;

class RWManager : public engine::Singleton<RWManager> {
public:
  // The placements that pay for a video; their names are the placement names.
  enum class Buttons { MachineSkipRW = 0, InFieldSpeedRW = 1, InFieldCapacityRW = 2, DepositAndContinueRW = 3,
                       InvestorRW = 4, ResetFarmRW = 5, ShopGemRW = 6, LevelUpPanel3xRW = 7 };

  // Where the videos come from; null for none. Not owned: it outlives the router.
  AdNetwork* Network = nullptr;
  // Raised when the investor's video has paid; the investor listens and pays its gift.
  engine::Event<> InvestorRewarded;

  // The deposit video paid in this field run (the scene loads afresh for each run).
  bool InGameDepositRW = false;

  // The investor pop-up's video button.
  void InvestorRW();

  // Plays a video for the placement and, once it was watched to the end, runs onWatched (once;
  // an empty one pays nothing). False when no video could be shown: logged, counted, nothing paid.
  bool ShowRewardedAd(Buttons button, std::function<void()> onWatched);
  // How many requests found no video, for the state report and tests.
  int NotReadyCount() const { return _notReady; }

private:
  int _notReady = 0;
};

const char* ButtonName(RWManager::Buttons button);

} // namespace game
