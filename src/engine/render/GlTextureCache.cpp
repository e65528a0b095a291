/*
 * Makes the renderer's RGBA textures and keeps the named ones in a map from name to GL texture.
 * Build adds the white fallback and two generated patterns through the same Make and Put that
 * later images use, and Release deletes them all. ReportMissing is the tail of FindFor's failed
 * lookup and warns once a texture name.
 */
#include "engine/render/GlTextureCache.h"

#include "engine/log/Log.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

namespace {

constexpr int BuiltInSize = 64;

std::vector<uint8_t> CheckerPixels() {
  std::vector<uint8_t> pixels(BuiltInSize * BuiltInSize * 4);
  for (int y = 0; y < BuiltInSize; ++y)
    for (int x = 0; x < BuiltInSize; ++x) {
      // Squares of 8 texels: in the first row x 0 to 7 gives 200 and x 8 to 15 gives 255. Eight
      // squares a side is even, so the pattern repeats without a seam.
      const uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 200;
      uint8_t* p = &pixels[static_cast<size_t>(y * BuiltInSize + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return pixels;
}

std::vector<uint8_t> NoisePixels() {
  std::vector<uint8_t> pixels(BuiltInSize * BuiltInSize * 4);
  // A fixed start gives the same speckle each run, with greys from 215 to 215 + 40 = 255.
  uint32_t state = 0x9E3779B9u;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    state = state * 1664525u + 1013904223u;
    // Light speckle around white, so it tints rather than darkens a material.
    const auto v = static_cast<uint8_t>(215 + (state >> 24) % 41);
    pixels[i] = pixels[i + 1] = pixels[i + 2] = v;
    pixels[i + 3] = 255;
  }
  return pixels;
}

} // namespace

unsigned int GlTextureCache::Make(int width, int height, const uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return id;
}

void GlTextureCache::Build() {
  const uint8_t white[4] = {255, 255, 255, 255};
  _white = Make(1, 1, white);
  Put("checker", BuiltInSize, BuiltInSize, CheckerPixels().data());
  Put("noise", BuiltInSize, BuiltInSize, NoisePixels().data());
}

void GlTextureCache::Release() {
  for (auto& [name, texture] : _named) glDeleteTextures(1, &texture.Id);
  _named.clear();
  if (_white != 0) glDeleteTextures(1, &_white);
  _white = 0;
}

void GlTextureCache::Put(const std::string& name, int width, int height, const uint8_t* rgba) {
  auto it = _named.find(name);
  // At the same size the storage is overwritten and the GL name stays valid; another size deletes
  // it, so a name from Find must not be kept across Put.
  if (it != _named.end() && it->second.Width == width && it->second.Height == height) {
    glBindTexture(GL_TEXTURE_2D, it->second.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The upload above touches level 0 only; the smaller levels would keep the old image.
    glGenerateMipmap(GL_TEXTURE_2D);
    return;
  }
  if (it != _named.end()) glDeleteTextures(1, &it->second.Id);
  _named[name] = {Make(width, height, rgba), width, height};
}

unsigned int GlTextureCache::ReportMissing(const Material& material) {
  if (_reported.insert(material.Texture).second)
    LogWarning("renderer: material '{}' names texture '{}', which does not exist", material.Name, material.Texture);
  return 0;
}

} // namespace engine
