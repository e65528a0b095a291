/*
 * Draws frames with OpenGL: Create compiles the programs and builds the buffers, then Render draws
 * into a frame buffer of its own and copies the result to the surface if that presents. For a
 * camera, DrawMeshes, the terrain pass and DrawParticles run in turn; DrawInterface follows once,
 * after the last camera. Gpu holds the GL names and the scratch lists reused between frames, and
 * finds the visible pieces and their level of detail. Passes build on GL state left by earlier
 * ones, and the surface's context must be current while they run.
 */
#include "engine/render/GlRenderer.h"

#include "engine/log/Log.h"
#include "engine/platform/GlSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTerrainPass.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/UiBatcher.h"
#include "engine/scene/SceneObject.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

// Shaders: GLSL that both desktop 3.30 core and ES 3.00 take; GlProgram adds the #version line.
constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvScale;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// uLightDir is the way the light travels, so it is negated to point at the light. The normal is
// normalised again because interpolation across a triangle shortens it. Alpha is written as 1:
// meshes are opaque whatever their colour's alpha.
constexpr const char* LitFragment = R"(
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec4 albedo = uColor * texture(uTexture, vUv);
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse) + uEmission, 1.0);
}
)";

// The same lighting with the transform and colours per instance; the normal matrix's columns
// carry the emission in their w.
constexpr const char* LitInstancedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aNormalX;
layout(location = 8) in vec4 aNormalY;
layout(location = 9) in vec4 aNormalZ;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec2 uUvScale;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
  vNormal = mat3(aNormalX.xyz, aNormalY.xyz, aNormalZ.xyz) * aNormal;
  vUv = aUv * uUvScale;
  vColor = aColor;
  vEmission = vec3(aNormalX.w, aNormalY.w, aNormalZ.w);
  gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0));
}
)";

// Colour and emission are flat because they are the same at all of an instance's vertices.
// UNTEXTURED removes the sampler as well as the sample, so that variant has no uTexture to set.
constexpr const char* LitInstancedFragment = R"(
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifndef UNTEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDir), 0.0);
#ifdef UNTEXTURED
  vec4 albedo = vColor;
#else
  vec4 albedo = vColor * texture(uTexture, vUv);
#endif
  fragColor = vec4(albedo.rgb * (uAmbient + uLightColor * diffuse) + vEmission, 1.0);
}
)";

// Built UNTEXTURED for the materials without a texture (most): a software rasteriser pays for
// every sample, and multiplying by the 1 x 1 white texture changes nothing.
constexpr const char* UntexturedDefine = "#define UNTEXTURED\n";

// Corners run from -0.5 to 0.5, so aCenterSize.w is the full width of the square, in world units.
// vCorner is doubled to run from -1 to 1, which puts the rim of the disc at length 1.
constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 p = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
  vCorner = aCorner * 2.0;
  vColor = aColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Opaque out to 0.45 of the radius, then fading to nothing at the rim: at 0.725, halfway, soft is
// 0.5. The quad's corners lie at length 1.41 and are discarded, which makes the square a disc.
constexpr const char* ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.45, 1.0, length(vCorner));
  if (soft <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

// The fragment shader reads aParams as three switches. x is the corner radius, and a negative one
// skips the edge test. y is the share of a clockwise sweep that shows, with 1 showing all of it. z
// picks the source: 0 plain colour, 1 texture, 2 distance field, 3 icon.
constexpr const char* UiVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec3 aParams;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out vec3 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vParams = aParams;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Derivatives are taken outside any branch: neighbouring pixels may belong to other quads.
constexpr const char* UiFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec3 vParams;
uniform sampler2D uTexture;
uniform sampler2D uIcons;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 icon = texture(uIcons, vUv);
  float field = texel.r;
  float fieldWidth = max(fwidth(field), 1e-4);
  float radius = min(vParams.x, min(vHalfSize.x, vHalfSize.y));
  vec2 q = abs(vLocal) - vHalfSize + vec2(max(radius, 0.0));
  float edge = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - max(radius, 0.0);
  float edgeWidth = max(fwidth(edge), 1e-4);

  vec4 color = vColor;
  if (vParams.z > 2.5) {
    color = vec4(icon.rgb / max(icon.a, 1.0 / 255.0), icon.a * vColor.a);
  } else if (vParams.z > 1.5) {
    color.a *= clamp((field - 0.5) / fieldWidth + 0.5, 0.0, 1.0);
  } else if (vParams.z > 0.5) {
    color *= texel;
  }
  if (vParams.x >= 0.0) color.a *= clamp(0.5 - edge / edgeWidth, 0.0, 1.0);
  if (vParams.y < 1.0) {
    // Clockwise from twelve o'clock.
    float turn = atan(vLocal.x, vLocal.y) / 6.28318531;
    if (turn < 0.0) turn += 1.0;
    if (turn > vParams.y) discard;
  }
  if (color.a <= 0.0) discard;
  fragColor = color;
}
)";

// Together with std::equal_to<>, is_transparent lets the texture map be searched by a string_view
// without building a std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Both vertex arrays read the same Vbo and Ibo, so the buffers are uploaded once. A level that
// BuildMeshes skips keeps its zeros.
struct UnitMesh {
  GLuint Vao = 0;          // for one piece a call
  GLuint InstancedVao = 0; // the same vertices, with the instance data beside them
  GLuint Vbo = 0;
  GLuint Ibo = 0;
  ShapeSides Sides; // which of its indices face an eye; the whole shape comes first
};

// The largest radius on screen, in pixels, that each level of detail of the round shapes draws:
// beyond it the polygon's edge strays more than MaxEdgeError pixels from the true outline (a
// crop unit on a pile, some 12 pixels wide at 540 x 960, is then a six-sided prism).
constexpr float MaxEdgeError = 1.0f;
std::array<float, PrimitiveMesh::DetailLevels> DetailRadii() {
  std::array<float, PrimitiveMesh::DetailLevels> radii{};
  for (int level = 0; level < PrimitiveMesh::DetailLevels; ++level) {
    const float slices = static_cast<float>(PrimitiveMesh::SlicesAt(level));
    // The middle of a polygon's edge lies at r × cos(π / n) from the centre, so it strays by r ×
    // (1 - cos(π / n)). With six slices that is 0.134 r, which reaches one pixel at a radius of
    // about 7.5.
    radii[static_cast<size_t>(level)] = MaxEdgeError / (1.0f - std::cos(std::numbers::pi_v<float> / slices));
  }
  return radii;
}
const std::array<float, PrimitiveMesh::DetailLevels> DetailRadius = DetailRadii();

