#pragma once
// PNG files of pixel buffers (screenshots), written whole and atomically, and only as a new file or
// over a regular one (engine/files/OutputFile.h).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// channels: 3 (RGB) or 4 (RGBA), 8 bits each, rows of width × channels bytes, top row first.
std::string EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels);
// False, with the reason (naming the file) in *error, when it cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, int channels, std::span<const uint8_t> pixels,
              std::string* error);

} // namespace engine
