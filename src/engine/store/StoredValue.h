#pragma once
// What a store holds under one key, and the map both stores keep it in.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using StoredValue = std::variant<int32_t, float, std::string>;

// Transparent, so a lookup by std::string_view builds no std::string.
struct StoredKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <typename T> using StoredKeyMap = std::unordered_map<std::string, T, StoredKeyHash, std::equal_to<>>;

// The value if there is one of kind T, else `defaultValue`: a read with the wrong kind answers the default.
template <typename T> T StoredOr(const StoredValue* value, T defaultValue) {
  if (value == nullptr) return defaultValue;
  if (const T* typed = std::get_if<T>(value)) return *typed;
  return defaultValue;
}

inline std::string StoredTextOr(const StoredValue* value, std::string_view defaultValue) {
  if (value != nullptr)
    if (const std::string* text = std::get_if<std::string>(value)) return *text;
  return std::string(defaultValue);
}

} // namespace engine
