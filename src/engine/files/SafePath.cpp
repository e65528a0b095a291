/*
 * Checks the id as plain text, without touching the disk, before joining it.
 */
#include "engine/files/SafePath.h"

namespace engine {

std::optional<std::filesystem::path> SafeJoin(const std::filesystem::path& base, std::string_view id) {
  if (id.empty() || id.front() == '.') return std::nullopt;
  // The explicit length keeps the NUL in the searched set.
  if (id.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
  return base / std::filesystem::path(id);
}

} // namespace engine
