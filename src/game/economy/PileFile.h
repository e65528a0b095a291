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
  // The most a pile holds. Far above any pile's limit (a crop pile's is 1000), so no play reaches
  // it, and below 2^24 = 16 777 216, the last whole number a 32-bit float holds exactly, so every
  // unit of a pile picked up still counts in the wallet's amounts; the sum with a field trip's
  // tally or a fill stays far from the 32-bit maximum. A file holding more is damaged.
  static constexpr int32_t MaxAmount = 10'000'000;

  // NotRegular: a folder, FIFO or device stands at the path; it was not opened.
  enum class Status { Missing, Read, Damaged, NotRegular };
  struct Reading {
    Status State = Status::Missing;
    int32_t Amount = 0;  // 0 unless State is Read
    // Why the file cannot be taken: for Damaged the fault, for NotRegular the path and what is there.
    std::string Problem;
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
  // from 0 to MaxAmount.
  static Reading Parse(std::string_view text);

  // The file as it stands; anything but a regular file is refused unopened, so it cannot hang.
  Reading Read() const;
  // Keeps a damaged file out of the way (renamed beside itself, stamped); the new name, or nothing.
  std::optional<std::filesystem::path> MoveAside(engine::DateTime stamp, std::string* error) const;

  const std::filesystem::path& File() const { return _file; }

private:
  explicit PileFile(std::filesystem::path file) : _file(std::move(file)) {}

  std::filesystem::path _file;
};

} // namespace game
