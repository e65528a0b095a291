#pragma once
// The byte form of one row of the store's log: a batch of keys and values.
//
// A batch is the format byte, then entries, then (from format 2) a CRC-32 of everything before it,
// 4 bytes little-endian, so a damaged row is told apart from a frame that was really committed. An
// entry starts with a byte holding the kind (the variant's index) and, in NamesKey, whether the entry
// names its key. The first entry for a key since the log was last replaced names it (length and
// bytes) and so gives it the next number, counting from 1; later entries give that number instead,
// which keeps a frame's batch small. Then the value: 4 bytes little-endian for an int or for a
// float's bit pattern (so a NaN comes back bit for bit), a length and bytes for a text. Lengths and
// numbers are LEB128.
#include "engine/store/StoredValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Batches written by the first schema, without the checksum.
constexpr uint8_t BatchFormatUnchecked = 1;
constexpr uint8_t BatchFormat = 2;

// Starts a batch in `out`, dropping what it held (its capacity is kept).
void BeginBatch(std::string& out);
// Names the key when `number` is 0, else refers to it by number.
void PutBatchEntry(std::string& out, std::string_view name, uint32_t number, const StoredValue& value);
// True when nothing was put since BeginBatch.
bool BatchIsEmpty(const std::string& batch);
// Appends the checksum; the batch is then ready to be stored.
void EndBatch(std::string& out);

struct BatchEntry {
  bool Named = false;
  std::string_view Name; // when named; points into the decoded bytes
  size_t Number = 0;     // when not named
  StoredValue Value;
};

// Decodes a batch read from outside the program into `entries` (cleared first). `knownNumbers` is
// how many keys the log has numbered before this batch; `format` the batch format its schema writes.
// False when the batch is malformed or its checksum does not match; `entries` is then unspecified.
bool DecodeBatch(std::string_view bytes, uint8_t format, size_t knownNumbers, std::vector<BatchEntry>& entries);

} // namespace engine
