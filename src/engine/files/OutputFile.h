#pragma once
// Files written where the user named them (screenshots). Only a new file is made or a regular file
// replaced: never a device, FIFO, socket, folder or symbolic link (nor what a link points at), and
// the write is atomic, as WriteFileAtomic.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing when `file` may be written; else why not, naming the file. A name holding a NUL byte or
// with no file name part is refused, as is a new file in a folder that is not there.
std::optional<std::string> OutputFileProblem(const std::filesystem::path& file);

// Whether `file` lies inside `folder` at any depth once links in the folders of both are resolved
// (`folder` itself counts as inside); nothing when either cannot be resolved, so a caller guarding
// a folder can refuse what it cannot place.
std::optional<bool> IsInsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

// OutputFileProblem, then WriteFileAtomic. False with the reason in *error (if given). Whatever
// stands at `file` is looked at just before the write: a swap made between that look and the
// rename is not caught.
bool WriteOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string* error);

} // namespace engine
