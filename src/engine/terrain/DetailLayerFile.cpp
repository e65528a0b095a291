#include "engine/terrain/DetailLayerFile.h"

#include "engine/files/AtomicFile.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

constexpr size_t HeaderBytes = 8;
// The body is the layer transposed; square tiles of this many cells a side keep both the rows
// read and the columns written in cache.
constexpr size_t Tile = 64;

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

// Visits every cell as (flat index x + n·z, body index n·x + z), tile by tile.
template <typename F>
void ForEachCellTransposed(size_t n, F&& cell) {
  for (size_t z0 = 0; z0 < n; z0 += Tile)
    for (size_t x0 = 0; x0 < n; x0 += Tile) {
      const size_t z1 = std::min(n, z0 + Tile), x1 = std::min(n, x0 + Tile);
      for (size_t x = x0; x < x1; ++x)
        for (size_t z = z0; z < z1; ++z) cell(x + n * z, n * x + z);
    }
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

} // namespace

std::string EncodeDetailLayer(int resolution, std::span<const int> layer) {
  assert(resolution >= 0);
  const auto n = static_cast<size_t>(resolution);
  assert(layer.size() == n * n && "a layer holds N × N values");
  std::string bytes(FileBytes(resolution), '\0');
  PutInt(bytes.data(), resolution);
  PutInt(bytes.data() + 4, resolution);
  char* body = bytes.data() + HeaderBytes;
  ForEachCellTransposed(n, [&](size_t cell, size_t at) { PutInt(body + 4 * at, layer[cell]); });
  return bytes;
}

bool DecodeDetailLayer(std::string_view bytes, int resolution, std::span<int> layer, std::string* error) {
  assert(resolution >= 0);
  const auto n = static_cast<size_t>(resolution);
  assert(layer.size() == n * n && "a layer holds N × N values");
  if (bytes.size() != FileBytes(resolution)) return Refuse(error, WrongSize(bytes.size(), resolution));
  const int width = GetInt(bytes.data());
  const int height = GetInt(bytes.data() + 4);
  if (width != resolution || height != resolution)
    return Refuse(error, "the layer is " + std::to_string(width) + " × " + std::to_string(height) +
                             " cells where the terrain has " + std::to_string(n) + " × " + std::to_string(n));
  const char* body = bytes.data() + HeaderBytes;
  ForEachCellTransposed(n, [&](size_t cell, size_t at) { layer[cell] = GetInt(body + 4 * at); });
  return true;
}

bool WriteDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<const int> layer,
                          std::string* error) {
  return WriteFileAtomic(file, EncodeDetailLayer(resolution, layer), error);
}

bool ReadDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<int> layer, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return Refuse(error, file.string() + ": no such file");
  // A file of the wrong size is refused before it is read, however large it is.
  if (const auto size = std::filesystem::file_size(file, ec); !ec && size != FileBytes(resolution))
    return Refuse(error, file.string() + ": " + WrongSize(static_cast<size_t>(size), resolution));
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return Refuse(error, file.string() + ": cannot be read");
  std::string why;
  if (!DecodeDetailLayer(*bytes, resolution, layer, &why)) return Refuse(error, file.string() + ": " + why);
  return true;
}

} // namespace engine
