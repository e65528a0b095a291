/*
 * Encodes a small batch of named and numbered values, decodes it again, and checks that damaged,
 * cut or inconsistent batches are refused. Encoding has a fixed order: BeginBatch, a PutBatchEntry
 * for each value, then EndBatch, after which the string can be decoded.
 */
#include "engine/store/BatchCodec.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

namespace {

using engine::BatchEntry;

std::string SampleBatch() {
  std::string batch;
  engine::BeginBatch(batch);
  engine::PutBatchEntry(batch, "Level", 0, engine::StoredValue(int32_t{-7}));
  engine::PutBatchEntry(batch, "", 0, engine::StoredValue(std::string("the empty key")));
  // A number above 0 replaces the name, so this text is not stored. Number 1 is the first name
  // put, "Level".
  engine::PutBatchEntry(batch, "ignored", 1, engine::StoredValue(std::numeric_limits<float>::quiet_NaN()));
  engine::PutBatchEntry(batch, "Name", 0, engine::StoredValue(std::string(300, 'x')));
  engine::EndBatch(batch);
  return batch;
}

TEST(BatchCodec, ABatchDecodesToWhatWasPut) {
  const std::string batch = SampleBatch(); // names point into it
  std::vector<BatchEntry> entries;
  ASSERT_TRUE(engine::DecodeBatch(batch, engine::BatchFormat, 0, entries));
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_TRUE(entries[0].Named);
  EXPECT_EQ(entries[0].Name, "Level");
  EXPECT_EQ(std::get<int32_t>(entries[0].Value), -7);
  EXPECT_EQ(entries[1].Name, "");
  EXPECT_FALSE(entries[2].Named);
  EXPECT_EQ(entries[2].Number, 1u);
  // NaN never equals itself, so the comparison is made on the bits.
  EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(entries[2].Value)),
            std::bit_cast<uint32_t>(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(std::get<std::string>(entries[3].Value), std::string(300, 'x'));
}

// Damage a row can take on disk: none of it decodes as a batch.
TEST(BatchCodec, EveryFlippedByteAndEveryCutIsRefused) {
  const std::string batch = SampleBatch();
  std::vector<BatchEntry> entries;
  for (size_t i = 0; i < batch.size(); ++i) {
    // XOR with a mask that is not zero changes the byte whatever it held: the lowest bit, the
    // highest bit, then all eight.
    for (const uint8_t mask : {0x01, 0x80, 0xff}) {
      std::string damaged = batch;
      damaged[i] = static_cast<char>(damaged[i] ^ mask);
      EXPECT_FALSE(engine::DecodeBatch(damaged, engine::BatchFormat, 0, entries)) << "byte " << i;
    }
    EXPECT_FALSE(engine::DecodeBatch(batch.substr(0, i), engine::BatchFormat, 0, entries)) << "cut at " << i;
  }
}

TEST(BatchCodec, ANumberNotYetGivenIsRefused) {
  std::string batch;
  engine::BeginBatch(batch);
  engine::PutBatchEntry(batch, "", 3, engine::StoredValue(int32_t{1}));
  engine::EndBatch(batch);
  std::vector<BatchEntry> entries;
  // The third argument is how many names were numbered before this batch. With 2 known, the
  // entry's number 3 points at nothing; with 3 known, it is the last of them.
  EXPECT_FALSE(engine::DecodeBatch(batch, engine::BatchFormat, 2, entries));
  EXPECT_TRUE(engine::DecodeBatch(batch, engine::BatchFormat, 3, entries));
  EXPECT_FALSE(engine::DecodeBatch(batch, engine::BatchFormatUnchecked, 3, entries)) << "the format byte is checked";
}

} // namespace
