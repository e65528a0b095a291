#include "game/economy/PileFile.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/DataFolder.h"
#include "engine/files/MoveAside.h"
#include "engine/files/SafePath.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

namespace game {

std::optional<PileFile> PileFile::For(const std::filesystem::path& dataFolder, std::string_view id) {
  std::string name(id);
  name += ".json";
  auto file = engine::SafeJoin(dataFolder / FolderName, name);
  if (!file || id.empty()) return std::nullopt;
  return PileFile(dataFolder / FolderName, std::move(*file));
}

namespace {

// The text is short: formatted in place, so writing a pile costs no text of its own.
struct PileText {
  std::array<char, 48> Chars{};
  size_t Size = 0;
  std::string_view View() const { return {Chars.data(), Size}; }
};

PileText TextOf(int32_t amount) {
  PileText text;
  const size_t size = fmt::format_to_n(text.Chars.data(), text.Chars.size(), "{{\n    \"amount\": {}\n}}", amount).size;
  text.Size = std::min(size, text.Chars.size());
  return text;
}

} // namespace

std::string PileFile::Format(int32_t amount) { return std::string(TextOf(amount).View()); }

PileFile::Reading PileFile::Parse(std::string_view text) {
  Reading reading;
  reading.State = Status::Damaged;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    reading.Problem = "not valid JSON";
    return reading;
  }
  if (!json.is_object()) {
    reading.Problem = fmt::format("expected a JSON object, got {}", json.type_name());
    return reading;
  }
  reading.State = Status::Read;
  const auto it = json.find("amount");
  if (it == json.end()) return reading;
  const bool whole = it->is_number_integer();
  const bool inRange =
      whole &&
      (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                : it->get<int64_t>() >= 0 && it->get<int64_t>() <= std::numeric_limits<int32_t>::max());
  if (!inRange) {
    reading.State = Status::Damaged;
    reading.Problem =
        fmt::format("amount {} is not a whole number from 0 to {}", it->dump(), std::numeric_limits<int32_t>::max());
    return reading;
  }
  reading.Amount = static_cast<int32_t>(it->get<int64_t>());
  return reading;
}

PileFile::Reading PileFile::Read() const {
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(_file, ec))) return {};
  const std::optional<std::string> text = engine::ReadWholeFile(_file);
  if (!text) {
    Reading reading;
    reading.State = Status::Damaged;
    reading.Problem = "cannot be read as a regular file";
    return reading;
  }
  return Parse(*text);
}

bool PileFile::Write(int32_t amount, std::string* error) const {
  const PileText text = TextOf(amount);
  const std::string_view bytes = text.View();
  // The folder is made again only when a write finds it missing.
  if (engine::WriteFileAtomic(_file, bytes, nullptr)) return true;
  if (!engine::EnsureFolder(_folder, error)) return false;
  return engine::WriteFileAtomic(_file, bytes, error);
}

std::optional<std::filesystem::path> PileFile::MoveAside(engine::DateTime stamp, std::string* error) const {
  return engine::MoveAside(_file, stamp, error);
}

} // namespace game
