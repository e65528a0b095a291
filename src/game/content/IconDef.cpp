#include "game/content/IconDef.h"

#include "game/content/GameContent.h"
#include "game/content/JsonReader.h"

#include <spdlog/fmt/fmt.h>

#include <cctype>
#include <optional>
#include <sstream>

namespace game {
namespace {

// "U+1F33E" to its code point; nothing for anything else.
std::optional<uint32_t> ParseCodepoint(std::string_view text) {
  if (text.size() < 6 || text.size() > 8 || !text.starts_with("U+")) return std::nullopt;
  uint32_t value = 0;
  for (const char c : text.substr(2)) {
    if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) != 0
                                                   ? c - '0'
                                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value > 0x10FFFF || surrogate) return std::nullopt;
  return value;
}

// The emoji presentation selector only asks for the colour picture, which is what icons draw anyway.
constexpr uint32_t EmojiPresentation = 0xFE0F;

} // namespace

void ReadIcons(const JsonReader& file, GameContent& content) {
  file.ExpectObject({"icons"});
  const JsonReader list = file.Field("icons");
  std::vector<IconDef>& icons = content.Icons;
  for (const std::string& name : list.Keys()) {
    const JsonReader entry = list.Field(name);
    if (!JsonReader::IsPlain(name)) entry.Fail("an icon's name may hold only letters, digits and _");
    const std::string sequence = entry.Text();
    std::istringstream words(sequence);
    std::vector<uint32_t> codepoints;
    for (std::string word; words >> word;) {
      const std::optional<uint32_t> codepoint = ParseCodepoint(word);
      if (!codepoint) entry.Fail(fmt::format("expected code points like \"U+1F33E\", got \"{}\"", word));
      codepoints.push_back(*codepoint);
    }
    // Joined sequences (a farmer is a person, a joiner and a sheaf) need text shaping, which icons skip.
    const bool single = codepoints.size() == 1 || (codepoints.size() == 2 && codepoints[1] == EmojiPresentation);
    if (codepoints.empty() || !single)
      entry.Fail(fmt::format("\"{}\" is not one character (optionally followed by U+FE0F)", sequence));
    icons.push_back({name, codepoints[0]});
  }
  const auto require = [&](const std::string& name, std::string_view user) {
    if (!Contains(icons, &IconDef::Name, name)) list.FailField(name, fmt::format("missing; {} draws it", user));
  };
  for (const ResourceDef& resource : content.Resources) require(resource.ID, "the resource of that id");
  // The pages of the footer and the buttons and marks the screens draw.
  for (const std::string name : {"Shop", "Upgrades", "Play", "Garage", "Map", "Settings", "Close", "Reset", "Video",
                                 "Camera", "Leave", "Sell", "Upgrade", "Lock", "Farmer", "Star"})
    require(name, "the interface");
}

} // namespace game