// The instanced program's attributes from location 3 on, one vec4 each.
struct MeshInstance {
  glm::mat4 Model;
  std::array<glm::vec4, 3> NormalEmission; // normal matrix columns; emission in w
  glm::vec4 Color;
};
// Must agree with the locations in LitInstancedVertex: the model matrix takes 3 to 6, the normal
// columns 7 to 9 and the colour 10.
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint InstanceAttributes = sizeof(MeshInstance) / sizeof(glm::vec4);
// PointInstances finds attribute i at i × 16 bytes, so any padding or extra member would shift
// what the shader reads.
static_assert(sizeof(MeshInstance) == 8 * sizeof(glm::vec4), "instance data is tightly packed vec4s");

// One unit primitive of a visible mesh, ready to draw.
struct DrawnPiece {
  const UnitMesh* Drawn = nullptr; // its vertices at its level of detail
  UnitShape Shape = UnitShape::Box;
  int Level = 0; // of detail
  glm::mat4 World{1.0f};
  glm::mat3 Normal{1.0f}; // World's inverse transpose
  // A mirroring transform reverses the winding of the triangles, so the front face has to be
  // swapped while the piece is drawn.
  bool Mirrored = false;
  ShapeSides::Range Indices; // what faces the camera
  GLuint Texture = 0;
  glm::vec2 UvScale{1.0f};
  glm::vec4 Color{1.0f};
  glm::vec3 Emission{0.0f};
};

// Pieces drawn by one instanced call: what they share that is not per instance.
struct MeshBatch {
  // Points into Gpu's Meshes, so comparing pointers compares shape and level of detail at once.
  const UnitMesh* Drawn = nullptr;
  ShapeSides::Range Indices;
  GLuint Texture = 0;
  glm::vec2 UvScale{1.0f};
  bool Mirrored = false;
  size_t First = 0; // into the instances in batch order
  size_t Count = 0;

  // The index range is part of the match: two boxes seen from different sides draw different
  // triangles and cannot share a call. Mirrored is too, as the front face is set per call.
  bool Takes(const DrawnPiece& piece) const {
    return Drawn == piece.Drawn && Indices == piece.Indices && Texture == piece.Texture && UvScale == piece.UvScale &&
           Mirrored == piece.Mirrored;
  }
};

// The size is kept so that PutTexture can tell whether new pixels fit the existing storage.
struct Texture {
  GLuint Id = 0;
  int Width = 0;
  int Height = 0;
};

// With a buffer bound, OpenGL takes its "pointer" arguments as byte offsets into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

std::vector<uint8_t> CheckerPixels() {
  constexpr int Size = 64;
  std::vector<uint8_t> pixels(Size * Size * 4);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      // Squares of 8 pixels: (0, 0) gives 200, and (8, 0) gives 255. Eight squares to a side is an
      // even number, so the pattern goes on unbroken when the texture repeats.
      const uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 200;
      uint8_t* p = &pixels[static_cast<size_t>(y * Size + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return pixels;
}

std::vector<uint8_t> NoisePixels() {
  constexpr int Size = 64;
  std::vector<uint8_t> pixels(Size * Size * 4);
  // A fixed start makes the speckle the same in every run.
  uint32_t state = 0x9E3779B9u;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Unsigned arithmetic wraps, as this kind of generator expects. The top byte is used below
    // because the low bits of such a sequence repeat after a short while; % 41 then gives 0 to 40,
    // hence greys from 215 to 255.
    state = state * 1664525u + 1013904223u;
    // Light speckle around white, so it tints rather than darkens a material.
    const auto v = static_cast<uint8_t>(215 + (state >> 24) % 41);
    pixels[i] = pixels[i + 1] = pixels[i + 2] = v;
    pixels[i + 3] = 255;
  }
  return pixels;
}

} // namespace

// Everything that needs the GL context, kept out of the header. It sits on the heap at a fixed
// address, which the batcher's texture lookup relies on.
struct GlRenderer::Gpu {
  // Expires with the context. The destructor, Finish and ReadPixels look at it before they call
  // OpenGL, because the surface may be gone first.
  std::weak_ptr<const void> Context;

  GlProgram Lit;
  GlProgram LitInstanced;
  GlProgram LitInstancedPlain;
  GlProgram Particles;
  GlProgram Ui;
  GlTerrainPass Terrain;
  // Uniform locations, looked up once in Create. The initialisers there go by position, so the
  // order of these names must match them.
  struct {
    int Model, ViewProj, NormalMatrix, UvScale, Color, Emission, LightDir, LightColor, Ambient, Texture;
  } LitU{};
  struct {
    int ViewProj, UvScale, LightDir, LightColor, Ambient, Texture;
  } LitInstancedU{};
  // There is no UvScale here: the vertex shader still computes vUv, but the untextured fragment
  // shader does not read it.
  struct {
    int ViewProj, LightDir, LightColor, Ambient;
  } LitInstancedPlainU{};
  struct {
    int ViewProj, Right, Up;
  } ParticleU{};
  struct {
    int Transform, Texture, Icons;
  } UiU{};

  // By shape, then level of detail.
  std::array<std::array<UnitMesh, PrimitiveMesh::DetailLevels>, UnitShapeCount> Meshes{};
  bool DetailBySize = true;
  // Off, it disables both the frustum test and the choice of camera-facing triangles, so whole
  // shapes are sent.
  bool Culling = true;
  // Triangles sent between flushes; 0 never flushes.
  int FlushEvery = 0;
  GLuint MeshInstanceVbo = 0;
  size_t MeshInstanceCapacity = 0; // bytes
  // A camera's visible pieces: gathered in registry order with their batch and depth, then laid
  // out by batch, nearest first.
  struct PieceKey {
    uint32_t Batch;
    float Depth;
    uint32_t Index; // into Gathered
    // std::sort does not keep equal elements in order; the index as last resort makes the order,
    // and so the picture, the same each time.
    bool operator<(const PieceKey& other) const {
      if (Batch != other.Batch) return Batch < other.Batch;
      if (Depth != other.Depth) return Depth < other.Depth;
      return Index < other.Index;
    }
  };
  // Cleared rather than freed between cameras, so that their memory is reused.
  std::vector<MeshBatch> Batches;
  std::vector<PieceKey> Keys;
  std::vector<MeshInstance> Gathered;
  std::vector<MeshInstance> Ordered;
  std::unordered_map<std::string, Texture, NameHash, std::equal_to<>> Textures;
  // Names already warned about; without it a missing texture would be logged once a frame for each
  // mesh that uses it.
  std::unordered_set<std::string> ReportedTextures;
  // One white pixel, bound wherever a draw has no texture of its own. DrawMeshes also compares
  // against it to choose the untextured program.
  GLuint White = 0;

  GLuint Fbo = 0;
  GLuint ColorBuffer = 0;
  GLuint DepthBuffer = 0;
  glm::ivec2 FrameSize{0};
  // True once Render has filled the frame buffer at its current size; ReadPixels refuses until
  // then.
  bool HasFrame = false;

  GLuint QuadVao = 0;
  GLuint QuadVbo = 0;
  GLuint InstanceVbo = 0;
  // The size of the buffer's storage as Stream last allocated it, not the bytes in use.
  size_t InstanceCapacity = 0;      // bytes
  std::vector<glm::vec4> Instances; // centre and size, then colour, per particle

