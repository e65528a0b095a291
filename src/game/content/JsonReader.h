#pragma once
// The checks every content reader makes: a value inside one content file with the path that leads
// to it, read as the type and range a field needs, or refused naming the file and the field path:
// `farms.json: farms[1].crop: unknown resource "Lavendr"`.
#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Thrown by the readers and caught by LoadContent alone: the first problem ends the load.
struct ContentError {
  std::string Message;
};

class JsonReader {
public:
  // Reads a whole file from dir as JSON; refuses a missing, unreadable or malformed file, and a
  // field name written twice in one object, which the parser would keep only once.
  static nlohmann::json ReadFile(const std::filesystem::path& dir, std::string_view fileName);

  // The file's top level. The file name is kept by view: it must outlive every reader made from it.
  JsonReader(std::string_view file, const nlohmann::json& value) : JsonReader(file, value, "") {}

  [[noreturn]] void Fail(std::string_view what) const;
  // A problem with a field of this object that is not there, so no reader for it exists.
  [[noreturn]] void FailField(std::string_view key, std::string_view what) const;

  // An object holding no field outside the given ones; unknown fields are usually misspelt ones.
  void ExpectObject(std::initializer_list<std::string_view> fields) const;
  bool Has(std::string_view key) const;
  JsonReader Field(std::string_view key) const;

  // The length of a non-empty array.
  size_t Entries() const;
  // The length of an array that may be empty.
  size_t EntriesOrNone() const;
  JsonReader At(size_t index) const;
  // The field names of a non-empty object, sorted.
  std::vector<std::string> Keys() const;

  std::string String() const;
  // A non-empty string.
  std::string Text() const;
  // Ids become stored keys and folder names, so they stay plain (IsPlain).
  std::string Id() const;
  static bool IsPlain(std::string_view id);

  bool Bool() const;
  int Int() const;
  float Float() const;
  int IntAtLeast(int min) const;
  int IntInRange(int min, int max) const;
  float FloatAtLeast(float min) const;
  float FloatAbove(float min) const;
  std::vector<int> IntList(int min) const;     // non-empty, each at least min
  std::vector<float> FloatList(float min) const;

  // "#RRGGBB" to an opaque colour with channels in 0..1.
  glm::vec4 Colour() const;
  glm::vec2 Vec2() const;
  glm::vec3 Vec3() const;

private:
  JsonReader(std::string_view file, const nlohmann::json& value, std::string path);

  std::string ChildPath(std::string_view key) const;
  [[noreturn]] void FailType(std::string_view expected) const;
  template <typename T>
  [[noreturn]] void FailBelow(T value, T min) const;

  std::string_view _file;
  const nlohmann::json* _value;
  std::string _path;
};

// Whether a definition in defs has key as its member: the duplicate and reference checks.
template <typename Def, typename Key>
bool Contains(const std::vector<Def>& defs, Key Def::*member, const Key& key) {
  return std::any_of(defs.begin(), defs.end(), [&](const Def& def) { return def.*member == key; });
}

} // namespace game
