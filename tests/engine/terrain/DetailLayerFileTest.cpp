/*
 * Pins down the byte format of a square detail layer and the ways reading one back can fail. A
 * layer is encoded as an eight-byte header and a body of 32-bit integers, then decoded from memory
 * or through a temporary file, and the result is compared with the source. The helpers build input
 * and pick integers apart without the codec, so a mistake made alike by encoder and decoder still
 * shows. Several refusal tests fill the target layer beforehand and check that the failed read
 * left those values alone.
 */
#include "engine/terrain/DetailLayerFile.h"

#include "engine/files/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Value i is 7i - 5, so no two cells are alike and a swapped or shifted cell shows up. The run
// starts -5, 2, 9; the negative first value exercises the sign bytes. An n of 0 gives an empty
// layer.
std::vector<int> Numbered(int n) {
  std::vector<int> layer(static_cast<size_t>(n) * n);
  for (size_t i = 0; i < layer.size(); ++i) layer[i] = static_cast<int>(i * 7) - 5;
  return layer;
}

// Going through unsigned char keeps a byte such as 0xFB at 251. As a signed char it would be -5,
// and its sign bits would spill into the higher bytes.
int32_t IntAt(const std::string& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= uint32_t{static_cast<unsigned char>(bytes[offset + b])} << (8 * b);
  return static_cast<int32_t>(bits);
}

// Writes both sizes low byte first. The conversion to uint32_t gives a negative size its two's
// complement bytes, so -4 becomes FC FF FF FF.
std::string Header(int32_t w, int32_t h) {
  std::string bytes(8, '\0');
  for (int b = 0; b < 4; ++b) {
    bytes[b] = static_cast<char>((static_cast<uint32_t>(w) >> (8 * b)) & 0xFF);
    bytes[4 + b] = static_cast<char>((static_cast<uint32_t>(h) >> (8 * b)) & 0xFF);
  }
  return bytes;
}

TEST(DetailLayerFile, TheLayoutIsWidthHeightThenColumnsOfX) {
  // Sizes inside one tile of the codec's walk, at its edge, past it, and wide enough to share out.
  for (const int n : {3, 64, 130, 300}) {
    SCOPED_TRACE(n);
    const std::vector<int> layer = Numbered(n);
    const std::string bytes = engine::EncodeDetailLayer(n, layer);
    ASSERT_EQ(bytes.size(), 8u + 4u * n * n);
    EXPECT_EQ(IntAt(bytes, 0), n);
    EXPECT_EQ(IntAt(bytes, 4), n);
    // Value k of the body is cell (x, z) = (k div N, k mod N): x outer, z inner.
    for (int k = 0; k < n * n; ++k) {
      // Memory runs along x first and the file along z first. With n = 3, k = 1 is cell (0, 1),
      // found at layer[3] = 16, and k = 3 is cell (1, 0), found at layer[1] = 2.
      const int x = k / n, z = k % n;
      ASSERT_EQ(IntAt(bytes, 8 + 4 * static_cast<size_t>(k)), layer[static_cast<size_t>(x + n * z)]) << "value " << k;
    }
    // Little-endian, signed.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 0xFB);
    EXPECT_EQ(static_cast<unsigned char>(bytes[11]), 0xFF);
    std::vector<int> back(layer.size(), 0);
    ASSERT_TRUE(engine::DecodeDetailLayer(bytes, n, back, nullptr));
    EXPECT_EQ(back, layer);
  }
}

TEST(DetailLayerFile, AFileRoundTrips) {
  testing_support::TempFolder folder;
  const fs::path file = folder / "_detail_layer_0.bytes";
  for (int n : {0, 1, 5, 64}) {
    const std::vector<int> layer = Numbered(n);
    std::string error;
    ASSERT_TRUE(engine::WriteDetailLayerFile(file, n, layer, &error)) << error;
    EXPECT_EQ(fs::file_size(file), 8u + 4u * n * n);
    // 7i - 5 never equals 99, so a cell the reader skipped would differ from the source. For n = 0
    // the file is the header alone.
    std::vector<int> back(layer.size(), 99);
    ASSERT_TRUE(engine::ReadDetailLayerFile(file, n, back, &error)) << error;
    EXPECT_EQ(back, layer) << "N = " << n;
  }
}

struct BadFile {
  const char* Name;
  std::string Bytes;
  const char* Says;
};

class RefusedFiles : public ::testing::TestWithParam<BadFile> {};