  GLuint UiVao = 0;
  GLuint UiVbo = 0;
  GLuint UiIbo = 0;
  size_t UiVertexCapacity = 0; // bytes
  size_t UiQuadCapacity = 0;
  UiBatcher Batcher;

  std::shared_ptr<const IconAtlas> Icons;
  GLuint IconTexture = 0;
  std::unique_ptr<FontAtlas> Font;
  GLuint FontTexture = 0;
  // The atlas version last uploaded; UploadFont compares it with the font's own.
  uint64_t FontVersion = 0;

  // The frame's cameras, lowest Depth first. Render refills it, and DrawInterface takes the last
  // one when no camera is flagged main.
  std::vector<Camera*> Cameras;

  GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. The default alignment of 4 would misread rows whose length is not a
    // multiple of four, as in the font's single-channel bitmap, so the uploads here all set 1.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
  }

  // Pixels of the same size are replaced in place and the GL name stays. Another size needs new
  // storage: the old texture is deleted and the entry gets a new name, so GL names must not be
  // kept across calls.
  void PutTexture(const std::string& name, int width, int height, const uint8_t* rgba) {
    auto it = Textures.find(name);
    if (it != Textures.end() && it->second.Width == width && it->second.Height == height) {
      glBindTexture(GL_TEXTURE_2D, it->second.Id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
      // The smaller mipmaps still hold the old picture until they are generated again.
      glGenerateMipmap(GL_TEXTURE_2D);
      return;
    }
    if (it != Textures.end()) glDeleteTextures(1, &it->second.Id);
    Textures[name] = {MakeTexture(width, height, rgba), width, height};
  }

  // Returns 0 for an unknown name, a value glGenTextures does not hand out.
  GLuint FindTexture(const std::string& name) const {
    auto it = Textures.find(name);
    return it == Textures.end() ? 0 : it->second.Id;
  }

  // Binds the mesh's vertices and indices to the vertex array that is bound.
  static void PointVertices(const UnitMesh& mesh) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
    // This binding is stored in the vertex array, whereas the array buffer's is not: the attribute
    // pointers below capture it one by one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, Uv)));
  }

  // OpenGL ignores the name 0 when deleting, so levels that were never built can pass through here
  // as well.
  static void ReleaseMesh(UnitMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.Vao);
    glDeleteVertexArrays(1, &mesh.InstancedVao);
    glDeleteBuffers(1, &mesh.Vbo);
    glDeleteBuffers(1, &mesh.Ibo);
    mesh = {};
  }

  // Points the bound vertex array's instance attributes at the instance buffer from `first` on:
  // without a base instance in GL 3.3 / ES 3.0, each batch moves the pointers instead.
  void PointInstances(size_t first) const {
    // The pointers capture the buffer bound at this moment. An instance is 128 bytes, so with
    // first = 10 attribute 2 starts at 10 × 128 + 2 × 16 = 1312.
    glBindBuffer(GL_ARRAY_BUFFER, MeshInstanceVbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint i = 0; i < InstanceAttributes; ++i)
      glVertexAttribPointer(FirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(first * sizeof(MeshInstance) + i * sizeof(glm::vec4)));
  }

  void BuildMeshes() {
    glGenBuffers(1, &MeshInstanceVbo);
    // One counter runs over shapes and levels. If there were three levels, m = 7 would be shape 2
    // at level 1.
    for (int m = 0; m < UnitShapeCount * PrimitiveMesh::DetailLevels; ++m) {
      const int s = m / PrimitiveMesh::DetailLevels, level = m % PrimitiveMesh::DetailLevels;
      // The entry stays zero. LevelOf starts at the shape's coarsest level and only goes finer, so
      // it cannot pick one of these.
      if (level > PrimitiveMesh::CoarsestLevel(static_cast<UnitShape>(s))) continue; // never drawn
      const PrimitiveMesh data = PrimitiveMesh::Build(static_cast<UnitShape>(s), level);
      UnitMesh& mesh = Meshes[static_cast<size_t>(s)][static_cast<size_t>(level)];
      // The index buffer binding belongs to the bound vertex array: keep the last shape's out of it.
      glBindVertexArray(0);
      glGenBuffers(1, &mesh.Vbo);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.Vbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.Vertices.size() * sizeof(MeshVertex)),
                   data.Vertices.data(), GL_STATIC_DRAW);
      glGenBuffers(1, &mesh.Ibo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Ibo);
      // Sixteen-bit indices, matching the GL_UNSIGNED_SHORT in the draw calls and the
      // sizeof(uint16_t) in their offsets.
      const std::vector<uint16_t> indices = data.RotatedIndices();
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                   GL_STATIC_DRAW);
      mesh.Sides = data.Sides;

      glGenVertexArrays(1, &mesh.Vao);
      glBindVertexArray(mesh.Vao);
      PointVertices(mesh);
      glGenVertexArrays(1, &mesh.InstancedVao);
      glBindVertexArray(mesh.InstancedVao);
      PointVertices(mesh);
      for (GLuint i = 0; i < InstanceAttributes; ++i) {
        glEnableVertexAttribArray(FirstInstanceAttribute + i);
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(FirstInstanceAttribute + i, 1);
      }
      PointInstances(0);
    }
    glBindVertexArray(0);
  }

  // The coarsest level whose outline stays within MaxEdgeError pixels of the piece's on screen.
  static int LevelOf(const DrawnPiece& piece, const glm::vec4& depthRow, float focal) {
    // Straight edges look the same at any size, so these shapes use level 0.
    if (piece.Shape == UnitShape::Box || piece.Shape == UnitShape::Plane) return 0;
    const glm::mat4& m = piece.World;
    // The clip-space w of the piece's origin, which for a perspective camera is its distance along
    // the view direction.
    const float w = glm::dot(depthRow, m[3]);
    // The unit shape's radius is half its width along each axis its slices go round: a
    // cylinder's or cone's height does not bend its outline, a sphere's stacks do.
    const glm::vec3 squared(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                            glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
    // Compared as squares so that one square root is enough.
    const float across = std::max(squared.x, squared.z); // widths squared
    const float radius = 0.5f * std::sqrt(piece.Shape == UnitShape::Sphere ? std::max(across, squared.y) : across);
    // Near or across the camera's plane the size on screen is unbounded.
    if (w <= radius) return 0;
    // With a 60° field of view and 960 pixels of height, focal is about 831, so a radius of 0.05
    // at distance 10 covers about 4.2 pixels.
    const float pixels = radius * focal / w;
    // Steps from coarse to fine until the radius is within the level's limit. Level 0 takes
    // whatever is larger still.
    int level = PrimitiveMesh::CoarsestLevel(piece.Shape);
    while (level > 0 && pixels > DetailRadius[static_cast<size_t>(level)]) --level;
    return level;
  }

  // Calls draw(piece) for each unit primitive of each mesh the camera draws and can see, in the
  // registry's order; counts the meshes it skips.
  template <typename Draw>
  void ForEachVisiblePiece(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj,
                           RenderStats& stats, Draw&& draw) {
    const Frustum frustum = Frustum::FromViewProjection(viewProj);
    // A length r at clip depth w spans r * focal / w pixels: a perspective view-projection's
    // second row is the vertical focal length times a unit vector, its last row gives w.
    const glm::vec4 depthRow(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
    // Half the frame's height because clip space spans two units: 60° gives a row of length 1.732,
    // and 480 × 1.732 is about 831 pixels.
    const float focal =
        0.5f * static_cast<float>(FrameSize.y) * glm::length(glm::vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1]));
    // The last column of the inverted view matrix is the camera's position in the world.
    const glm::vec3 eye(glm::inverse(camera.ViewMatrix())[3]);
    // Siblings come in runs (a pile's units): their parent's transform is worked out once a run.
    const SceneObject* parent = nullptr;
    // Kept for this one walk only, since objects may move before the next. It is not used while
    // parent is null.
    glm::mat4 parentWorld(1.0f);
    for (MeshRenderer* renderer : registry.Meshes.Items()) {
      const Mesh* mesh = renderer->GetMesh();
      const SceneObject& object = renderer->Object();
      // & 31 keeps the shift inside the 32-bit mask. An object on layer 3 is drawn when bit 3, of
      // value 8, is set.
      if (mesh == nullptr || (camera.CullingMask & (1u << (object.Layer & 31))) == 0) continue;
      if (object.Parent() != parent) {
        parent = object.Parent();
        parentWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
      }
      glm::mat4 model = parent ? parentWorld * object.LocalMatrix() : object.LocalMatrix();
      const glm::vec3 deform = renderer->DeformScale();
      // Scaling the first three columns equals multiplying by a scale matrix on the right: the
      // mesh stretches along its own axes and its position stays. It comes before the bounds test
      // so that the sphere covers the stretched shape.
      model[0] *= deform.x;
      model[1] *= deform.y;
      model[2] *= deform.z;
      if (Culling && !frustum.Intersects(mesh->Bounds().Transformed(model))) {
        ++stats.MeshesCulled;
        continue;
      }
      // One object serves all parts of the mesh: texture and emission are set once here, colour
      // per part and the rest per primitive. A callback that keeps a piece must copy it.
      DrawnPiece piece;
      piece.Texture = White;
      const Material* material = renderer->SharedMaterial.get();
      if (material && !material->Texture.empty()) {
        // A name that is not found leaves the white texture and a scale of 1, so the mesh still
        // draws in its plain colour.
        if (GLuint found = FindTexture(material->Texture)) {
          piece.Texture = found;
          piece.UvScale = material->TextureScale;
        } else if (!ReportedTextures.contains(material->Texture)) {
          ReportedTextures.insert(material->Texture);
          LogWarning("renderer: material '{}' names texture '{}', which does not exist", material->Name,
                     material->Texture);
        }
      }
      const glm::vec4 color = renderer->DrawnColor();
      piece.Emission = glm::vec3(renderer->DrawnEmission());
      for (const MeshPart& part : mesh->Parts()) {
        // Builds translation times rotation directly: writing the offset into the last column
        // saves a matrix product.
        glm::mat4 partLocal = glm::mat4_cast(part.Rotation);
        partLocal[3] = glm::vec4(part.Offset, 1.0f);
        const glm::mat4 partMatrix = model * partLocal;
        piece.Color = color * part.Tint;
        std::array<PrimitivePiece, 3> pieces;
        const int count = PiecesOf(part, pieces);
        for (int i = 0; i < count; ++i) {
          piece.World = partMatrix * pieces[static_cast<size_t>(i)].Transform;
          const float det = glm::determinant(glm::mat3(piece.World));
          // Such a matrix has no usable inverse, and the normals below would become infinite or
          // NaN. The limit corresponds to a cube 0.0001 on a side.
          if (std::abs(det) < 1e-12f) continue; // flattened to nothing
          // A scale of (-1, 1, 1), for example, has determinant -1 and mirrors, while two negative
          // axes cancel out to a rotation.
          piece.Mirrored = det < 0.0f;
          piece.Shape = pieces[static_cast<size_t>(i)].Shape;
          piece.Level = DetailBySize ? LevelOf(piece, depthRow, focal) : 0;
          piece.Drawn = &Meshes[static_cast<size_t>(piece.Shape)][static_cast<size_t>(piece.Level)];
          // The inverse transpose keeps normals perpendicular to their surfaces under uneven
          // scale, where the plain matrix would tilt them.
          piece.Normal = glm::inverseTranspose(glm::mat3(piece.World));
          // The eye in the piece's own space: World's inverse is the normal matrix transposed.
          piece.Indices =
              Culling ? piece.Drawn->Sides.Facing(glm::transpose(piece.Normal) * (eye - glm::vec3(piece.World[3])))
                      : piece.Drawn->Sides.Whole();
          draw(piece);
        }
      }
    }
  }

  void BuildParticleBuffers() {
    // In triangle strip order: bottom left, bottom right, top left, top right make two triangles
    // out of four vertices.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &QuadVao);
    glBindVertexArray(QuadVao);
    glGenBuffers(1, &QuadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, QuadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    glGenBuffers(1, &InstanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, InstanceVbo);
    // Matches the layout of Instances: a vec4 of centre and size, then a vec4 of colour, 32 bytes
    // a particle. Both advance once per instance, while the corner advances per vertex.
    const auto stride = static_cast<GLsizei>(2 * sizeof(glm::vec4));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, Offset(0));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(sizeof(glm::vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
  }

  void BuildUiBuffers() {
    glGenVertexArrays(1, &UiVao);
    glBindVertexArray(UiVao);
    glGenBuffers(1, &UiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, UiVbo);
    glGenBuffers(1, &UiIbo);
    // Bound while UiVao is bound, so the vertex array remembers it; DrawInterface then needs to
    // bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, UiIbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    struct Attribute {
      GLint Size;
      size_t At;
    };
    // The position in this list is the attribute's location in UiVertexShader, so the two must
    // change together.
    const Attribute attributes[] = {{3, offsetof(UiVertex, Position)}, {2, offsetof(UiVertex, Uv)},
                                    {4, offsetof(UiVertex, Color)},    {2, offsetof(UiVertex, Local)},
                                    {2, offsetof(UiVertex, HalfSize)}, {3, offsetof(UiVertex, Params)}};
    for (GLuint i = 0; i < std::size(attributes); ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, attributes[i].Size, GL_FLOAT, GL_FALSE, stride, Offset(attributes[i].At));
    }
    glBindVertexArray(0);
  }

  void BuildFont(const std::filesystem::path& path) {
    std::string error;
    Font = FontAtlas::Load(path, &error);
    // A missing font is not fatal: Font stays null, the renderer is still created and the rest of
    // the interface draws.
    if (!Font) {
      LogError("renderer: {}; text will not be drawn", error);
      return;
    }
    glGenTextures(1, &FontTexture);
    glBindTexture(GL_TEXTURE_2D, FontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::AtlasSize, FontAtlas::AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 Font->Pixels().data());
    // There are no mipmaps here, and the default minifying filter wants them: without this line
    // the texture would count as incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    FontVersion = Font->Version();
  }

  // Must run after the batcher has laid out the frame's text, which can bake new glyphs, and
  // before that text is drawn. The whole atlas is sent again, but only when its version has moved.
  void UploadFont() {
    if (!Font || Font->Version() == FontVersion) return;
    glBindTexture(GL_TEXTURE_2D, FontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::AtlasSize, FontAtlas::AtlasSize, GL_RED, GL_UNSIGNED_BYTE,
                    Font->Pixels().data());
    FontVersion = Font->Version();
  }

  void EnsureFrameBuffer(glm::ivec2 size) {
    if (Fbo != 0 && size == FrameSize) return;
    // The three names are made once. A resize gives the same renderbuffers new storage.
    if (Fbo == 0) {
      glGenFramebuffers(1, &Fbo);
      glGenRenderbuffers(1, &ColorBuffer);
      glGenRenderbuffers(1, &DepthBuffer);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, ColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, DepthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, Fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ColorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, DepthBuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
      LogError("renderer: the {} × {} frame buffer is incomplete (status 0x{:x})", size.x, size.y, status);
    FrameSize = size;
    // New storage has undefined contents, so there is nothing to read back until Render finishes.
    HasFrame = false;
  }

  // Grows a stream buffer to hold `bytes` and fills it.
  static void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
      // At least doubling keeps reallocations rare: with 1000 bytes held, 1200 wanted allocates
      // 2000, and a later 1800 fits.
      capacity = std::max(bytes, capacity * 2);
      glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
  }

  // Quad indices depend only on how many there are, so the buffer is rebuilt just when more are
  // needed. It starts at 256 quads or more and at least doubles after that.
  void EnsureQuadIndices(size_t quads) {
    if (quads <= UiQuadCapacity) return;
    UiQuadCapacity = std::max(quads, std::max<size_t>(UiQuadCapacity * 2, 256));
    std::vector<uint32_t> indices(UiQuadCapacity * 6);
    for (size_t q = 0; q < UiQuadCapacity; ++q) {
      const auto v = static_cast<uint32_t>(q * 4);
      // Two triangles sharing the diagonal from the first to the third corner; quad 1 becomes 4,
      // 5, 6, 4, 6, 7.
      const uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
      std::copy(std::begin(pattern), std::end(pattern), indices.begin() + static_cast<ptrdiff_t>(q * 6));
    }
    // The element buffer binding goes into whichever vertex array is bound, so UiVao has to be
    // bound first.
    glBindVertexArray(UiVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, UiIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }

  // Needs the context to be current. Most names are not reset to 0, so it is for the end of the
  // renderer's life and not for starting afresh.
  void Release() {
    Lit.Release();
    LitInstanced.Release();
    LitInstancedPlain.Release();
    Particles.Release();
    Ui.Release();
    Terrain.Release();
    for (auto& levels : Meshes)
      for (UnitMesh& mesh : levels) ReleaseMesh(mesh);
    for (auto& [name, texture] : Textures) glDeleteTextures(1, &texture.Id);
    Textures.clear();
    const GLuint textures[] = {White, FontTexture, IconTexture};
    glDeleteTextures(3, textures);
    glDeleteFramebuffers(1, &Fbo);
    const GLuint renderbuffers[] = {ColorBuffer, DepthBuffer};
    glDeleteRenderbuffers(2, renderbuffers);
    const GLuint arrays[] = {QuadVao, UiVao};
    glDeleteVertexArrays(2, arrays);
    const GLuint buffers[] = {QuadVbo, InstanceVbo, UiVbo, UiIbo, MeshInstanceVbo};
    glDeleteBuffers(5, buffers);
  }
};

