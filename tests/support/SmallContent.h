#pragma once
// A small game's content, read from tests/support/content/: one farm of two levels, a mill and a
// dairy on its wheat, a vineyard, an apple tree, two harvesters and two wagons, and no quests. A
// test sets the numbers its rule depends on, so tuning the shipped game never breaks a rule's test:
//
//   content.Machine("Dairy")["reqInputAmount"] = 5;
//   UseContent(content); // GameFixture
//   Launch();
//
// Edits go through the same readers as the shipped files, so a test cannot build content the game
// would refuse.
#include "game/content/GameContent.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace testing_support {

class SmallContent {
public:
  SmallContent();

  // A whole file by name ("machines.json"), to edit as JSON.
  nlohmann::json& File(std::string_view name);
  // Puts in the small chain of quests (content/chain/quests.json): the first nine of the game's,
  // one of each type, on the small base. Without it the chain is empty and nothing runs.
  void UseQuestChain();
  // An entry of a list by its id; fails the test when no entry has it.
  nlohmann::json& Resource(std::string_view id) { return Entry("resources.json", "resources", "id", id); }
  nlohmann::json& Farm(std::string_view id) { return Entry("farms.json", "farms", "id", id); }
  nlohmann::json& Pile(std::string_view id) { return Entry("piles.json", "piles", "id", id); }
  nlohmann::json& Machine(std::string_view id) { return Entry("machines.json", "machines", "id", id); }
  nlohmann::json& Garden(std::string_view id) { return Entry("gardens.json", "gardens", "id", id); }
  nlohmann::json& Tree(std::string_view id) { return Entry("gardens.json", "trees", "id", id); }
  nlohmann::json& Pad(std::string_view id) { return Entry("pads.json", "pads", "id", id); }
  nlohmann::json& Incremental(std::string_view stat) { return Entry("stats.json", "incrementals", "stat", stat); }

  // Writes every file into folder, made if missing, and answers the folder.
  std::filesystem::path WriteTo(const std::filesystem::path& folder) const;
  // The content as the game reads it from those files; a refusal fails the test.
  game::GameContent Load() const;

private:
  nlohmann::json& Entry(std::string_view file, std::string_view list, std::string_view key, std::string_view id);

  std::map<std::string, nlohmann::json, std::less<>> _files;
};

} // namespace testing_support
