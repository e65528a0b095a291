#pragma once
// One icon as authored in content/icons.json: a name the screens draw as the sprite "icon:<Name>",
// and the one character of the icon font that pictures it.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class JsonReader;
struct GameContent;

inline constexpr std::string_view IconsFile = "icons.json";

struct IconDef {
  std::string Name;       // letters, digits and _; a resource's icon is named by its id
  uint32_t Codepoint = 0; // a Unicode scalar value
};

// Reads icons.json into content.Icons; every resource read before and every mark of the interface
// must have one.
void ReadIcons(const JsonReader& file, GameContent& content);

} // namespace game