GlRenderer::GlRenderer(GlSurface& surface, bool instancing)
    : _surface(surface), _gpu(std::make_unique<Gpu>()), _instancing(instancing) {
  // A weak reference: the renderer can tell that the context is gone without keeping it alive.
  _gpu->Context = surface.Lifetime();
}

GlRenderer::~GlRenderer() {
  if (_gpu->Context.expired()) return; // the context took its objects with it
  // Deletions act on the current context, and another one may have been made current since the
  // last frame.
  _surface.MakeCurrent();
  _gpu->Release();
}

// The renderer object exists before the steps that can fail, so an early return destroys it and
// its destructor frees whatever had been made.
std::unique_ptr<GlRenderer> GlRenderer::Create(GlSurface& surface, std::string* error, GlRendererSettings settings) {
  auto fail = [error](std::string why) {
    if (error) *error = "renderer: " + std::move(why);
    return std::unique_ptr<GlRenderer>();
  };
  surface.MakeCurrent();
  const bool desktop = epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  // epoxy gives the version as ten times the major number plus the minor, so 33 is 3.3 and 30 is
  // 3.0.
  if (version < (desktop ? 33 : 30)) {
    return fail("OpenGL 3.3 or OpenGL ES 3.0 is needed; the context is " +
                std::string(desktop ? "OpenGL " : "OpenGL ES ") + std::to_string(version / 10) + "." +
                std::to_string(version % 10));
  }

  std::unique_ptr<GlRenderer> renderer(new GlRenderer(surface, settings.Instancing));
  Gpu& g = *renderer->_gpu;
  g.DetailBySize = settings.DetailBySize;
  g.Culling = settings.Culling;
  std::string why;
  // Stops at the first program that fails, so why holds that program's message.
  if (!g.Lit.Build("lit", LitVertex, LitFragment, &why) ||
      !g.LitInstanced.Build("lit instanced", LitInstancedVertex, LitInstancedFragment, &why) ||
      !g.LitInstancedPlain.Build("lit instanced plain", LitInstancedVertex,
                                 (std::string(UntexturedDefine) + LitInstancedFragment).c_str(), &why) ||
      !g.Particles.Build("particles", ParticleVertex, ParticleFragment, &why) ||
      !g.Ui.Build("ui", UiVertexShader, UiFragmentShader, &why) || !g.Terrain.Build(&why))
    return fail(why);
  g.LitU = {g.Lit.Uniform("uModel"),    g.Lit.Uniform("uViewProj"),   g.Lit.Uniform("uNormalMatrix"),
            g.Lit.Uniform("uUvScale"),  g.Lit.Uniform("uColor"),      g.Lit.Uniform("uEmission"),
            g.Lit.Uniform("uLightDir"), g.Lit.Uniform("uLightColor"), g.Lit.Uniform("uAmbient"),
            g.Lit.Uniform("uTexture")};
  g.LitInstancedU = {g.LitInstanced.Uniform("uViewProj"), g.LitInstanced.Uniform("uUvScale"),
                     g.LitInstanced.Uniform("uLightDir"), g.LitInstanced.Uniform("uLightColor"),
                     g.LitInstanced.Uniform("uAmbient"),  g.LitInstanced.Uniform("uTexture")};
  g.LitInstancedPlainU = {g.LitInstancedPlain.Uniform("uViewProj"), g.LitInstancedPlain.Uniform("uLightDir"),
                          g.LitInstancedPlain.Uniform("uLightColor"), g.LitInstancedPlain.Uniform("uAmbient")};
  g.ParticleU = {g.Particles.Uniform("uViewProj"), g.Particles.Uniform("uRight"), g.Particles.Uniform("uUp")};
  g.UiU = {g.Ui.Uniform("uTransform"), g.Ui.Uniform("uTexture"), g.Ui.Uniform("uIcons")};

  g.BuildMeshes();
  g.BuildParticleBuffers();
  g.BuildUiBuffers();
  // The white texture is multiplied in wherever no other applies, so it must be exactly 255 in all
  // four channels.
  const uint8_t white[4] = {255, 255, 255, 255};
  g.White = g.MakeTexture(1, 1, white);
  const auto checker = CheckerPixels();
  // The 64 × 64 must agree with Size in CheckerPixels and NoisePixels, as PutTexture does not know
  // how many bytes it is given.
  g.PutTexture("checker", 64, 64, checker.data());
  const auto noise = NoisePixels();
  g.PutTexture("noise", 64, 64, noise.data());
  g.BuildFont(settings.FontPath);
  // Capturing g by reference holds because the batcher is itself a member of g and cannot outlive
  // it.
  g.Batcher.FindTexture = [&g](const std::string& name) { return g.FindTexture(name); };
  if (settings.Icons) {
    // Apart from the named textures, so no sprite or material name can replace it.
    g.Icons = std::move(settings.Icons);
    g.IconTexture = g.MakeTexture(g.Icons->Width(), g.Icons->Height(), g.Icons->Pixels().data());
    // The batcher gets a plain pointer; the shared pointer in g.Icons keeps the atlas alive behind
    // it.
    g.Batcher.SetIcons(g.Icons.get());
  }
  g.Cameras.reserve(8);

  const auto text = [](GLenum name) {
    const auto* s = glGetString(name);
    // glGetString returns null on failure, and a std::string must not be built from that.
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  renderer->_description = text(GL_VERSION) + " on " + text(GL_RENDERER);
  // Mesa's software rasterisers bin a whole frame before their threads shade any of it.
  const std::string device = text(GL_RENDERER);
  const bool software = device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos;
  // Counted in triangles. Hardware drivers, and callers that do not ask for pacing, get 0.
  g.FlushEvery = settings.PaceFlushes && software ? 8000 : 0;
  // OpenGL keeps errors until they are asked for, so one check covers the setup calls above.
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR)
    return fail("OpenGL error " + std::to_string(glError) + " while setting up");
  LogInfo("renderer: {}", renderer->_description);
  return renderer;
}

