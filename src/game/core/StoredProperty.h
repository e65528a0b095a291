#pragma once
// Stored state as declarations. Each stored property names its key once, with its kind (the type:
// int32_t integer, bool flag, float, std::string text), its default and, for numbers, the range a
// read may return. The getter and setter of a component both go through its declaration, so no key
// is spelled twice.
//
// A stored number outside its range (a damaged or hand-edited save) reads clamped into it, and the
// first such read of a key in a run logs one warning naming it; a NaN float reads as the default.
// The stored value itself stays as it is until the game next writes the key: nothing is lost.
// A flag is true only when the stored integer is exactly 1; texts have no range.
//
// Two shapes: StoredProperty, a fixed key ("PlayerLevel"), declared static constexpr; and
// StoredPattern, a family of keys joined from a prefix, the owner's id and a suffix
// ("<FarmID>_ResetTime", "FarmLevel<FarmIndex>"), held as a member of the owner. A pattern builds
// its key the first time it meets the owner's id and again only if that id changes, so every read
// is one map look-up and no allocation.
#include "engine/scene/Services.h"
#include "engine/store/KeyValueStore.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// The range of a stored number, both ends included. Flags and texts have none.
template <typename T>
struct StoredBounds {};
template <>
struct StoredBounds<int32_t> {
  int32_t Min = std::numeric_limits<int32_t>::min();
  int32_t Max = std::numeric_limits<int32_t>::max();
};
template <>
struct StoredBounds<float> {
  // Finite by default: an infinity reads as the nearest finite end.
  float Min = std::numeric_limits<float>::lowest();
  float Max = std::numeric_limits<float>::max();
};

// What a declaration keeps as its default: a text default is a literal.
template <typename T>
using StoredDefault = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

// a + b, held at the ends of the 32-bit range instead of overflowing.
int32_t SaturatedAdd(int32_t a, int64_t b);

namespace stored_detail {
int32_t Checked(const engine::Services& services, std::string_view key, int32_t value, StoredBounds<int32_t> range);
float Checked(const engine::Services& services, std::string_view key, float value, float defaultValue,
              StoredBounds<float> range);

// The declared range narrowed by one the owner knows only at run time (a content table's size);
// when they do not overlap, the declared minimum.
template <typename T>
StoredBounds<T> Narrowed(StoredBounds<T> declared, StoredBounds<T> within) {
  StoredBounds<T> range;
  range.Min = declared.Min > within.Min ? declared.Min : within.Min;
  range.Max = declared.Max < within.Max ? declared.Max : within.Max;
  if (range.Max < range.Min) range.Max = range.Min;
  return range;
}

template <typename T>
T Read(const engine::Services& services, std::string_view key, StoredDefault<T> defaultValue, StoredBounds<T> range) {
  const engine::KeyValueStore& store = services.Store();
  if constexpr (std::is_same_v<T, bool>) {
    return store.GetFlag(key, defaultValue);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return store.GetString(key, defaultValue);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return Checked(services, key, store.GetInt(key, defaultValue), range);
  } else {
    static_assert(std::is_same_v<T, float>, "a stored kind is int32_t, bool, float or std::string");
    return Checked(services, key, store.GetFloat(key, defaultValue), defaultValue, range);
  }
}

template <typename T>
void Write(const engine::Services& services, std::string_view key, const T& value) {
  engine::KeyValueStore& store = services.Store();
  if constexpr (std::is_same_v<T, bool>) store.SetFlag(key, value);
  else if constexpr (std::is_same_v<T, std::string>) store.SetString(key, value);
  else if constexpr (std::is_same_v<T, int32_t>) store.SetInt(key, value);
  else store.SetFloat(key, value);
}
} // namespace stored_detail

// One value for the whole game under a fixed key.
template <typename T>
struct StoredProperty {
  std::string_view Key;
  StoredDefault<T> Default{};
  StoredBounds<T> Range{};

  T Get(const engine::Services& services) const { return stored_detail::Read<T>(services, Key, Default, Range); }
  // Read within a range the declaration narrows further (a level within its content table).
  T GetWithin(const engine::Services& services, StoredBounds<T> within) const {
    return stored_detail::Read<T>(services, Key, Default, stored_detail::Narrowed(Range, within));
  }
  void Set(const engine::Services& services, const T& value) const { stored_detail::Write(services, Key, value); }
};

// One value per object: the key is Prefix, the owner's id, then Suffix. The id is text (an object's
// id, an enumeration member's name) or a decimal index.
template <typename T>
class StoredPattern {
public:
  StoredPattern(std::string_view prefix, std::string_view suffix, StoredDefault<T> defaultValue = {},
                StoredBounds<T> range = {})
      : _prefix(prefix), _suffix(suffix), _default(defaultValue), _range(range) {}

  T Get(const engine::Services& services, std::string_view id) const {
    return stored_detail::Read<T>(services, Key(id), _default, _range);
  }
  // Read with a default the owner's data gives (a resource's base price), in place of the declared one.
  T GetOr(const engine::Services& services, std::string_view id, StoredDefault<T> defaultValue) const {
    return stored_detail::Read<T>(services, Key(id), defaultValue, _range);
  }
  T GetWithin(const engine::Services& services, int index, StoredBounds<T> within) const {
    return stored_detail::Read<T>(services, Key(IndexText(index).View()), _default, stored_detail::Narrowed(_range, within));
  }
  T GetWithin(const engine::Services& services, std::string_view id, StoredBounds<T> within) const {
    return stored_detail::Read<T>(services, Key(id), _default, stored_detail::Narrowed(_range, within));
  }
  void Set(const engine::Services& services, std::string_view id, const T& value) const {
    stored_detail::Write(services, Key(id), value);
  }
  void Set(const engine::Services& services, int index, const T& value) const { Set(services, IndexText(index).View(), value); }

  // The full key for this id; built when the id differs from the last one asked for.
  const std::string& Key(std::string_view id) const {
    if (!_built || id != _id) {
      _id.assign(id);
      _key.reserve(_prefix.size() + id.size() + _suffix.size());
      _key.assign(_prefix).append(id).append(_suffix);
      _built = true;
    }
    return _key;
  }

private:
  struct IndexChars {
    char Text[12];
    size_t Length;
    std::string_view View() const { return {Text, Length}; }
  };
  static IndexChars IndexText(int index) {
    IndexChars chars{};
    chars.Length = static_cast<size_t>(std::to_chars(chars.Text, chars.Text + sizeof chars.Text, index).ptr - chars.Text);
    return chars;
  }

  std::string_view _prefix;
  std::string_view _suffix;
  StoredDefault<T> _default;
  StoredBounds<T> _range;
  mutable bool _built = false;
  mutable std::string _id;
  mutable std::string _key;
};

} // namespace game
