#pragma once
// The temporary files of atomic writes (AtomicFile.h). Each write makes ".<name>.tmp-<PID>-<N>"
// beside its file, then renames it over the file or removes it; a process killed in between leaves
// it behind, and nothing ever reads it.
#include <filesystem>
#include <string_view>

namespace engine {

// A temporary name for `file`, in its folder, unique to this process and call; the leading dot keeps
// it out of folder listings that skip hidden files.
std::filesystem::path TemporaryName(const std::filesystem::path& file);

// True when `name` (a file name, no folder) has exactly the form TemporaryName gives: a dot, a name
// of at least one character, ".tmp-", digits, "-", digits.
bool IsTemporaryName(std::string_view name);

// Removes the regular files under `folder` and its subfolders whose names are temporary names,
// never following a symbolic link, and returns how many went. Nothing else is touched; a file that
// cannot be removed is logged. Only for a folder no write can be in flight in: the game calls it
// while it holds its store's lock, before its file writer starts.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

} // namespace engine
