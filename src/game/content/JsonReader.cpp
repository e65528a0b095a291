/*
 * Loads a content file into a JSON document and reads it through small cursors, each holding a
 * pointer to one value and the path that led there. Callers step down with Field and At, then end
 * in a typed read such as IntAtLeast or Colour, which checks the type before the range. Failures
 * funnel into Raise, which throws ContentError, so a value that is returned has passed its checks.
 * The document must stay alive and in place while readers point into it.
 */
#include "game/content/JsonReader.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

namespace game {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Raise(std::string_view file, std::string_view path, std::string_view what) {
  // At the top level there is no path yet, so the message names the file alone instead of showing
  // an empty part between two colons.
  if (path.empty()) throw ContentError{fmt::format("{}: {}", file, what)};
  throw ContentError{fmt::format("{}: {}: {}", file, path, what)};
}

} // namespace

Json JsonReader::ReadFile(const std::filesystem::path& dir, std::string_view fileName) {
  const std::filesystem::path path = dir / fileName;
  // With an error code the filesystem queries return false instead of throwing, so a failed query
  // also ends as a ContentError.
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) Raise(fileName, "", fmt::format("file not found: {}", path.string()));
  // Some platforms let a stream open a directory and only fail on the read, so this is checked
  // before opening.
  if (!std::filesystem::is_regular_file(path, ignored))
    Raise(fileName, "", fmt::format("not a regular file: {}", path.string()));
  std::ifstream in(path, std::ios::binary);
  if (!in) Raise(fileName, "", fmt::format("cannot open {}", path.string()));
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file passes here, since only the stream's bad state counts; the parser then refuses
  // the empty text as malformed.
  if (in.bad()) Raise(fileName, "", fmt::format("cannot read {}", path.string()));
  // The parser would keep the last of two equal field names silently: the first would be lost.
  std::vector<std::set<std::string>> objects;
  // Keeps a stack with one set of names per open object, so a name may recur in sibling or nested
  // objects but not within one. For {"a": {"id": 1}, "b": {"id": 2}} the two "id" land in
  // different sets. A key event arrives only inside an object, so back() has a set to look at.
  const auto once = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) objects.emplace_back();
    else if (event == Json::parse_event_t::object_end) objects.pop_back();
    else if (event == Json::parse_event_t::key && !objects.back().insert(parsed.get<std::string>()).second)
      Raise(fileName, "", fmt::format("duplicate field \"{}\"", parsed.get<std::string>()));
    // Returning false would make the parser drop the value.
    return true;
  };
  try {
    return Json::parse(text.str(), once);
  } catch (const Json::parse_error& e) {
    // Only parse errors are translated here; the ContentError for a duplicate field passes through
    // this handler unchanged.
    Raise(fileName, "", fmt::format("not valid JSON: {}", e.what()));
  }
}

JsonReader::JsonReader(std::string_view file, const Json& value, std::string path)
    : _file(file), _value(&value), _path(std::move(path)) {}

void JsonReader::Fail(std::string_view what) const { Raise(_file, _path, what); }

void JsonReader::FailField(std::string_view key, std::string_view what) const { Raise(_file, ChildPath(key), what); }

// Checks for surplus names only. A listed field that is absent goes unnoticed until Field asks for
// it, which leaves room for optional ones tested with Has.
void JsonReader::ExpectObject(std::initializer_list<std::string_view> fields) const {
  if (!_value->is_object()) FailType("an object");
  for (auto it = _value->begin(); it != _value->end(); ++it)
    if (std::find(fields.begin(), fields.end(), it.key()) == fields.end()) FailField(it.key(), "unknown field");
}

// A field that is present but null counts as there, so the typed read that follows refuses it
// rather than falling back to a default.
bool JsonReader::Has(std::string_view key) const { return _value->is_object() && _value->contains(key); }

JsonReader JsonReader::Field(std::string_view key) const {
  // On a value that is not an object, find returns end(), so this reports a missing field instead
  // of reading something invalid.
  const auto it = _value->find(std::string(key));
  if (it == _value->end()) FailField(key, "missing required field");
  return JsonReader(_file, *it, ChildPath(key));
}

size_t JsonReader::Entries() const {
  if (!_value->is_array()) FailType("an array");
  if (_value->empty()) Fail("must not be empty");
  return _value->size();
}

size_t JsonReader::EntriesOrNone() const {
  if (!_value->is_array()) FailType("an array");
  return _value->size();
}

JsonReader JsonReader::At(size_t index) const {
  // The index is not checked: callers first take the length from Entries, EntriesOrNone or a size
  // test and stay below it.
  return JsonReader(_file, (*_value)[index], fmt::format("{}[{}]", _path, index));
}

