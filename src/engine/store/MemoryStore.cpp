/*
 * Keeps values in a map and answers look-ups from it; the typed setters all go through Set, which
 * inserts or overwrites.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

const StoredValue* MemoryStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

// Overwriting replaces the whole variant, so a key's kind follows its last write.
void MemoryStore::Set(std::string_view key, StoredValue value) {
  auto it = _values.find(key);
  if (it == _values.end())
    _values.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void MemoryStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }

void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void MemoryStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void MemoryStore::DeleteAll() { _values.clear(); }

} // namespace engine
