/*
 * Draws terrains as flat quads whose look comes from a two-channel texture of their cells. Draw
 * works for one camera: it finds or makes a terrain's entry with FieldOf, lets Sync repack and
 * upload the changed cells, then issues one four-vertex strip. The entries outlive the call, so a
 * second camera in the same frame finds the texture already current. Build must succeed before the
 * first Draw, and Release needs the context still current.
 */
#include "engine/render/GlTerrainPass.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"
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

constexpr const char* TerrainVertex = R"(
layout(location = 0) in vec2 aLocal;
uniform mat4 uViewProj;
uniform vec3 uCorner;
uniform vec2 uSize;
out vec2 vLocal;
out vec2 vWorld;
void main() {
  vLocal = aLocal;
  vec3 world = uCorner + vec3(aLocal.x * uSize.x, 0.0, aLocal.y * uSize.y);
  vWorld = world.xz;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vLocal is 0 … 1 over the field (x, then z), beyond it the border. The texture is sampled
// filtered, so the standing share eases from cell to cell and can serve as a height: its slope
// bends the normal, and crop between a point and the light shades it.
constexpr const char* TerrainFragment = R"(
in vec2 vLocal;
in vec2 vWorld;
uniform sampler2D uCells;
uniform vec2 uCellCount;
uniform vec2 uSize;
uniform vec4 uCrop;
uniform vec4 uStubble;
uniform vec3 uSoil;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

const float CropHeight = 0.35; // world units
const float RowSpacing = 0.5;  // world units between furrows, which run along z
const float PlantsPerUnit = 8.0;

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

float Standing(vec2 uv) {
  bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThan(uv, vec2(1.0)));
  return inside ? texture(uCells, uv).r : 0.0;
}

void main() {
  bool inField = all(greaterThanEqual(vLocal, vec2(0.0))) && all(lessThan(vLocal, vec2(1.0)));
  vec2 state = inField ? texture(uCells, vLocal).rg : vec2(0.0);
  vec2 texel = 1.0 / uCellCount;
  vec2 cellWorld = uSize * texel;
  vec2 slope = vec2(Standing(vLocal + vec2(texel.x, 0.0)) - Standing(vLocal - vec2(texel.x, 0.0)),
                    Standing(vLocal + vec2(0.0, texel.y)) - Standing(vLocal - vec2(0.0, texel.y))) *
               CropHeight / (2.0 * cellWorld);
  vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
  vec3 toLight = -uLightDir;
  vec2 reach = toLight.xz / max(toLight.y, 0.25) * CropHeight;
  float shadow = max(Standing(vLocal + reach / uSize) - state.r, 0.0);

  // Plants at a size of their own, whatever the grid, in rows along z with furrows between.
  vec2 plant = vWorld * PlantsPerUnit;
  float grain = Hash(floor(plant));
  vec2 inPlant = fract(plant) - 0.5;
  float furrow = smoothstep(0.55, 1.0, abs(fract(vWorld.x / RowSpacing) - 0.5) * 2.0);
  vec3 soil = uSoil * (0.85 + 0.2 * Hash(floor(vWorld * 6.0)));
  vec3 crop = uCrop.rgb * (0.84 + 0.3 * grain) * (1.0 - 0.25 * furrow) * (1.08 - 0.45 * dot(inPlant, inPlant));
  // Stubble is short: the soil shows through it, most in the furrows.
  vec3 stubble = mix(soil, uStubble.rgb * (0.82 + 0.12 * grain), 0.72 - 0.3 * furrow);
  vec3 albedo = mix(mix(soil, stubble, state.g), crop, state.r);
  float diffuse = max(dot(normal, toLight), 0.0) * (1.0 - 0.6 * shadow);
  fragColor = vec4(albedo * (uAmbient + uLightColor * diffuse), 1.0);
}
)";

} // namespace

// The rectangle must lie inside the terrain's grid, as cells are indexed without a bounds check.
// Output is packed from the rectangle's own corner: with a resolution of 64 and a rectangle
// starting at X 2, Z 3, the first texel comes from cell 64 * 3 + 2 = 194 and lands at out[0].
void GlTerrainPass::PackTexels(const Terrain& terrain, DetailRect rect, std::span<uint8_t> out) {
  assert(out.size() == static_cast<size_t>(rect.Width) * static_cast<size_t>(rect.Height) * TexelBytes &&
         "two bytes a cell of the rectangle");
  const auto n = static_cast<size_t>(terrain.DetailResolution());
  const std::span<const int> standing = terrain.DetailLayer(0);
  const std::span<const int> stubble = terrain.DetailLayerCount() > 1 ? terrain.DetailLayer(1) : std::span<const int>();
  uint8_t* texel = out.data();
  for (int z = rect.Z; z < rect.Z + rect.Height; ++z) {
    const size_t row = n * static_cast<size_t>(z);
    for (int x = rect.X; x < rect.X + rect.Width; ++x, texel += TexelBytes) {
      const size_t i = row + static_cast<size_t>(x);
      // Only whether the count is above zero matters: a cell holding 1 and one holding 7 both
      // become 255, which the normalised texture format hands the shader as 1.0.
      texel[0] = standing[i] > 0 ? 255 : 0;
      texel[1] = !stubble.empty() && stubble[i] > 0 ? 255 : 0;
    }
  }
}

