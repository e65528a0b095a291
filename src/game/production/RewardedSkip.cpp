/*
 * Only writes the machine's ID and its SkipCount to the log, so the caller gets no reply to wait
 * for.
 */
#include "game/production/RewardedSkip.h"

#include "engine/log/Log.h"
#include "game/production/MachineBehaviour.h"

namespace game {

void RequestSkipVideo(MachineBehaviour& machine) {
  engine::LogInfo("machine {}: a skip of {} batches asked, but no rewarded video service is present", machine.Def.MachineID,
                  machine.SkipCount());
}

} // namespace game
