#pragma once
// Reads a PNG back into RGB pixels, top row first, for checking screenshots.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render_test {

struct DecodedPng {
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgb;

  glm::ivec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * Width + x) * 3;
    return {Rgb[i], Rgb[i + 1], Rgb[i + 2]};
  }
};

std::optional<DecodedPng> DecodePng(const std::string& bytes);
std::optional<DecodedPng> ReadPng(const std::filesystem::path& file);

} // namespace render_test
