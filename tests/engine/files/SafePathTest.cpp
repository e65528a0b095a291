/*
 * Runs a table of ids through SafeJoin and checks that it returns a path just for the accepted
 * ones. An accepted path must sit directly in the base folder and keep the id unchanged as its
 * file name.
 */
#include "engine/files/SafePath.h"

#include <gtest/gtest.h>

namespace {

TEST(SafePath, JoinsPlainIdsAndRefusesAnyThatCouldLeaveTheFolder) {
  const std::filesystem::path base = "/data/piles";
  // The explicit length 11 keeps the embedded NUL; without it the string would end at "Wheat" and
  // be accepted.
  const struct {
    std::string id;
    bool accepted;
  } cases[] = {
      {"Wheat1", true},      {"FlourOutput", true}, {"Corn Pile 2", true},
      {"a.b", true},         {"trailing.", true},   {"Ферма", true},
      {"", false},           {".", false},          {"..", false},
      {"...", false},        {".hidden", false},    {"../Wheat1", false},
      {"Wheat1/..", false},  {"sub/Wheat1", false}, {"/etc/passwd", false},
      {"..\\Wheat1", false}, {"Wheat\\1", false},   {std::string("Wheat\0.json", 11), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id \"" + c.id + "\"");
    const auto joined = engine::SafeJoin(base, c.id);
    ASSERT_EQ(joined.has_value(), c.accepted);
    if (joined) {
      EXPECT_EQ(joined->parent_path(), base);
      EXPECT_EQ(joined->filename().string(), c.id);
    }
  }
}

} // namespace
