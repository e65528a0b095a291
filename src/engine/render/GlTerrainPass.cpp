/*
 * Draws listed terrains as one textured quad each and keeps their cell textures in step with the
 * terrains' change counts. Draw finds a terrain's record through FieldOf, lets Sync pack and
 * upload the changed rectangle, then sets that field's uniforms and draws four corners. Records
 * are matched by address and guarded by a weak pointer, and the Listed flags decide which of them
 * survive the call. Build has to succeed before Draw; Release frees the textures, the program and
 * the buffers.
 */
#include "engine/render/GlTerrainPass.h"

#include "engine/render/Camera.h"
#include "engine/render/GlShaderSources.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// The soil border round the field, as a share of its size on each side.
constexpr float Border = 0.03f;
const glm::vec3 SoilColor{0.36f, 0.26f, 0.16f};

} // namespace

void GlTerrainPass::PackTexels(const Terrain& terrain, DetailRect rect, std::span<uint8_t> out) {
  assert(out.size() == static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height) * TexelBytes &&
         "two bytes a cell of the rectangle");
  const auto n = static_cast<size_t>(terrain.DetailResolution());
  const std::span<const int> standing = terrain.DetailLayer(0);
  // A terrain with one layer gets an empty span, which makes the second byte 0 below instead of
  // reading a missing layer.
  const std::span<const int> stubble = terrain.DetailLayerCount() > 1 ? terrain.DetailLayer(1) : std::span<const int>();
  uint8_t* texel = out.data();
  for (int z = rect.Z; z < rect.Z + rect.Height; ++z) {
    const size_t row = n * static_cast<size_t>(z);
    for (int x = rect.X; x < rect.X + rect.Width; ++x, texel += TexelBytes) {
      // Layers are indexed over the full resolution, not the rectangle: with n = 4 and a rectangle
      // at X 1, Z 2, two wide and one high, this reads cells 9 and 10 and writes 4 bytes.
      const size_t i = row + static_cast<size_t>(x);
      texel[0] = standing[i] > 0 ? 255 : 0;
      texel[1] = !stubble.empty() && stubble[i] > 0 ? 255 : 0;
    }
  }
}

bool GlTerrainPass::Build(std::string* error) {
  if (!_program.Build("terrain", glsl::TerrainVertex, glsl::TerrainFragment, error)) return false;
  const auto u = [this](const char* name) { return _program.Uniform(name); };
  // Filled by position, so the names must keep the order in which Uniforms declares its members.
  _u = {u("uViewProj"), u("uCorner"), u("uSize"),     u("uCells"),      u("uCellCount"), u("uCrop"),
        u("uStubble"),  u("uSoil"),   u("uLightDir"), u("uLightColor"), u("uAmbient")};
  const float lo = -Border, hi = 1.0f + Border;
  const float corners[] = {lo, lo, hi, lo, lo, hi, hi, hi};
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  _fields.reserve(8);
  return true;
}

void GlTerrainPass::Release() {
  for (Field& field : _fields) Forget(field);
  _fields.clear();
  _program.Release();
  glDeleteVertexArrays(1, &_vao);
  glDeleteBuffers(1, &_vbo);
  _vao = _vbo = 0;
}

void GlTerrainPass::Forget(Field& field) {
  if (field.Texture != 0) glDeleteTextures(1, &field.Texture);
  field.Texture = 0;
  field.Resolution = 0;
}

// The address is only compared, never followed, so a key whose terrain is gone can stay in the
// list. The returned reference lasts until the next emplace_back or erase moves the fields.
GlTerrainPass::Field& GlTerrainPass::FieldOf(const Terrain& terrain) {
  for (Field& field : _fields) {
    if (field.Key != &terrain) continue;
    if (field.Owner.expired()) {
      // Another terrain lives where an old one did: nothing of the old texture holds.
      Forget(field);
      // Seen still holds the old terrain's count, which does no harm: the zeroed texture makes
      // Sync upload the whole grid.
      field.Owner = terrain.weak_from_this();
    }
    return field;
  }
  Field& field = _fields.emplace_back();
  field.Key = &terrain;
  field.Owner = terrain.weak_from_this();
  return field;
}

