/*
 * Corrects stored numbers as they are read: a value inside its bounds passes through, and one
 * outside is clamped and reported. The correction goes only to the caller; nothing is written back
 * to the store here. Warnings are remembered per key in the engine's locals.
 */
#include "game/core/StoredProperty.h"

#include "engine/log/Log.h"
#include "engine/scene/EngineLocals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace game {

namespace {
// Keys already warned about in this engine's run; a bad value read every frame warns once.
struct WarnedKeys {
  // With the transparent hash and comparison a lookup takes the string_view directly, and a string
  // is built only when a key is first recorded.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> Keys;
};

// Asking also records the key, so a second call with the same key answers false.
bool FirstWarning(const engine::Services& services, std::string_view key) {
  auto& warned = services.Locals().Get<WarnedKeys>().Keys;
  if (warned.contains(key)) return false;
  warned.emplace(key);
  return true;
}
} // namespace

int32_t SaturatedAdd(int32_t a, int64_t b) {
  // Limiting b first keeps the 64-bit sum from overflowing. The second clamp then holds 2147483647
  // + 1 at 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + std::clamp<int64_t>(b, INT32_MIN, INT32_MAX);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

namespace stored_detail {

int32_t Checked(const engine::Services& services, std::string_view key, int32_t value, StoredBounds<int32_t> range) {
  if (value >= range.Min && value <= range.Max) return value;
  const int32_t clamped = std::clamp(value, range.Min, range.Max);
  if (FirstWarning(services, key))
    engine::LogWarning("stored \"{}\" holds {}, outside {}..{}: read as {}", key, value, range.Min, range.Max, clamped);
  return clamped;
}

float Checked(const engine::Services& services, std::string_view key, float value, float defaultValue,
              StoredBounds<float> range) {
  // NaN fails both comparisons and so reaches the correction below, where the default replaces it
  // because clamp would return NaN unchanged.
  if (value >= range.Min && value <= range.Max) return value;
  const float clamped = std::isnan(value) ? std::clamp(defaultValue, range.Min, range.Max) : std::clamp(value, range.Min, range.Max);
  if (FirstWarning(services, key))
    engine::LogWarning("stored \"{}\" holds {}, outside {}..{}: read as {}", key, value, range.Min, range.Max, clamped);
  return clamped;
}

} // namespace stored_detail

} // namespace game