// Every refusal names the cause and leaves the layer as it was.
TEST_P(RefusedFiles, AreRefusedAndChangeNothing) {
  constexpr int N = 4;
  testing_support::TempFolder folder;
  const fs::path file = folder / "_detail_layer_1.bytes";
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic(file, GetParam().Bytes, &error)) << error;
  // Body fills its values with 0x01010101, or 16843009, so a reader that stored even one of them
  // before refusing would disturb the 42s.
  std::vector<int> layer(N * N, 42);
  EXPECT_FALSE(engine::ReadDetailLayerFile(file, N, layer, &error));
  EXPECT_NE(error.find(GetParam().Says), std::string::npos) << error;
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  for (int v : layer) ASSERT_EQ(v, 42);
}

std::string Body(int values) { return std::string(4 * static_cast<size_t>(values), '\x01'); }

// N is 4, so the right size is 8 + 4 * 16 = 72 bytes. The first five cases miss it with 0, 8, 8 +
// 61 = 69, 8 + 68 = 76 and 8 + 100 = 108 bytes. The last three have exactly 72, so the header has
// to give them away; 2 × 8 even holds the right number of cells.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFiles,
                         ::testing::Values(BadFile{"Empty", "", "0 bytes where a layer of 4 × 4 cells takes 72"},
                                           BadFile{"HeaderOnly", Header(4, 4), "8 bytes"},
                                           BadFile{"Truncated", Header(4, 4) + Body(16).substr(0, 61), "69 bytes"},
                                           BadFile{"OneValueLong", Header(4, 4) + Body(17), "76 bytes"},
                                           BadFile{"OfAnotherField", Header(5, 5) + Body(25), "108 bytes"},
                                           BadFile{"WrongWidth", Header(2, 8) + Body(16), "the layer is 2 × 8 cells"},
                                           BadFile{"WrongHeight", Header(4, 3) + Body(16), "the layer is 4 × 3 cells"},
                                           BadFile{"NegativeWidth", Header(-4, 4) + Body(16),
                                                   "the layer is -4 × 4 cells"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DetailLayerFile, AMissingOrUnreadableFileIsRefused) {
  testing_support::TempFolder folder;
  std::vector<int> layer(4, 1);
  std::string error;
  EXPECT_FALSE(engine::ReadDetailLayerFile(folder / "absent.bytes", 2, layer, &error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  fs::create_directory(folder / "folder.bytes");
  EXPECT_FALSE(engine::ReadDetailLayerFile(folder / "folder.bytes", 2, layer, &error));
  EXPECT_NE(error.find("folder.bytes"), std::string::npos) << error;
  for (int v : layer) EXPECT_EQ(v, 1);
}

// A reader tells what stands at the path apart, so its caller can keep a damaged file aside and
// treat the others as missing; a FIFO is refused unopened, so the read returns at once.
TEST(DetailLayerFile, ReadingSaysWhatStandsAtThePath) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "good.bytes", engine::EncodeDetailLayer(2, Numbered(2)), nullptr));
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "short.bytes", Header(2, 2), nullptr));
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "other.bytes", engine::EncodeDetailLayer(3, Numbered(3)), nullptr));
  fs::create_directory(folder / "folder.bytes");
  ASSERT_EQ(::mkfifo((folder / "fifo.bytes").c_str(), 0644), 0);
  const struct {
    const char* Name;
    engine::DetailFileStatus Status;
    const char* Says;
  } cases[] = {
      {"good.bytes", engine::DetailFileStatus::Read, ""},
      {"absent.bytes", engine::DetailFileStatus::Missing, "no such file"},
      {"folder.bytes", engine::DetailFileStatus::NotRegular, "a folder"},
      {"fifo.bytes", engine::DetailFileStatus::NotRegular, "a FIFO"},
      {"short.bytes", engine::DetailFileStatus::Damaged, "8 bytes"},
      {"other.bytes", engine::DetailFileStatus::Damaged, "44 bytes"},
  };
  std::string bytes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string error;
    // Size 2 takes 8 + 16 = 24 bytes, so both the bare header of 8 bytes and the 3 × 3 layer of 8
    // + 36 = 44 count as damaged.
    EXPECT_EQ(engine::ReadDetailLayerBytes(folder / c.Name, 2, bytes, &error), c.Status);
    if (c.Status == engine::DetailFileStatus::Read) continue;
    EXPECT_NE(error.find(c.Says), std::string::npos) << error;
    EXPECT_NE(error.find((folder / c.Name).string()), std::string::npos) << error;
  }
}

TEST(DetailLayerFile, DecodingBytesChecksTheSameWay) {
  std::vector<int> layer(4, 0);
  std::string error;
  EXPECT_FALSE(engine::DecodeDetailLayer(Header(2, 2), 2, layer, &error));
  EXPECT_NE(error.find("8 bytes"), std::string::npos) << error;
  const std::vector<int> source{1, 2, 3, 4};
  ASSERT_TRUE(engine::DecodeDetailLayer(engine::EncodeDetailLayer(2, source), 2, layer, &error)) << error;
  EXPECT_EQ(layer, source);
}

} // namespace
