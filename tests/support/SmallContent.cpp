/*
 * Keeps an editable in-memory copy of each top-level JSON file in the small content folder, keyed
 * by file name. File and Entry hand out references into those copies, so edits never reach the
 * source folder. Load writes the copies to a temporary folder and parses that, so it sees the
 * edits made before the call.
 */
#include "support/SmallContent.h"

#include "game/content/ContentLoader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testing_support {

SmallContent::SmallContent() {
  // Not recursive, so chain/quests.json stays out until UseQuestChain.
  for (const auto& entry : std::filesystem::directory_iterator(ACREFIELD_SMALL_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    _files[entry.path().filename().string()] = nlohmann::json::parse(in);
  }
}

nlohmann::json& SmallContent::File(std::string_view name) {
  const auto file = _files.find(name);
  if (file != _files.end()) return file->second;
  ADD_FAILURE() << "the small content has no " << name;
  // ADD_FAILURE doesn't stop the test, so a null document is inserted to keep the returned
  // reference valid.
  return _files[std::string(name)];
}

void SmallContent::UseQuestChain() {
  std::ifstream in(std::filesystem::path(ACREFIELD_SMALL_CONTENT_DIR) / "chain" / "quests.json");
  // Replaces the whole document, dropping earlier edits to quests.json.
  _files["quests.json"] = nlohmann::json::parse(in);
}

nlohmann::json& SmallContent::Entry(std::string_view file, std::string_view list, std::string_view key,
                                    std::string_view id) {
  nlohmann::json& entries = File(file)[std::string(list)];
  for (nlohmann::json& entry : entries)
    if (entry.value(std::string(key), "") == id) return entry;
  ADD_FAILURE() << file << " of the small content has no " << list << " entry \"" << id << "\"";
  // Appending may reallocate the list and invalidate references to its other entries.
  return entries.emplace_back(nlohmann::json::object());
}

std::filesystem::path SmallContent::WriteTo(const std::filesystem::path& folder) const {
  std::filesystem::create_directories(folder);
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // Load reads them.
  for (const auto& [name, json] : _files) std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << json.dump(2);
  return folder;
}

game::GameContent SmallContent::Load() const {
  TempFolder folder;
  std::string error;
  std::optional<game::GameContent> content = game::LoadContent(WriteTo(folder.Path()), &error);
  EXPECT_TRUE(content.has_value()) << error;
  return content ? std::move(*content) : game::GameContent{};
}

} // namespace testing_support
