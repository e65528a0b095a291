#pragma once
// A store that lives only in memory, for unit tests and headless tools: nothing is ever durable,
// so CommitFrame() and Flush() do nothing.
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredValue.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
  const StoredValue* Find(std::string_view key) const override;

  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  void DeleteAll() override;
  bool CommitFrame() override { return true; }
  bool Flush() override { return true; }
  const StoreHealth& Health() const override { return _health; }

private:
  void Set(std::string_view key, StoredValue value);

  StoredKeyMap<StoredValue> _values;
  StoreHealth _health;
};

} // namespace engine
