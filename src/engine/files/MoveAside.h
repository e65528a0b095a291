#pragma once
// Keeping a damaged file out of the way without ever deleting it.
#include "engine/time/DateTime.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames `file` to "<file>.unreadable-<yyyyMMdd-HHmmss>" from `stamp` (with "-2", "-3"... when that
// name is taken), never replacing anything, and takes its SQLite companions "<file>-wal" and
// "<file>-shm" along under the new name; an empty -wal holds nothing and is removed instead. Returns
// the new name, or nothing with *error (if given) naming the path and the cause. When the file moved
// but a companion could not, the error says so and the file stays moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, DateTime stamp,
                                               std::string* error);

} // namespace engine
