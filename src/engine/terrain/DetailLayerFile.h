#pragma once
// The file form of one detail layer of a square terrain: 32-bit signed little-endian integers,
// W (cells along x), H (cells along z), then the W × H densities column by column: x outer from
// 0, z inner from 0. A file of an N × N layer is exactly 8 + 4·N² bytes; there is no magic
// number, version or checksum, so the size and W, H are all that can be checked.
//
// Layers in memory are flat with cell (x, z) at x + N·z, as Terrain holds them.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes for an N × N layer (N² values).
std::string EncodeDetailLayer(int resolution, std::span<const int> layer);
// The same into `bytes`, whose room is reused when it already has the size.
void EncodeDetailLayer(int resolution, std::span<const int> layer, std::string& bytes);
// Fills `layer` (N² values) from a file's bytes. A size other than 8 + 4·N², or a W or H other
// than N, is refused with *error saying which; `layer` is then left as it was.
bool DecodeDetailLayer(std::string_view bytes, int resolution, std::span<int> layer, std::string* error);

// Written atomically: after a crash the file holds the old layer or the new one. The encoding
// buffer is kept for the thread's next write, so saving again faults in no fresh memory.
bool WriteDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<const int> layer,
                          std::string* error);
// A missing or unreadable file is refused like a malformed one; the error names the file.
bool ReadDetailLayerFile(const std::filesystem::path& file, int resolution, std::span<int> layer, std::string* error);

// What stands at a layer's path, as far as reading it goes.
enum class DetailFileStatus {
  Read,       // the bytes are a layer of the resolution
  Missing,    // nothing there
  NotRegular, // a folder, FIFO, device or socket: never opened
  Damaged,    // a regular file of the wrong size or shape, or one that cannot be read to its end
  Unreadable, // a regular file that cannot be opened (permissions)
};
// A file's bytes into `bytes` (its room reused when it has the size), refused as
// ReadDetailLayerFile refuses them, so DecodeDetailLayer then takes them without fail: lets a
// caller check several files before it decodes any. Anything but Read sets *error, naming the file.
DetailFileStatus ReadDetailLayerBytes(const std::filesystem::path& file, int resolution, std::string& bytes,
                                      std::string* error);

} // namespace engine
