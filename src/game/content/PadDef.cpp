/*
 * Reads the payment pads and ties each one to an owner that is already in the content. The kind
 * steers the rest of an entry: which fields it may hold, which sort of owner it accepts and
 * whether it carries a price of its own. Farms, machines and gardens must therefore be loaded
 * first, or their pads are refused as naming unknown owners.
 */
#include "game/content/PadDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace game {

void ReadPads(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"pads"});
  std::vector<PadDef>& pads = content.Pads;
  const JsonReader list = file.Field("pads");
  for (size_t i = 0; i < list.Entries(); ++i) {
    const JsonReader entry = list.At(i);
    // Read before the field check, because the allowed names depend on it. An entry without a kind
    // is thus reported as missing that field, whatever else is wrong with it.
    const JsonReader kindNode = entry.Field("kind");
    const std::string kind = kindNode.String();
    PadDef def;
    if (kind == "farm") def.Kind = PadKind::FarmUpgrade;
    else if (kind == "machine") def.Kind = PadKind::MachineUpgrade;
    else if (kind == "unlock") def.Kind = PadKind::Unlocker;
    else kindNode.Fail(fmt::format("unknown kind \"{}\" (farm, machine or unlock)", kind));
    // An upgrade pad that writes "amount" fails as having an unknown field, so a price there
    // cannot be mistaken for one that counts.
    if (def.Kind == PadKind::Unlocker)
      entry.ExpectObject({"id", "kind", "owner", "position", "size", "resource", "amount", "message"});
    else
      entry.ExpectObject({"id", "kind", "owner", "position", "size"});
    const JsonReader id = entry.Field("id");
    def.ID = id.Id();
    if (Contains(pads, &PadDef::ID, def.ID)) id.Fail(fmt::format("duplicate id \"{}\"", def.ID));
    const JsonReader owner = entry.Field("owner");
    def.Owner = owner.Text();
    const bool isFarm = content.FindFarm(def.Owner) != nullptr;
    const bool isMachine = Contains(content.Machines, &MachineDef::MachineID, def.Owner);
    const bool isGarden = Contains(content.Production.Gardens, &GardenDef::GardenID, def.Owner);
    if (def.Kind == PadKind::FarmUpgrade && !isFarm) owner.Fail(fmt::format("unknown farm \"{}\"", def.Owner));
    if (def.Kind == PadKind::MachineUpgrade && !isMachine) owner.Fail(fmt::format("unknown machine \"{}\"", def.Owner));
    if (def.Kind == PadKind::Unlocker && !isMachine && !isGarden)
      owner.Fail(fmt::format("unknown machine or garden \"{}\"", def.Owner));
    // Kind and owner must both match to clash: a machine may have one unlock pad and one upgrade
    // pad, but not two of either.
    for (const PadDef& earlier : pads)
      if (earlier.Kind == def.Kind && earlier.Owner == def.Owner)
        owner.Fail(fmt::format("\"{}\" already has the {} pad \"{}\"", def.Owner, kind, earlier.ID));
    def.Position = entry.Field("position").Vec3();
    def.Size = entry.Field("size").FloatAbove(0.0f);
    // For upgrade pads these three keep their defaults, an empty resource, amount 0 and an empty
    // message.
    if (def.Kind == PadKind::Unlocker) {
      def.ReqResource = ReadResourceId(entry.Field("resource"), content);
      def.ReqAmount = entry.Field("amount").FloatAtLeast(1.0f);
      def.UnlockMessage = entry.Field("message").Text();
    }
    pads.push_back(std::move(def));
  }
}

} // namespace game
