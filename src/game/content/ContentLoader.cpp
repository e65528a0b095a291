#include "game/content/ContentLoader.h"

#include "engine/log/Log.h"
#include "game/content/JsonReader.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <string_view>

namespace game {
namespace {

// One content file and the reader that fills its part of the content.
struct ContentFile {
  std::string_view Name;
  void (*Read)(const JsonReader& file, GameContent& content);
};

// In reading order: a reader may check its references against what the rows above it read, so a
// file comes after the files it names things from.
constexpr ContentFile ContentFiles[] = {
    {ResourcesFile, ReadResources}, {LevelsFile, ReadLevels},     {StatsFile, ReadStats},
    {FarmsFile, ReadFarms},         {GameFile, ReadGameSettings}, {BaseFile, ReadBase},
    {VehiclesFile, ReadVehicles},   {PilesFile, ReadPiles},       {MachinesFile, ReadMachines},
    {GardensFile, ReadGardens},     {PadsFile, ReadPads},         {IconsFile, ReadIcons},
    {CinematicFile, ReadCinematic},
    {TutorialFile, ReadTutorial},
    {QuestsFile, ReadQuests},
};

} // namespace

// Draws on icons that LoadContent has already checked. On failure it logs, fills the error if one
// was passed and returns null; on success the error string is left as it was, whereas LoadContent
// clears it.
std::shared_ptr<const engine::IconAtlas> BuildIconAtlas(const GameContent& content, const std::filesystem::path& font,
                                                        std::string* error) {
  std::vector<engine::IconGlyph> glyphs;
  glyphs.reserve(content.Icons.size());
  // Keeps the order of the content's icons, so a position in one list is valid in the other.
  for (const IconDef& icon : content.Icons) glyphs.push_back({icon.Name, icon.Codepoint});
  std::string why;
  // Starts one past the last glyph, which means that no particular icon is to blame. The message
  // names an icon only if Build has set a valid position.
  size_t failed = glyphs.size();
  std::shared_ptr<const engine::IconAtlas> atlas = engine::IconAtlas::Build(font, glyphs, &why, &failed);
  if (atlas) return atlas;
  const std::string message = failed < glyphs.size()
                                  ? fmt::format("{}: icons.{}: {}", IconsFile, glyphs[failed].Name, why)
                                  : fmt::format("{}: {}", IconsFile, why);
  engine::LogError("content: {}", message);
  if (error != nullptr) *error = message;
  return nullptr;
}

std::optional<GameContent> LoadContent(const std::filesystem::path& dir, std::string* error) {
  std::string message;
  try {
    GameContent content;
    for (const ContentFile& file : ContentFiles) {
      const nlohmann::json json = JsonReader::ReadFile(dir, file.Name);
      file.Read(JsonReader(file.Name, json), content);
    }
    engine::LogInfo("content: {} resources, {} levels, {} farms from {}", content.Resources.size(),
                    content.Experience.LevelXPReqlist.size(), content.Farms.size(), dir.string());
    if (error != nullptr) error->clear();
    return content;
  } catch (const ContentError& e) {
    message = e.Message;
  } catch (const nlohmann::json::exception& e) {
    // Every access checks its type first; this is a reader bug, but still no crash.
    message = fmt::format("content in {}: {}", dir.string(), e.what());
  }
  engine::LogError("content: {}", message);
  if (error != nullptr) *error = message;
  return std::nullopt;
}

} // namespace game
