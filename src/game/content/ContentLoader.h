#pragma once
// Reads the game's editor data from content/ and checks it before anything is built from it.
#include "engine/render/IconAtlas.h"
#include "game/content/GameContent.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace game {

// Reads resources.json, levels.json, stats.json, farms.json, game.json, base.json, vehicles.json,
// piles.json, machines.json, gardens.json, pads.json, icons.json and quests.json from dir, in that
// order, each by the reader beside its definition.
// Bad data never throws: the first problem found makes the answer empty, is logged as an error and,
// when error is given, written to it as "<file>: <field path>: <what>", for example
// `farms.json: farms[1].crop: unknown resource "Lavendr"`. Fields a file does not know are
// refused too, so a misspelt field name cannot silently fall back to a default.
std::optional<GameContent> LoadContent(const std::filesystem::path& dir, std::string* error);

// Draws every icon of the content from the font into one atlas, for a renderer that draws. Null when
// the font cannot be read or lacks a character, logged and written to error naming the icon:
// `icons.json: icons.Wheat: the font has no glyph for U+1F33E`.
std::shared_ptr<const engine::IconAtlas> BuildIconAtlas(const GameContent& content, const std::filesystem::path& font,
                                                        std::string* error);

} // namespace game
