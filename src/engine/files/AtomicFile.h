#pragma once
// Whole-file reads and crash-safe whole-file writes: after a crash the file holds the old bytes or
// the new ones, never a mix.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to a temporary file in the same folder, syncs it, renames it over `file` and syncs
// the folder. On a failure before the rename the old file is untouched, the temporary file is removed
// and *error (if given) says what failed. Only a regular file (or nothing) at the path is replaced:
// anything else there is left alone and the write fails. A failure to sync the folder after the rename is reported
// too: the new bytes are in place but may not survive a power loss.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error);

// How many syncs (of a file or a folder) WriteFileAtomic, and the store's checkpoints through
// NoteSync, have made on the calling thread since it began: a thread that must never wait for the
// disk, the main loop, can be checked to make none.
uint64_t SyncsOnThisThread();
// Counts a sync made outside this file (SQLite's, in a checkpoint) on the calling thread.
void NoteSync();

// The whole content of a regular file, or nothing if it cannot be read, with *problem (if given)
// naming the path and the cause. Anything but a regular file is refused unopened (RegularFile.h).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* problem = nullptr);

} // namespace engine
