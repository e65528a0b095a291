#pragma once
// A payment pad as authored in content/pads.json: where it lies, which owner it pays for, and for
// an unlock pad what it asks and what it opens. The price of an upgrade pad is its owner's.
#include <glm/glm.hpp>

#include <string>
#include <string_view>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view PadsFile = "pads.json";

enum class PadKind { FarmUpgrade, MachineUpgrade, Unlocker };

struct PadDef {
  std::string ID; // stem of the stored key "<ID>Remaining"; plain
  PadKind Kind = PadKind::Unlocker;
  // A farm id (farm pads), a machine id (machine pads), a machine or garden id (unlock pads).
  std::string Owner;
  glm::vec3 Position{0.0f}; // in the base, world units
  float Size = 2.0f;        // the square's side, world units
  // Unlock pads only.
  std::string ReqResource;
  float ReqAmount = 0.0f; // at least 1
  std::string UnlockMessage;
};

// Reads pads.json into content.Pads; pads come after the farms, machines and gardens they name.
void ReadPads(const JsonReader& file, GameContent& content);

} // namespace game
