#pragma once
// Joins object ids from content onto a folder without letting an id reach outside it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// base / id, or nothing when the id is empty, holds '/', '\\' or a NUL, or starts with '.' (which
// refuses ".", ".." and hidden names, and keeps ids clear of the dot-named temporary files).
std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view id);

} // namespace engine