// Asks the surface at each call, so after a resize it can differ from FrameSize until the next
// Render.
glm::ivec2 GlRenderer::Size() const { return _surface.DrawableSize(); }

void GlRenderer::SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
  // The sizes are checked as positive first, since a negative one would turn into a huge size_t. A
  // 64 × 64 texture needs 16384 bytes; extra bytes are accepted and ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    LogError("renderer: texture '{}' of {} × {} needs {} bytes of RGBA, got {}", name, width, height,
             static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, rgba.size());
    return;
  }
  _gpu->PutTexture(name, width, height, rgba.data());
}

void GlRenderer::Render(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui) {
  assert(!_gpu->Context.expired() && "the renderer's surface was destroyed before it");
  // Cleared before the early return, so a minimised window reports zeros and not the previous
  // frame's numbers.
  _stats = {};
  Gpu& g = *_gpu;
  const glm::ivec2 size = _surface.DrawableSize();
  if (size.x <= 0 || size.y <= 0) return; // minimised
  const glm::vec2 screen(size);

  g.EnsureFrameBuffer(size);
  glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
  glViewport(0, 0, size.x, size.y);
  // Clearing obeys both the scissor rectangle and the depth mask, so either one left over could
  // keep part of the last frame.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Cameras by Depth; an insertion sort keeps enable order among equals and never allocates.
  g.Cameras.clear();
  // Enabled as A (Depth 1), B (0), C (1), the cameras end up as B, A, C.
  for (Camera* camera : registry.Cameras.Items()) {
    auto at = g.Cameras.end();
    while (at != g.Cameras.begin() && (*(at - 1))->Depth > camera->Depth) --at;
    g.Cameras.insert(at, camera);
  }

  const DirectionalLight* sun = DirectionalLight::Active(registry);
  // Without a light its colour is black, so the direction has no effect and only the ambient term
  // is left.
  const Lighting light{sun ? sun->Direction() : glm::vec3(0.0f, -1.0f, 0.0f),
                       sun ? sun->Color * sun->Intensity : glm::vec3(0.0f),
                       sun ? sun->Ambient : DirectionalLight::FallbackAmbient};

  for (Camera* camera : g.Cameras) {
    // A Color camera wipes the whole frame, including what cameras of lower Depth drew. Otherwise
    // only depth is cleared, so this camera's scene goes on top of the picture so far.
    if (camera->Clear == CameraClear::Color) {
      glClearColor(camera->ClearColor.r, camera->ClearColor.g, camera->ClearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProj = camera->ViewProjection(screen);
    // Meshes go first because they fill the depth buffer; particles go last because they blend
    // with the colours already there.
    DrawMeshes(registry, *camera, viewProj, light);
    const auto fields = g.Terrain.Draw(registry, *camera, viewProj, {light.Direction, light.Color, light.Ambient});
    _stats.DrawCalls += fields.DrawCalls;
    _stats.TerrainCellsUploaded += fields.CellsUploaded;
    DrawParticles(registry, *camera, viewProj);
  }

  DrawInterface(registry, ui, size);
  glBindVertexArray(0);
  g.HasFrame = true;

  // The frame stays in Fbo after the copy, so ReadPixels works for surfaces that present and those
  // that do not.
  if (_surface.Presents()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.Fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g.Fbo);
  }
}

// Lit meshes, depth tested and written.
void GlRenderer::DrawMeshes(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj,
                            const Lighting& light) {
  Gpu& g = *_gpu;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CCW);

  // One draw call per piece, with the transform and colours as uniforms.
  if (!_instancing) {
    glUseProgram(g.Lit.Id());
    glUniformMatrix4fv(g.LitU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.LitU.LightDir, 1, glm::value_ptr(light.Direction));
    glUniform3fv(g.LitU.LightColor, 1, glm::value_ptr(light.Color));
    glUniform3fv(g.LitU.Ambient, 1, glm::value_ptr(light.Ambient));
    glUniform1i(g.LitU.Texture, 0);
    // Remembers the front face last set, so that it changes only when needed. It starts in step
    // with the GL_CCW above.
    bool mirrored = false;
    g.ForEachVisiblePiece(registry, camera, viewProj, _stats, [&](const DrawnPiece& piece) {
      if (piece.Mirrored != mirrored) {
        mirrored = piece.Mirrored;
        glFrontFace(mirrored ? GL_CW : GL_CCW);
      }
      glBindTexture(GL_TEXTURE_2D, piece.Texture);
      glUniform2fv(g.LitU.UvScale, 1, glm::value_ptr(piece.UvScale));
      glUniform3fv(g.LitU.Emission, 1, glm::value_ptr(piece.Emission));
      glUniform4fv(g.LitU.Color, 1, glm::value_ptr(piece.Color));
      glUniformMatrix4fv(g.LitU.Model, 1, GL_FALSE, glm::value_ptr(piece.World));
      glUniformMatrix3fv(g.LitU.NormalMatrix, 1, GL_FALSE, glm::value_ptr(piece.Normal));
      // This path sends the whole shape and leaves the triangles turned away to face culling. The
      // null offset works because the whole range comes first in the index buffer.
      const GLsizei indices = piece.Drawn->Sides.Whole().Count;
      glBindVertexArray(piece.Drawn->Vao);
      glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT, nullptr);
      ++_stats.DrawCalls;
      ++_stats.MeshPieces;
      _stats.MeshTriangles += indices / 3;
    });
    glFrontFace(GL_CCW);
    return;
  }

  g.Batches.clear();
  g.Keys.clear();
  g.Gathered.clear();
  const glm::vec4 depthRow(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
  // The batch the previous piece went into, which is tried first for the next.
  size_t batch = 0;
  g.ForEachVisiblePiece(registry, camera, viewProj, _stats, [&](const DrawnPiece& piece) {
    // Runs of the same mesh and material are the common case (a pile of one crop).
    if (batch >= g.Batches.size() || !g.Batches[batch].Takes(piece)) {
      // Otherwise the batches are searched from the start, and one is added at the end if none
      // fits.
      batch = 0;
      while (batch < g.Batches.size() && !g.Batches[batch].Takes(piece)) ++batch;
      if (batch == g.Batches.size())
        g.Batches.push_back({piece.Drawn, piece.Indices, piece.Texture, piece.UvScale, piece.Mirrored, 0, 0});
    }
    ++g.Batches[batch].Count;
    // Pushed before the instance, so Gathered.size() is the index that instance is about to get.
    g.Keys.push_back(
        {static_cast<uint32_t>(batch), glm::dot(depthRow, piece.World[3]), static_cast<uint32_t>(g.Gathered.size())});
    const glm::mat3& n = piece.Normal;
    const glm::vec3& e = piece.Emission;
    g.Gathered.push_back(
        {piece.World, {glm::vec4(n[0], e.x), glm::vec4(n[1], e.y), glm::vec4(n[2], e.z)}, piece.Color});
  });
  if (g.Gathered.empty()) return;

  // Laid out batch by batch, each batch nearest first, so the depth test spares the shading of
  // what lies behind (a pile's lower layers under its top).
  size_t first = 0;
  // A running total: counts of 3, 5 and 2 give starts of 0, 3 and 8.
  for (MeshBatch& b : g.Batches) {
    b.First = first;
    first += b.Count;
  }
  // Keys sort by batch number first, so a batch's instances fill exactly the range given by its
  // First and Count.
  std::sort(g.Keys.begin(), g.Keys.end());
  g.Ordered.resize(g.Gathered.size());
  for (size_t i = 0; i < g.Keys.size(); ++i) g.Ordered[i] = g.Gathered[g.Keys[i].Index];

  // Uniforms belong to a program, so both need the camera and the light. LitInstanced is set up
  // last and stays in use, which is what textured = true below states.
  glUseProgram(g.LitInstancedPlain.Id());
  glUniformMatrix4fv(g.LitInstancedPlainU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(g.LitInstancedPlainU.LightDir, 1, glm::value_ptr(light.Direction));
  glUniform3fv(g.LitInstancedPlainU.LightColor, 1, glm::value_ptr(light.Color));
  glUniform3fv(g.LitInstancedPlainU.Ambient, 1, glm::value_ptr(light.Ambient));
  glUseProgram(g.LitInstanced.Id());
  glUniformMatrix4fv(g.LitInstancedU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(g.LitInstancedU.LightDir, 1, glm::value_ptr(light.Direction));
  glUniform3fv(g.LitInstancedU.LightColor, 1, glm::value_ptr(light.Color));
  glUniform3fv(g.LitInstancedU.Ambient, 1, glm::value_ptr(light.Ambient));
  glUniform1i(g.LitInstancedU.Texture, 0);
  bool textured = true;
  // One upload serves all batches; they differ only in where PointInstances starts reading.
  Gpu::Stream(GL_ARRAY_BUFFER, g.MeshInstanceVbo, g.MeshInstanceCapacity, g.Ordered.data(),
              g.Ordered.size() * sizeof(MeshInstance));
  int sinceFlush = 0;
  for (const MeshBatch& b : g.Batches) {
    _stats.MeshPieces += static_cast<int>(b.Count);
    // Also keeps triangles above zero, which the division by it below depends on.
    if (b.Indices.Count == 0) continue; // seen from inside: everything turned away
    const UnitMesh& unit = *b.Drawn;
    glBindVertexArray(unit.InstancedVao);
    glFrontFace(b.Mirrored ? GL_CW : GL_CCW);
    // Changes program only when the need for a texture changes. Without one, neither the texture
    // nor the UV scale has to be set.
    if (const bool wanted = b.Texture != g.White; wanted != textured) {
      textured = wanted;
      glUseProgram(textured ? g.LitInstanced.Id() : g.LitInstancedPlain.Id());
    }
    if (textured) {
      glBindTexture(GL_TEXTURE_2D, b.Texture);
      glUniform2fv(g.LitInstancedU.UvScale, 1, glm::value_ptr(b.UvScale));
    }
    // In parts of at most FlushEvery triangles, each part flushed once that many have gone.
    const GLsizei from = b.Indices.First, indices = b.Indices.Count;
    const int triangles = indices / 3;
    // With FlushEvery at 8000 and 300 triangles a piece, a part is 26 pieces, so 100 pieces go as
    // 26, 26, 26 and 22. Without pacing the batch is a single part.
    const size_t part = g.FlushEvery > 0 ? static_cast<size_t>(std::max(1, g.FlushEvery / triangles)) : b.Count;
    for (size_t done = 0; done < b.Count; done += part) {
      const size_t count = std::min(part, b.Count - done);
      g.PointInstances(b.First + done);
      glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT,
                              Offset(static_cast<size_t>(from) * sizeof(uint16_t)), static_cast<GLsizei>(count));
      ++_stats.DrawCalls;
      // Carried over from batch to batch, so many small batches add up to a flush as well.
      sinceFlush += triangles * static_cast<int>(count);
      if (g.FlushEvery > 0 && sinceFlush >= g.FlushEvery) {
        glFlush();
        sinceFlush = 0;
      }
    }
    _stats.MeshTriangles += triangles * static_cast<int>(b.Count);
  }
  // The other passes expect the normal winding, and the last batch may have been a mirrored one.
  glFrontFace(GL_CCW);
}

// Soft billboards, blended over the meshes without writing depth.
void GlRenderer::DrawParticles(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj) {
  Gpu& g = *_gpu;
  g.Instances.clear();
  for (ParticleSystem* system : registry.Particles.Items()) {
    if ((camera.CullingMask & (1u << (system->Object().Layer & 31))) == 0) continue;
    for (const Particle& p : system->Particles()) {
      // Two entries a particle, in the order the vertex attributes read them; the instance count
      // below is therefore half the size.
      g.Instances.emplace_back(p.Position, system->SizeOf(p));
      g.Instances.push_back(system->ColorOf(p));
    }
  }
  if (!g.Instances.empty()) {
    const auto count = static_cast<GLsizei>(g.Instances.size() / 2);
    const glm::mat4 view = camera.ViewMatrix();
    // The rows of the view matrix's rotation are the camera's right and up axes in the world.
    // Squares spanned by them lie parallel to the screen.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that the frame stays opaque: over an alpha of 1, a source of
    // 0.25 gives 0.25 + 1 × 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(g.Particles.Id());
    glUniformMatrix4fv(g.ParticleU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.ParticleU.Right, 1, glm::value_ptr(right));
    glUniform3fv(g.ParticleU.Up, 1, glm::value_ptr(up));
    glBindVertexArray(g.QuadVao);
    Gpu::Stream(GL_ARRAY_BUFFER, g.InstanceVbo, g.InstanceCapacity, g.Instances.data(),
                g.Instances.size() * sizeof(glm::vec4));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    // Put back at once: with depth writing off, the next camera's clear would leave the depth
    // buffer as it is.
    glDepthMask(GL_TRUE);
    ++_stats.DrawCalls;
    _stats.Particles += count;
  }
}

// World-space canvases through the main camera, then the screen on top.
void GlRenderer::DrawInterface(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui, glm::ivec2 size) {
  Gpu& g = *_gpu;
  const glm::vec2 screen(size);
  Camera* main = Camera::Main(registry);
  // With no camera flagged main, the one drawn last, and so on top, carries the world-space
  // canvases.
  if (main == nullptr && !g.Cameras.empty()) main = g.Cameras.back();
  const glm::mat4 mainViewProj = main ? main->ViewProjection(screen) : glm::mat4(1.0f);
  // Without any camera the batcher gets a null matrix in place of the identity.
  g.Batcher.Begin(screen, main ? &mainViewProj : nullptr, g.Font.get(), g.FontTexture);
  for (const UiDrawCommand& command : ui) g.Batcher.Add(command);
  const auto& vertices = g.Batcher.Vertices();
  _stats.UiQuads = static_cast<int>(g.Batcher.QuadCount());
  if (!vertices.empty()) {
    // Here and not earlier, because adding the commands above may have baked glyphs.
    g.UploadFont();
    glBindVertexArray(g.UiVao);
    g.EnsureQuadIndices(g.Batcher.QuadCount());
    Gpu::Stream(GL_ARRAY_BUFFER, g.UiVbo, g.UiVertexCapacity, vertices.data(), vertices.size() * sizeof(UiVertex));
    glUseProgram(g.Ui.Id());
    glUniform1i(g.UiU.Texture, 0);
    // Icons sample their own unit, so they never break a run of text and shapes.
    glUniform1i(g.UiU.Icons, 1);
    glActiveTexture(GL_TEXTURE1);
    // The fragment shader samples both units for every pixel, so unit 1 gets a real texture even
    // when there are no icons.
    glBindTexture(GL_TEXTURE_2D, g.IconTexture != 0 ? g.IconTexture : g.White);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Bottom and top are swapped to put the origin at the top left: on 540 × 960, (0, 0) maps to
    // (-1, 1) and (540, 960) to (1, -1).
    const glm::mat4 screenTransform = glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f);
    // Two walks over the same batches: those in the world first, hidden by nearer scenery through
    // the depth test, then those of the screen without it.
    for (const bool world : {true, false}) {
      if (world) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
      glUniformMatrix4fv(g.UiU.Transform, 1, GL_FALSE, glm::value_ptr(world ? mainViewProj : screenTransform));
      for (const UiBatch& batch : g.Batcher.Batches()) {
        if (batch.InWorld != world || batch.QuadCount == 0) continue;
        if (batch.Scissor) {
          glEnable(GL_SCISSOR_TEST);
          const glm::ivec4& r = batch.ScissorRect;
          // OpenGL measures the scissor rectangle from the bottom. On a frame 960 high, a
          // rectangle at y = 100 and 200 tall starts at 960 - 100 - 200 = 660.
          glScissor(r.x, size.y - r.y - r.w, r.z, r.w);
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.Texture != 0 ? batch.Texture : g.White);
        // Six indices of four bytes to a quad, so FirstQuad = 10 starts at byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.QuadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.FirstQuad) * 6 * sizeof(uint32_t)));
        ++_stats.DrawCalls;
      }
    }
    // The copy to the surface obeys the scissor test too, so a clip left on would cut the
    // presented frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
  }
}

