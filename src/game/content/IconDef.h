#pragma once
// One icon as authored in content/icons.json: a name the screens draw as the sprite "icon:<Name>",
// and the one character of the icon font that pictures it.
#include <cstdint>
#include <string>

namespace game {

struct IconDef {
  std::string Name;       // letters, digits and _; a resource's icon is named by its id
  uint32_t Codepoint = 0; // a Unicode scalar value
};

} // namespace game
