/*
 * Writes the state of the scene's machines into the report as one JSON array, reading each
 * MachineBehaviour and the pile it fills.
 */
#include "game/production/MachineReport.h"

#include "game/economy/ResourceObjectHolder.h"
#include "game/production/MachineBehaviour.h"

namespace game {

// Without a scene or machines the "machines" key is not written at all, so a reader must allow for
// its absence. A listed machine needs its output pile set, since amount and limit are read through
// it.
void ReportMachines(const StateView& view, nlohmann::json& state) {
  if (!view.Scene) return;
  const std::vector<MachineBehaviour*> machines = view.Scene->FindObjectsOfType<MachineBehaviour>();
  if (machines.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const MachineBehaviour* machine : machines) {
    // Empty while no batch runs, which becomes a JSON null below.
    const std::optional<double> next = machine->SecondsToNextBatch();
    list.push_back({{"id", machine->Def.MachineID},
                    {"level", machine->MachineLvl()},
                    {"input", machine->CurrentInputAmount()},
                    {"output", machine->OutputResourceHolder->resourceData.amount},
                    {"limit", machine->OutputResourceHolder->ResourceLimit()},
                    {"batches", machine->Batches()},
                    {"batchSize", machine->BatchSize()},
                    {"interval", machine->Interval()},
                    {"nextBatchSeconds", next ? nlohmann::json(*next) : nlohmann::json()},
                    {"start", machine->ConvertStartTime()},
                    {"unlocked", machine->isMachineUnlocked()}});
  }
  state["machines"] = std::move(list);
}

} // namespace game
