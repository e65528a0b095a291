#include "engine/terrain/DetailLayerFile.h"

#include "engine/files/AtomicFile.h"
#include "engine/files/RegularFile.h"
#include "engine/jobs/ParallelFor.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr size_t HeaderBytes = 8;
// The body is the layer transposed, walked in tiles of a few rows by a few columns. Rows of a
// power-of-two layer are a power of two apart, so they fall in the same cache sets: a tile keeps
// to fewer rows than the cache has ways, and to columns enough to use each line it loads whole.
constexpr size_t TileRows = 8;
constexpr size_t TileColumns = 16;
// Layers this wide and more are transposed on the worker threads, a few bands a task.
constexpr size_t ParallelFrom = 256;
constexpr size_t BandBatch = 4;

// The file's byte order from or to the machine's.
uint32_t LittleEndian(uint32_t bits) {
  if constexpr (std::endian::native == std::endian::little) return bits;
  return (bits >> 24) | ((bits >> 8) & 0xFF00u) | ((bits << 8) & 0xFF0000u) | (bits << 24);
}

void PutInt(char* out, int value) {
  const uint32_t bits = LittleEndian(static_cast<uint32_t>(value));
  std::memcpy(out, &bits, 4);
}

int GetInt(const char* in) {
  uint32_t bits = 0;
  std::memcpy(&bits, in, 4);
  return static_cast<int32_t>(LittleEndian(bits));
}

// Visits every cell as (flat index x + n·z, body index n·x + z), tile by tile. Bands of rows touch
// cells of their own only, so a large layer is shared among the worker threads by bands.
template <typename F> void ForEachCellTransposed(size_t n, F&& cell) {
  const auto band = [n, &cell](size_t z0) {
    const size_t z1 = std::min(n, z0 + TileRows);
    for (size_t x0 = 0; x0 < n; x0 += TileColumns) {
      const size_t x1 = std::min(n, x0 + TileColumns);
      for (size_t x = x0; x < x1; ++x)
        for (size_t z = z0; z < z1; ++z) cell(x + n * z, n * x + z);
    }
  };
  const size_t bands = (n + TileRows - 1) / TileRows;
  if (n < ParallelFrom) {
    for (size_t b = 0; b < bands; ++b) band(b * TileRows);
    return;
  }
  ParallelFor(bands, BandBatch, [&band](size_t b) { band(b * TileRows); });
}

size_t FileBytes(int resolution) {
  const auto n = static_cast<size_t>(resolution);
  return HeaderBytes + 4 * n * n;
}

std::string WrongSize(size_t bytes, int resolution) {
  return std::to_string(bytes) + " bytes where a layer of " + std::to_string(resolution) + " × " +
         std::to_string(resolution) + " cells takes " + std::to_string(FileBytes(resolution));
}

bool Refuse(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

DetailFileStatus Refuse(std::string* error, std::string message, DetailFileStatus status) {
  Refuse(error, std::move(message));
  return status;
}

DetailFileStatus StatusOf(OpenedFile::Status state) {
  switch (state) {
  case OpenedFile::Status::Opened:
    return DetailFileStatus::Read;
  case OpenedFile::Status::Missing:
    return DetailFileStatus::Missing;
  case OpenedFile::Status::NotRegular:
    return DetailFileStatus::NotRegular;
  case OpenedFile::Status::Failed:
    return DetailFileStatus::Unreadable;
  }
  return DetailFileStatus::Unreadable;
}

// The size, W and H are all a file holds to check.
bool CheckDetailLayer(std::string_view bytes, int resolution, std::string* error) {
  if (bytes.size() != FileBytes(resolution)) return Refuse(error, WrongSize(bytes.size(), resolution));
  const int width = GetInt(bytes.data());
  const int height = GetInt(bytes.data() + 4);
  if (width != resolution || height != resolution)
    return Refuse(error, "the layer is " + std::to_string(width) + " × " + std::to_string(height) +
                             " cells where the terrain has " + std::to_string(resolution) + " × " +
                             std::to_string(resolution));
  return true;
}

} // namespace

std::string EncodeDetailLayer(int resolution, std::span<const int> layer) {
  std::string bytes;
  EncodeDetailLayer(resolution, layer, bytes);
  return bytes;
}

void EncodeDetailLayer(int resolution, std::span<const int> layer, std::string& bytes) {
  assert(resolution >= 0);
  const auto n = static_cast<size_t>(resolution);
  assert(layer.size() == n * n && "a layer holds N × N values");
  bytes.resize(FileBytes(resolution));
  PutInt(bytes.data(), resolution);
  PutInt(bytes.data() + 4, resolution);
  char* body = bytes.data() + HeaderBytes;
  ForEachCellTransposed(n, [&](size_t cell, size_t at) { PutInt(body + 4 * at, layer[cell]); });
}

bool DecodeDetailLayer(std::string_view bytes, int resolution, std::span<int> layer, std::string* error) {
  assert(resolution >= 0);
  const auto n = static_cast<size_t>(resolution);
  assert(layer.size() == n * n && "a layer holds N × N values");
  if (!CheckDetailLayer(bytes, resolution, error)) return false;
  const char* body = bytes.data() + HeaderBytes;
  ForEachCellTransposed(n, [&](size_t cell, size_t at) { layer[cell] = GetInt(body + 4 * at); });
  return true;
}

bool WriteDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<const int> layer,
                          std::string* error) {
  thread_local std::string bytes;
  EncodeDetailLayer(resolution, layer, bytes);
  return WriteFileAtomic(file, bytes, error);
}

DetailFileStatus ReadDetailLayerBytes(const std::filesystem::path& file, int resolution, std::string& bytes,
                                      std::string* error) {
  OpenedFile opened = OpenRegularFile(file);
  if (opened.State != OpenedFile::Status::Opened)
    return Refuse(error, std::move(opened.Problem), StatusOf(opened.State));
  const int fd = opened.Fd;
  // A file of the wrong size is refused before it is read, however large it is.
  const auto size = static_cast<size_t>(opened.Size);
  if (size != FileBytes(resolution)) {
    ::close(fd);
    return Refuse(error, file.string() + ": " + WrongSize(size, resolution), DetailFileStatus::Damaged);
  }
  bytes.resize(size);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, bytes.data() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  if (got != size) return Refuse(error, file.string() + ": cannot be read", DetailFileStatus::Damaged);
  std::string why;
  if (!CheckDetailLayer(bytes, resolution, &why))
    return Refuse(error, file.string() + ": " + why, DetailFileStatus::Damaged);
  return DetailFileStatus::Read;
}

bool ReadDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<int> layer, std::string* error) {
  std::string bytes;
  return ReadDetailLayerBytes(file, resolution, bytes, error) == DetailFileStatus::Read &&
         DecodeDetailLayer(bytes, resolution, layer, error);
}

} // namespace engine
