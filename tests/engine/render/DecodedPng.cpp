/*
 * Decodes PNG data into rows of three-byte pixels, with stb_image compiled into this translation
 * unit. ReadPng loads a whole file and passes it to DecodePng; an unreadable file and undecodable
 * bytes both come back as nullopt.
 */
#include "DecodedPng.h"

#include "engine/files/AtomicFile.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace render_test {

std::optional<DecodedPng> DecodePng(const std::string& bytes) {
  int width = 0, height = 0, channels = 0;
  // The final 3 asks for RGB whatever the image stores, so the buffer size is computed with 3 and
  // not with channels.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 3);
  if (pixels == nullptr) return std::nullopt;
  // The pixels are copied here, before stb's own buffer is freed.
  DecodedPng png{width, height, std::vector<uint8_t>(pixels, pixels + static_cast<size_t>(width) * height * 3)};
  stbi_image_free(pixels);
  return png;
}

std::optional<DecodedPng> ReadPng(const std::filesystem::path& file) {
  auto bytes = engine::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return DecodePng(*bytes);
}

} // namespace render_test
