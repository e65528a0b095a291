#pragma once
// The machines' part of `state`.
#include "game/core/StateReport.h"

namespace game {

// "machines": every machine of the scene shown, in content order: id, level (stored, from 0),
// input (units waiting), output (units on its pile), limit (of that pile), batches (whole batches
// of input waiting), batchSize, interval (seconds), nextBatchSeconds (seconds until the running
// batch finishes, null while none runs), start (the stored stamp) and unlocked.
void ReportMachines(const StateView& view, nlohmann::json& state);

} // namespace game
