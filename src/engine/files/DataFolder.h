#pragma once
// Where the game keeps the player's data.
#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/acrefield when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/acrefield (the account's home folder when HOME is unset).
std::filesystem::path DefaultDataFolder();

// Creates the folder and its parents if missing. False, with *error (if given) naming the path,
// when it cannot be created, cannot be reached (a parent that cannot be searched) or something
// other than a folder is in the way. Never throws.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

} // namespace engine
