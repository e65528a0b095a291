/*
 * Locates, formats, reads and sets aside the JSON file behind one pile. An object comes only from
 * For, so its path has passed the id checks. Read loads the text and leaves judging it to Parse;
 * only when loading fails does it look at the path itself, to tell a missing file from an
 * unreadable one or from something that is no file.
 */
#include "game/economy/PileFile.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/MoveAside.h"
#include "engine/files/SafePath.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cassert>
#include <system_error>

namespace game {

std::optional<PileFile> PileFile::For(const std::filesystem::path& dataFolder, std::string_view id) {
  std::string name(id);
  name += ".json";
  auto file = engine::SafeJoin(dataFolder / FolderName, name);
  // An empty id would turn into the name ".json", so it is refused by its own test.
  if (!file || id.empty()) return std::nullopt;
  return PileFile(std::move(*file));
}

PileFile::Text PileFile::TextOf(int32_t amount) {
  Text text;
  // The size returned is that of the full text even if it was cut, hence the min below. The
  // longest case, -2147483648, takes 16 + 11 + 2 = 29 of the 32 characters.
  const size_t size = fmt::format_to_n(text.Chars.data(), text.Chars.size(), "{{\n    \"amount\": {}\n}}", amount).size;
  assert(size <= text.Chars.size() && "the longest amount fits");
  text.Size = std::min(size, text.Chars.size());
  return text;
}

PileFile::Reading PileFile::Parse(std::string_view text) {
  Reading reading;
  // Damaged is the starting state, so the early returns only have to fill in Problem.
  reading.State = Status::Damaged;
  // The false turns exceptions off; bad text comes back as a discarded value.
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
  // True for signed and unsigned integers, but not for 5.0. Unsigned values are compared as
  // unsigned, since a huge one read as int64_t could turn negative.
  const bool whole = it->is_number_integer();
  const bool inRange = whole && (it->is_number_unsigned() ? it->get<uint64_t>() <= uint64_t{MaxAmount}
                                                          : it->get<int64_t>() >= 0 && it->get<int64_t>() <= MaxAmount);
  if (!inRange) {
    reading.State = Status::Damaged;
    reading.Problem = fmt::format("amount {} is not a whole number from 0 to {}", it->dump(), MaxAmount);
    return reading;
  }
  reading.Amount = static_cast<int32_t>(it->get<int64_t>());
  return reading;
}

PileFile::Reading PileFile::Read() const {
  Reading reading;
  const std::optional<std::string> text = engine::ReadWholeFile(_file, &reading.Problem);
  if (text) return Parse(*text);
  // Told apart without opening anything: stat follows a link as the read did.
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(_file, ec);
  // Tested before ec, which may be set for a missing file too. The fresh Reading drops the failed
  // read's message.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() == std::filesystem::file_type::regular || ec) {
    reading.State = Status::Damaged;
    reading.Problem = "cannot be read (" + reading.Problem + ")";
  } else {
    reading.State = Status::NotRegular;
  }
  return reading;
}

std::optional<std::filesystem::path> PileFile::MoveAside(engine::DateTime stamp, std::string* error) const {
  return engine::MoveAside(_file, stamp, error);
}

} // namespace game