size_t GlTerrainPass::Sync(Field& field, const Terrain& terrain) {
  const int n = terrain.DetailResolution();
  // Asked before Seen moves on below, or the changes since the last upload would be missed.
  DetailRect rect = terrain.ChangedSince(field.Seen);
  if (field.Texture == 0 || field.Resolution != n) {
    if (field.Texture == 0) glGenTextures(1, &field.Texture);
    glBindTexture(GL_TEXTURE_2D, field.Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, n, n, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    // No mipmaps exist, and the default minifying filter would need them for the texture to be
    // complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    field.Resolution = n;
    rect = {0, 0, n, n};
  }
  field.Seen = terrain.ChangeCount();
  if (rect.Empty()) return 0;
  const size_t cells = static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height);
  // Grows only for a larger rectangle than any before.
  if (_texels.size() < cells * TexelBytes) _texels.resize(cells * TexelBytes);
  PackTexels(terrain, rect, std::span<uint8_t>(_texels.data(), cells * TexelBytes));
  glBindTexture(GL_TEXTURE_2D, field.Texture);
  // Rows are Width × 2 bytes, so 3 cells take 6; the default alignment of 4 would read each row as
  // 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, rect.X, rect.Z, rect.Width, rect.Height, GL_RG, GL_UNSIGNED_BYTE, _texels.data());
  return cells;
}

GlTerrainPass::Stats GlTerrainPass::Draw(const RenderRegistry& registry, const Camera& camera,
                                         const glm::mat4& viewProj, const Light& light) {
  Stats stats;
  for (Field& field : _fields) field.Listed = false;
  if (!registry.Terrains.Empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A field lies on the ground at its own height: it wins the tie.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the field's depth towards the eye, since GL_LESS alone would reject a
    // fragment at equal depth.
    glPolygonOffset(-1.0f, -4.0f);
    glUseProgram(_program.Id());
    glUniformMatrix4fv(_u.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(_u.LightDir, 1, glm::value_ptr(light.Direction));
    glUniform3fv(_u.LightColor, 1, glm::value_ptr(light.Color));
    glUniform3fv(_u.Ambient, 1, glm::value_ptr(light.Ambient));
    glUniform3fv(_u.Soil, 1, glm::value_ptr(SoilColor));
    glUniform1i(_u.Cells, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
  }
  for (Terrain* terrain : registry.Terrains.Items()) {
    Field& field = FieldOf(*terrain);
    field.Listed = true;
    const int n = terrain->DetailResolution();
    if (n == 0 || terrain->DetailLayerCount() == 0) continue; // no cells to draw
    // Uploads come before the layer test, so a terrain this camera skips still stays current and
    // counts in CellsUploaded.
    stats.CellsUploaded += Sync(field, *terrain);
    const SceneObject& object = terrain->Object();
    // Masking with 31 keeps the shift in range: layer 33 tests bit 1.
    if ((camera.CullingMask & (1u << (object.Layer & 31))) == 0) continue;
    const glm::vec3 corner = object.Position();
    const std::vector<DetailPrototype>& prototypes = terrain->DetailPrototypes();
    const glm::vec4 stubble = prototypes.size() > 1 ? prototypes[1].Colour : glm::vec4(SoilColor, 1.0f);
    // Sync binds nothing when the terrain is unchanged, so the previous field's texture could
    // still be bound.
    glBindTexture(GL_TEXTURE_2D, field.Texture);
    glUniform3fv(_u.Corner, 1, glm::value_ptr(corner));
    glUniform2fv(_u.Size, 1, glm::value_ptr(terrain->Size));
    glUniform2f(_u.CellCount, static_cast<float>(n), static_cast<float>(n));
    glUniform4fv(_u.Crop, 1, glm::value_ptr(prototypes[0].Colour));
    glUniform4fv(_u.Stubble, 1, glm::value_ptr(stubble));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.DrawCalls;
  }
  if (!registry.Terrains.Empty()) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
  }
  // A terrain that left the registry gives its texture back; it is uploaded whole if it returns.
  std::erase_if(_fields, [this](Field& field) {
    if (field.Listed) return false;
    Forget(field);
    return true;
  });
  return stats;
}

} // namespace engine