std::vector<std::string> JsonReader::Keys() const {
  if (!_value->is_object()) FailType("an object");
  if (_value->empty()) Fail("must not be empty");
  std::vector<std::string> keys;
  for (auto it = _value->begin(); it != _value->end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string JsonReader::String() const {
  if (!_value->is_string()) FailType("a string");
  return _value->get<std::string>();
}

std::string JsonReader::Text() const {
  std::string text = String();
  if (text.empty()) Fail("must not be empty");
  return text;
}

std::string JsonReader::Id() const {
  std::string id = Text();
  if (!IsPlain(id)) Fail(fmt::format("may hold only letters, digits and _, got \"{}\"", id));
  return id;
}

bool JsonReader::IsPlain(std::string_view id) {
  const auto plain = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
  return !id.empty() && std::all_of(id.begin(), id.end(), plain);
}

bool JsonReader::Bool() const {
  if (!_value->is_boolean()) FailType("true or false");
  return _value->get<bool>();
}

int JsonReader::Int() const {
  // Numbers written with a fraction or exponent are stored as floating point, so 5.0 is refused
  // here although its value is whole.
  if (!_value->is_number_integer()) {
    if (_value->is_number()) Fail(fmt::format("expected a whole number, got {}", _value->dump()));
    FailType("a whole number");
  }
  // The parser stores non-negative integers as unsigned, so each form is compared in its own type.
  // Read as signed, 18446744073709551615 would wrap to -1 and pass; compared as unsigned, it
  // exceeds 2147483647 and fails.
  const bool inRange = _value->is_number_unsigned()
                           ? _value->get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                           : _value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 _value->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!inRange) Fail(fmt::format("{} is out of range", _value->dump()));
  return static_cast<int>(_value->get<std::int64_t>());
}

float JsonReader::Float() const {
  if (!_value->is_number()) FailType("a number");
  const double value = _value->get<double>();
  // The range is tested while the value is still a double, because converting one beyond float's
  // range, such as 1e39, is undefined. Integers are accepted too: 2 reads as 2.0.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    Fail(fmt::format("{} is out of range", _value->dump()));
  return static_cast<float>(value);
}

int JsonReader::IntAtLeast(int min) const {
  const int value = Int();
  if (value < min) FailBelow(value, min);
  return value;
}

int JsonReader::IntInRange(int min, int max) const {
  // The lower bound goes first, so IntInRange(0, 1) says "must not be negative" for -1 and "must
  // be at most 1" for 2.
  const int value = IntAtLeast(min);
  if (value > max) Fail(fmt::format("must be at most {}, got {}", max, value));
  return value;
}

float JsonReader::FloatAtLeast(float min) const {
  const float value = Float();
  if (value < min) FailBelow(value, min);
  return value;
}

float JsonReader::FloatAbove(float min) const {
  const float value = Float();
  // The bound itself is refused, unlike in FloatAtLeast: with min 0, a size of 0 fails here but
  // would pass there.
  if (value <= min) Fail(fmt::format("must be above {}, got {}", min, value));
  return value;
}

std::vector<int> JsonReader::IntList(int min) const {
  const size_t count = Entries();
  std::vector<int> values;
  values.reserve(count);
  // Reading through At puts the index into the path, so a bad third entry is reported with [2].
  for (size_t i = 0; i < count; ++i) values.push_back(At(i).IntAtLeast(min));
  return values;
}

std::vector<float> JsonReader::FloatList(float min) const {
  const size_t count = Entries();
  std::vector<float> values;
  values.reserve(count);
  for (size_t i = 0; i < count; ++i) values.push_back(At(i).FloatAtLeast(min));
  return values;
}

glm::vec4 JsonReader::Colour() const {
  const std::string text = String();
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  // Length and digits are settled here, so stoi below has two hex digits to convert for each
  // channel and cannot throw.
  if (text.size() != 7 || text[0] != '#' || !std::all_of(text.begin() + 1, text.end(), hex))
    Fail(fmt::format("expected a colour \"#RRGGBB\", got \"{}\"", text));
  // "#FF8000" gives 255, 128 and 0, so the channels become 1.0, about 0.502 and 0.0.
  const auto channel = [&text](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
  return {channel(1), channel(3), channel(5), 1.0f};
}

glm::vec2 JsonReader::Vec2() const {
  if (!_value->is_array()) FailType("an array of 2 numbers");
  // The exact length is required before At reads the entries, so a third number is an error rather
  // than silently dropped.
  if (_value->size() != 2) Fail(fmt::format("expected 2 numbers, got {}", _value->size()));
  return {At(0).Float(), At(1).Float()};
}

glm::vec3 JsonReader::Vec3() const {
  if (!_value->is_array()) FailType("an array of 3 numbers");
  if (_value->size() != 3) Fail(fmt::format("expected 3 numbers, got {}", _value->size()));
  return {At(0).Float(), At(1).Float(), At(2).Float()};
}

std::string JsonReader::ChildPath(std::string_view key) const {
  // The first step has no leading dot: "farms[1]" and "crop" give "farms[1].crop", while an empty
  // path and "farms" give "farms".
  return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
}

void JsonReader::FailType(std::string_view expected) const {
  Fail(fmt::format("expected {}, got {}", expected, _value->type_name()));
}

template <typename T>
void JsonReader::FailBelow(T value, T min) const {
  // A minimum of zero gets its own wording; with a minimum of 1, a value of 0 reads "must be at
  // least 1, got 0".
  if (min == T{0}) Fail(fmt::format("must not be negative, got {}", value));
  Fail(fmt::format("must be at least {}, got {}", min, value));
}

} // namespace game