// Waits until the commands sent so far have been carried out.
void GlRenderer::Finish() {
  if (!_gpu->Context.expired()) glFinish();
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
  const Gpu& g = *_gpu;
  // On failure both outputs are left as they were.
  if (!g.HasFrame || g.Context.expired()) return false;
  // The size of the frame as drawn, as the surface may have been resized since.
  size = g.FrameSize;
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, g.Fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL's rows start at the bottom; images start at the top.
  rgba.resize(bottomUp.size());
  // Row y of the image comes from row size.y - 1 - y, so the first is read from the end of the
  // buffer.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(size.y - 1 - y)), row,
                rgba.begin() + static_cast<ptrdiff_t>(row * static_cast<size_t>(y)));
  return true;
}

bool GlRenderer::Screenshot(const std::filesystem::path& path, std::string* error) {
  std::vector<uint8_t> rgba;
  glm::ivec2 size{0};
  if (!ReadPixels(rgba, size)) {
    if (error) *error = "screenshot " + path.string() + ": nothing has been drawn yet";
    return false;
  }
  // The frame is opaque; PNG readers need not see its alpha.
  std::vector<uint8_t> rgb(static_cast<size_t>(size.x) * size.y * 3);
  // Four bytes in, three out: pixel 2 goes from bytes 8 to 10 into bytes 6 to 8.
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) std::copy_n(&rgba[i], 3, &rgb[j]);
  return WritePng(path, size.x, size.y, 3, rgb, error);
}

} // namespace engine
