/*
 * Maps property names to small integer ids and keeps a block's colours in a fixed array searched
 * by id. Names share one mutex-guarded table for the whole process; a block has no lock of its
 * own. SetColor scans before it adds, so an id sits in a block at most once.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/log/Log.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
// Lets names be looked up as string_views without building a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
struct PropertyNames {
  std::mutex Lock;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> Ids{
      {"_Color", MaterialPropertyBlock::ColorId}, {"_EmissionColor", MaterialPropertyBlock::EmissionColorId}};
};
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}
} // namespace

int MaterialPropertyBlock::PropertyToId(std::string_view name) {
  PropertyNames& names = Names();
  std::lock_guard lock(names.Lock);
  if (auto it = names.Ids.find(name); it != names.Ids.end()) return it->second;
  // Names are never removed, so the size is the next free id: 2 for the first name after the two
  // built in.
  const int id = static_cast<int>(names.Ids.size());
  names.Ids.emplace(std::string(name), id);
  return id;
}

void MaterialPropertyBlock::SetColor(int id, const glm::vec4& color) {
  for (int i = 0; i < _count; ++i)
    if (_entries[i].Id == id) {
      _entries[i].Color = color;
      return;
    }
  // Tested after the scan, so a full block can still change a colour it holds.
  if (_count == MaxProperties) {
    LogWarning("material property block: more than {} properties; property {} dropped", MaxProperties, id);
    return;
  }
  _entries[_count++] = {id, color};
}

std::optional<glm::vec4> MaterialPropertyBlock::FindColor(int id) const {
  for (int i = 0; i < _count; ++i)
    if (_entries[i].Id == id) return _entries[i].Color;
  return std::nullopt;
}

} // namespace engine