bool GlTerrainPass::Build(std::string* error) {
  if (!_program.Build("terrain", TerrainVertex, TerrainFragment, error)) return false;
  const auto u = [this](const char* name) { return _program.Uniform(name); };
  // Positional: the names must stay in the order in which Uniforms declares its members, or values
  // would go to the wrong uniforms.
  _u = {u("uViewProj"), u("uCorner"), u("uSize"),     u("uCells"),      u("uCellCount"), u("uCrop"),
        u("uStubble"),  u("uSoil"),   u("uLightDir"), u("uLightColor"), u("uAmbient")};
  // The quad runs from -0.03 to 1.03 of the field, so for a size of 100 it reaches 3 units past
  // each edge, and the fragment shader paints that strip as soil.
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
  // Zeroed names make a second call harmless for these two, since GL ignores deletes of name 0.
  _vao = _vbo = 0;
}

// Clearing both texture and resolution makes the next Sync allocate afresh and upload everything,
// so the old Seen need not be reset.
void GlTerrainPass::Forget(Field& field) {
  if (field.Texture != 0) glDeleteTextures(1, &field.Texture);
  field.Texture = 0;
  field.Resolution = 0;
}

// The returned reference points into _fields and holds only until the next call, which may grow
// the vector. Terrains must be owned by a shared_ptr: without one the weak reference would count
// as expired at once and the texture would be rebuilt on every call.
GlTerrainPass::Field& GlTerrainPass::FieldOf(const Terrain& terrain) {
  for (Field& field : _fields) {
    if (field.Key != &terrain) continue;
    if (field.Owner.expired()) {
      // Another terrain lives where an old one did: nothing of the old texture holds.
      Forget(field);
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
  DetailRect rect = terrain.ChangedSince(field.Seen);
  // A new or resized texture has no defined contents, so whatever rectangle the terrain reported
  // is replaced by the whole grid.
  if (field.Texture == 0 || field.Resolution != n) {
    if (field.Texture == 0) glGenTextures(1, &field.Texture);
    glBindTexture(GL_TEXTURE_2D, field.Texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, n, n, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level. GL's default minifying filter expects mipmaps and would
    // leave it incomplete.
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
  // Rows are tightly packed at two bytes a cell. GL's default alignment of 4 would expect a row of
  // 3 cells to take 8 bytes instead of 6, and the rows would slide out of place.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, rect.X, rect.Z, rect.Width, rect.Height, GL_RG, GL_UNSIGNED_BYTE, _texels.data());
  return cells;
}

GlTerrainPass::Stats GlTerrainPass::Draw(const RenderRegistry& registry, const Camera& camera,
                                         const glm::mat4& viewProj, const Light& light) {
  Stats stats;
  for (Field& field : _fields) field.Listed = false;
  // With no terrains the GL state is left alone, yet the clean-up at the end still runs and frees
  // the last textures.
  if (!registry.Terrains.Empty()) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // A field lies on the ground at its own height: it wins the tie.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the field towards the viewer in depth. Under GL_LESS an equal depth
    // would be rejected.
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
    // Marked before the skips below, so a terrain that is empty or hidden from this camera keeps
    // its entry.
    field.Listed = true;
    const int n = terrain->DetailResolution();
    if (n == 0 || terrain->DetailLayerCount() == 0) continue; // no cells to draw
    // Runs before the layer test, so changes are uploaded even when this camera does not show the
    // terrain.
    stats.CellsUploaded += Sync(field, *terrain);
    const SceneObject& object = terrain->Object();
    // The & 31 keeps the shift within 32 bits: layer 3 tests the bit of value 8, and layer 35
    // would test the same one.
    if ((camera.CullingMask & (1u << (object.Layer & 31))) == 0) continue;
    const glm::vec3 corner = object.Position();
    const std::vector<DetailPrototype>& prototypes = terrain->DetailPrototypes();
    const glm::vec4 stubble = prototypes.size() > 1 ? prototypes[1].Colour : glm::vec4(SoilColor, 1.0f);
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
