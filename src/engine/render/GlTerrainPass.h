#pragma once
// The OpenGL renderer's drawing of terrains: each enabled Terrain of the registry as a field's
// ground, flat at its object's height, from its corner over Size. Standing crop (layer 0 above 0)
// in prototype 0's colour, raised a little by a height trick in the shader so it shades and casts
// a short shadow where it meets the cut; stubble (layer 1 above 0) in prototype 1's colour; bare
// soil where neither layer holds anything and in a border round the field. Per-cell noise and
// furrows along z let the cells read as plants in rows.
//
// The layers reach the GPU as one texture a terrain, two bytes a cell. After a change only the
// rectangle Terrain::ChangedSince names is packed and uploaded again; a terrain that leaves the
// registry loses its texture and is uploaded whole when it comes back.
//
// Built, used and released on the renderer's thread with its context current; the destructor
// touches no GL (the context may already be gone). Steady frames allocate nothing.
#include "engine/render/GlProgram.h"
#include "engine/terrain/Terrain.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
struct RenderRegistry;

class GlTerrainPass {
public:
  // Bytes a cell in the texture and in PackTexels' output.
  static constexpr int TexelBytes = 2;
  // The texels of the rectangle, rows of constant z, x inner: per cell 255 or 0 for standing crop
  // (layer 0 above 0), then the same for stubble (layer 1 above 0, when the terrain has it).
  static void PackTexels(const Terrain& terrain, DetailRect rect, std::span<uint8_t> out);

  struct Light {
    glm::vec3 Direction; // the way the light travels, unit length
    glm::vec3 Color;
    glm::vec3 Ambient;
  };
  // What one Draw did.
  struct Stats {
    int DrawCalls = 0;
    size_t CellsUploaded = 0;
  };

  // False, with the shader's log in *error, when the program does not build.
  bool Build(std::string* error);
  void Release();
  // Brings each listed terrain's texture up to date and draws those the camera sees, depth tested
  // against what is drawn already and drawn over a ground plane at the same height.
  Stats Draw(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj, const Light& light);

private:
  struct Field {
    const Terrain* Key = nullptr;
    std::weak_ptr<const Component> Owner; // expired: the key is another terrain's address now
    unsigned int Texture = 0;
    int Resolution = 0;
    uint64_t Seen = 0; // the terrain's ChangeCount at the last upload
    bool Listed = false;
  };
  Field& FieldOf(const Terrain& terrain);
  // Uploads what changed since the last upload; the cells uploaded.
  size_t Sync(Field& field, const Terrain& terrain);
  void Forget(Field& field);

  struct Uniforms {
    int ViewProj, Corner, Size, Cells, CellCount, Crop, Stubble, Soil, LightDir, LightColor, Ambient;
  };
  GlProgram _program;
  Uniforms _u{};
  unsigned int _vao = 0;
  unsigned int _vbo = 0;
  std::vector<Field> _fields;
  std::vector<uint8_t> _texels; // one changed rectangle, packed for upload
};

} // namespace engine
