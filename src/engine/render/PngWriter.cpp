/*
 * Encodes pixels to PNG in memory with stb_image_write, then passes the finished bytes to
 * WriteOutputFile. Building the whole image first means an encoding failure is found before any
 * file is written. WritePng names the file in each error and accepts a null error pointer.
 */
#include "engine/render/PngWriter.h"

#include "engine/files/OutputFile.h"

#include <cassert>

// A third-party header: its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::string EncodePng(int width, int height, int channels, std::span<const uint8_t> pixels) {
  assert((channels == 3 || channels == 4) && "PNG pixels are RGB or RGBA");
  assert(pixels.size() >= static_cast<size_t>(width) * height * channels && "too few pixels for the size");
  std::string bytes;
  // Captures nothing, so it converts to the C callback stb expects; the string travels through
  // context.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  stbi_write_png_to_func(append, &bytes, width, height, channels, pixels.data(), width * channels);
  return bytes;
}

bool WritePng(const std::filesystem::path& file, int width, int height, int channels, std::span<const uint8_t> pixels,
              std::string* error) {
  // Must come before EncodePng, whose size check casts width to size_t and would turn a negative
  // one into a huge number.
  if (width <= 0 || height <= 0) {
    if (error) *error = "screenshot " + file.string() + ": the frame is empty";
    return false;
  }
  const std::string bytes = EncodePng(width, height, channels, pixels);
  if (bytes.empty()) {
    if (error) *error = "screenshot " + file.string() + ": PNG encoding failed";
    return false;
  }
  std::string why;
  if (!WriteOutputFile(file, bytes, &why)) {
    if (error) *error = "screenshot " + file.string() + ": " + why;
    return false;
  }
  return true;
}

} // namespace engine
