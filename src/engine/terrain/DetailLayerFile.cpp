#include "engine/terrain/DetailLayerFile.h"

#include "engine/files/AtomicFile.h"

#include <cassert>
#include <cstdint>
#include <system_error>

namespace engine {

namespace {

constexpr size_t HeaderBytes = 8;

void PutInt(char* out, int value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int b = 0; b < 4; ++b) out[b] = static_cast<char>((bits >> (8 * b)) & 0xFFu);
}

int GetInt(const char* in) {
  uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(static_cast<unsigned char>(in[b])) << (8 * b);
  return static_cast<int32_t>(bits);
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
  char* out = bytes.data() + HeaderBytes;
  for (size_t x = 0; x < n; ++x)
    for (size_t z = 0; z < n; ++z, out += 4) PutInt(out, layer[x + n * z]);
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
  const char* in = bytes.data() + HeaderBytes;
  for (size_t x = 0; x < n; ++x)
    for (size_t z = 0; z < n; ++z, in += 4) layer[x + n * z] = GetInt(in);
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
