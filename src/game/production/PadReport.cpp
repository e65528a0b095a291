/*
 * Writes the scene's payment pads into the report as one JSON array, whatever their kind.
 */
#include "game/production/PadReport.h"

#include "engine/scene/SceneObject.h"
#include "game/production/PaymentPad.h"
#include "game/production/Unlocker.h"

namespace game {

void ReportPads(const StateView& view, nlohmann::json& state) {
  if (!view.Scene) return;
  const std::vector<PaymentPad*> pads = view.Scene->FindObjectsOfType<PaymentPad>();
  // With no pads the "pads" key is left out, not written as an empty array.
  if (pads.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const PaymentPad* pad : pads) {
    // An open unlock pad lies there still, but without its sign it asks for nothing.
    const auto* unlocker = dynamic_cast<const Unlocker*>(pad);
    // An unlock pad that is active but already unlocked reports false; the other kinds depend on
    // being active alone.
    const bool shown = pad->Object().ActiveInHierarchy() && !(unlocker && unlocker->IsUnlocked());
    list.push_back({{"id", pad->ID},
                    {"kind", pad->Kind()},
                    {"owner", pad->OwnerID()},
                    {"remaining", pad->RemainingAmount()},
                    {"shown", shown}});
  }
  state["pads"] = std::move(list);
}

} // namespace game
