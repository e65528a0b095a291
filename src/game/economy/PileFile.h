#pragma once
// The file that keeps a pile's amount: "Resource/<PileID>.json" inside the data folder, holding
// one JSON object whose member "amount" is the number of units, written as
//   {\n    "amount": N\n}
// with no line break after the closing brace. Any JSON object is read; a missing "amount" reads
// as 0. The file is replaced whole and atomically, off the frame (see engine/files/FileWriter.h).
#include "engine/time/DateTime.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class PileFile {
public:
  static constexpr std::string_view FolderName = "Resource";

  enum class Status { Missing, Read, Damaged };
  struct Reading {
    Status State = Status::Missing;
    int32_t Amount = 0;  // 0 unless State is Read
    std::string Problem; // why a damaged file cannot be taken, naming the fault
  };

  // The file of pile `id` under `dataFolder`; nothing when the id is not a plain name.
  static std::optional<PileFile> For(const std::filesystem::path& dataFolder, std::string_view id);

  // The exact text of the file for an amount, formatted in place: a pile's write allocates nothing.
  struct Text {
    std::array<char, 32> Chars{};
    size_t Size = 0;
    std::string_view View() const { return {Chars.data(), Size}; }
  };
  static Text TextOf(int32_t amount);
  static std::string Format(int32_t amount) { return std::string(TextOf(amount).View()); }
  // Reads text: Damaged when it is not JSON, not an object, or its amount is not a whole number
  // from 0 to the 32-bit maximum.
  static Reading Parse(std::string_view text);

  Reading Read() const;
  // Keeps a damaged file out of the way (renamed beside itself, stamped); the new name, or nothing.
  std::optional<std::filesystem::path> MoveAside(engine::DateTime stamp, std::string* error) const;

  const std::filesystem::path& File() const { return _file; }

private:
  explicit PileFile(std::filesystem::path file) : _file(std::move(file)) {}

  std::filesystem::path _file;
};

} // namespace game
