#pragma once
// The stored-state store: 32-bit integers, 32-bit floats and texts under text keys.
// Every read names a default; a key never written, or written with another kind, reads as it.
// Writes are visible to the next read at once. Durability: CommitFrame() at the end of every frame
// and Flush() make the writes so far durable; anything not committed is lost in a crash. A store that
// cannot commit keeps the writes in memory, tries again at every commit and says so in Health().
#include "engine/store/StoredValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Whether the writes made so far reach the medium: Ok, or why not (naming the file and the cause).
struct StoreHealth {
  bool Ok = true;
  std::string Error;
};

class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const { return StoredOr(Find(key), defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const { return StoredOr(Find(key), defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return StoredTextOr(Find(key), defaultValue);
  }
  // What is stored under the key, whatever its kind; null when nothing is. Valid until the next write.
  virtual const StoredValue* Find(std::string_view key) const = 0;
  bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // A flag is true only when the stored integer is exactly 1.
  bool GetFlag(std::string_view key, bool defaultValue = false) const { return GetInt(key, defaultValue ? 1 : 0) == 1; }
  void SetFlag(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

  virtual void DeleteAll() = 0;
  // End of a frame: the frame's writes go to the medium in one transaction. True when every write
  // so far is committed (false for a failed commit or one left to the next frame).
  virtual bool CommitFrame() = 0;
  // Pending writes made durable now. False when they could not be (Health() then says why, if it is
  // the commit that failed).
  virtual bool Flush() = 0;
  // Ok until a commit fails; back to Ok once a commit succeeds again.
  virtual const StoreHealth& Health() const = 0;
  // How many times the store found its file gone (its folder removed) and made it again with every
  // key; files kept beside it went with the folder then. Changes only inside a commit.
  virtual uint64_t TimesMadeAgain() const { return 0; }
  // Makes every commit so far survive a power loss, without a commit of its own: for the file
  // writer's thread, which calls it before a file it writes may get ahead of the stored state. Safe
  // from any thread. False with *error (if given) when it could not be done.
  virtual bool MakeDurable(std::string* error) {
    (void)error;
    return true;
  }
};

} // namespace engine
