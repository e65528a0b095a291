#pragma once
// Reads the game's editor data from content/ and checks it before anything is built from it.
#include "game/content/GameContent.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// Reads resources.json, levels.json, stats.json, farms.json, game.json, base.json, vehicles.json,
// piles.json and gardens.json from dir, in that order.
// Bad data never throws: the first problem found makes the answer empty, is logged as an error and,
// when error is given, written to it as "<file>: <field path>: <what>", for example
// `farms.json: farms[1].crop: unknown resource "Lavendr"`. Fields a file does not know are
// refused too, so a misspelt field name cannot silently fall back to a default.
std::optional<GameContent> LoadContent(const std::filesystem::path& dir, std::string* error);

} // namespace game
