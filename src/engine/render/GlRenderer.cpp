/*
 * Draws a scene through its cameras with OpenGL, then lays the interface over it. Create builds
 * the programs and caches. Render first redraws outdated pictures, then fills its own frame
 * buffer: for each camera in Depth order the meshes, terrain, lines and particles, and last the
 * interface, before copying the result to a surface that presents. The passes share the lists in
 * Gpu and the GL state, so each sets what it needs. Render does not make the context current
 * itself; the surface's must already be.
 */
#include "engine/render/GlRenderer.h"

#include "engine/log/Log.h"
#include "engine/platform/GlSurface.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Frustum.h"
#include "engine/render/GlFrameBuffer.h"
#include "engine/render/GlInterfaceAtlases.h"
#include "engine/render/GlLineRibbons.h"
#include "engine/render/GlParticleQuads.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/GlTerrainPass.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/GlUiQuads.h"
#include "engine/render/GlUnitMeshes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Picture.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/UiBatcher.h"
#include "engine/scene/RenderRegistry.h"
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

namespace engine {

namespace {

// The largest radius on screen, in pixels, that each level of detail of the round shapes draws:
// beyond it the polygon's edge strays more than MaxEdgeError pixels from the true outline (a
// crop unit on a pile, some 12 pixels wide at 540 x 960, is then a six-sided prism).
constexpr float MaxEdgeError = 1.0f;
// The middle of a polygon's edge lies r * (1 - cos(pi / n)) inside a circle of radius r. Solving
// that for r gives the bound: six slices allow 1 / (1 - 0.866), about 7.5 pixels.
std::array<float, PrimitiveMesh::DetailLevels> DetailRadii() {
  std::array<float, PrimitiveMesh::DetailLevels> radii{};
  for (int level = 0; level < PrimitiveMesh::DetailLevels; ++level) {
    const float slices = static_cast<float>(PrimitiveMesh::SlicesAt(level));
    radii[static_cast<size_t>(level)] = MaxEdgeError / (1.0f - std::cos(std::numbers::pi_v<float> / slices));
  }
  return radii;
}
// Entry 0 is not consulted: LevelOf stops at level 0, the finest, however large the piece is.
const std::array<float, PrimitiveMesh::DetailLevels> DetailRadius = DetailRadii();

// One unit primitive of a visible mesh, ready to draw.
struct DrawnPiece {
  const GlUnitMesh* Drawn = nullptr; // its vertices at its level of detail
  UnitShape Shape = UnitShape::Box;
  int Level = 0; // of detail
  glm::mat4 World{1.0f};
  glm::mat3 Normal{1.0f}; // World's inverse transpose
  // A mirroring transform reverses the winding of the triangles, so the front face must be
  // switched for the piece or its outside would be culled.
  bool Mirrored = false;
  // Used by the instanced path; drawing piece by piece sends the whole shape.
  ShapeSides::Range Indices; // what faces the camera
  GLuint Texture = 0;
  glm::vec2 UvScale{1.0f};
  glm::vec4 Color{1.0f};
  glm::vec3 Emission{0.0f};
};

// Pieces drawn by one instanced call: what they share that is not per instance.
struct MeshBatch {
  const GlUnitMesh* Drawn = nullptr;
  ShapeSides::Range Indices;
  GLuint Texture = 0;
  glm::vec2 UvScale{1.0f};
  bool Mirrored = false;
  size_t First = 0; // into the instances in batch order
  size_t Count = 0;

  // World, normal, colour and emission travel with each instance, so differences in them do not
  // split a batch. The level of detail is covered by Drawn, which points to a different mesh for
  // each level. Exact comparison suits UvScale because pieces of one material copy the same value.
  bool Takes(const DrawnPiece& piece) const {
    return Drawn == piece.Drawn && Indices == piece.Indices && Texture == piece.Texture && UvScale == piece.UvScale &&
           Mirrored == piece.Mirrored;
  }
};

// A camera's visible pieces: gathered in registry order with their batch and depth, then laid out
// by batch, nearest first.
struct PieceKey {
  // Compared first, so that sorting leaves the pieces of a batch side by side, as one instanced
  // call needs.
  uint32_t Batch;
  float Depth;
  uint32_t Index; // into the gathered instances
  // The index settles ties in depth. std::sort does not keep the order of equals, so without it
  // pieces at the same depth could change places between frames.
  bool operator<(const PieceKey& other) const {
    if (Batch != other.Batch) return Batch < other.Batch;
    if (Depth != other.Depth) return Depth < other.Depth;
    return Index < other.Index;
  }
};

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

} // namespace

// The programs, the GPU caches, and the per-frame lists the passes reuse so that steady frames
// allocate nothing.
struct GlRenderer::Gpu {
  // Watches the context without keeping it alive. Once this has expired the GL names below are
  // gone with it, and no GL call may be made for them.
  std::weak_ptr<const void> Context;

  GlProgram Lit;
  GlProgram LitInstanced;
  GlProgram LitInstancedPlain;
  GlProgram Particles;
  GlProgram Lines;
  GlProgram Ui;
  // Uniform locations, looked up once after linking. A location of -1 is ignored by the glUniform
  // calls, so a uniform that was optimised out needs no check.
  struct {
    int Model, ViewProj, NormalMatrix, UvScale, Color, Emission, LightDir, LightColor, Ambient, Texture;
  } LitU{};
  struct {
    int ViewProj, UvScale, LightDir, LightColor, Ambient, Texture;
  } LitInstancedU{};
  struct {
    int ViewProj, LightDir, LightColor, Ambient;
  } LitInstancedPlainU{};
  struct {
    int ViewProj, Right, Up;
  } ParticleU{};
  int LinesViewProj = -1;
  struct {
    int Transform, Texture, Icons;
  } UiU{};

  GlFrameBuffer Frame;
  // Separate from Frame, so drawing a picture neither resizes the main buffer nor overwrites the
  // frame it holds.
  GlFrameBuffer PictureFrame;
  GlUnitMeshes Meshes;
  GlTextureCache Textures;
  GlParticleQuads ParticleQuads;
  GlLineRibbons LineRibbons;
  GlUiQuads UiQuads;
  GlInterfaceAtlases Atlases;
  GlTerrainPass Terrain;

  bool DetailBySize = true;
  bool Culling = true;
  // Triangles sent between flushes; 0 never flushes.
  int FlushEvery = 0;

  std::vector<Camera*> Cameras;
  std::vector<MeshBatch> Batches;
  std::vector<PieceKey> Keys;
  // Gathered holds the instances as they are met; Ordered holds the same ones copied into key
  // order, ready to upload.
  std::vector<MeshInstance> Gathered;
  std::vector<MeshInstance> Ordered;
  std::vector<glm::vec4> ParticleInstances; // centre and size, then colour, per particle
  std::vector<LineVertex> LineCorners;
  UiBatcher Batcher;

  // The registry's picture stamp when every enabled picture was last found drawn, and the version
  // drawn into each picture's texture.
  uint64_t PicturesSeen = 0;
  // Keyed by texture name, so a picture is redrawn when its version differs from the one last
  // drawn under that name.
  std::unordered_map<std::string, uint64_t> PictureVersions;
  std::vector<MeshRenderer*> PictureMeshes;
  std::vector<uint8_t> PicturePixels;

  // Stops at the first program that fails, with the reason in *error. The untextured program
  // shares the instanced fragment source, with a define put in front of it. Locations are looked
  // up only after every program has linked.
  bool BuildPrograms(std::string* error) {
    if (!Lit.Build("lit", glsl::LitVertex, glsl::LitFragment, error) ||
        !LitInstanced.Build("lit instanced", glsl::LitInstancedVertex, glsl::LitInstancedFragment, error) ||
        !LitInstancedPlain.Build("lit instanced plain", glsl::LitInstancedVertex,
                                 std::string(glsl::UntexturedDefine) + glsl::LitInstancedFragment, error) ||
        !Particles.Build("particles", glsl::ParticleVertex, glsl::ParticleFragment, error) ||
        !Lines.Build("lines", glsl::LineVertex, glsl::LineFragment, error) ||
        !Ui.Build("ui", glsl::UiVertex, glsl::UiFragment, error))
      return false;
    // These lists fill the structs by position, so their order must follow the order in which the
    // members are declared.
    LitU = {Lit.Uniform("uModel"),   Lit.Uniform("uViewProj"), Lit.Uniform("uNormalMatrix"), Lit.Uniform("uUvScale"),
            Lit.Uniform("uColor"),   Lit.Uniform("uEmission"), Lit.Uniform("uLightDir"),     Lit.Uniform("uLightColor"),
            Lit.Uniform("uAmbient"), Lit.Uniform("uTexture")};
    LitInstancedU = {LitInstanced.Uniform("uViewProj"), LitInstanced.Uniform("uUvScale"),
                     LitInstanced.Uniform("uLightDir"), LitInstanced.Uniform("uLightColor"),
                     LitInstanced.Uniform("uAmbient"),  LitInstanced.Uniform("uTexture")};
    LitInstancedPlainU = {LitInstancedPlain.Uniform("uViewProj"), LitInstancedPlain.Uniform("uLightDir"),
                          LitInstancedPlain.Uniform("uLightColor"), LitInstancedPlain.Uniform("uAmbient")};
    ParticleU = {Particles.Uniform("uViewProj"), Particles.Uniform("uRight"), Particles.Uniform("uUp")};
    LinesViewProj = Lines.Uniform("uViewProj");
    UiU = {Ui.Uniform("uTransform"), Ui.Uniform("uTexture"), Ui.Uniform("uIcons")};
    return true;
  }

  // Needs the context current. It may also run on a partly built set, because a Create that fails
  // part way destroys its renderer.
  void Release() {
    for (GlProgram* program : {&Lit, &LitInstanced, &LitInstancedPlain, &Particles, &Lines, &Ui}) program->Release();
    Frame.Release();
    PictureFrame.Release();
    Meshes.Release();
    Textures.Release();
    ParticleQuads.Release();
    LineRibbons.Release();
    UiQuads.Release();
    Atlases.Release();
    Terrain.Release();
  }

  // The coarsest level whose outline stays within MaxEdgeError pixels of the piece's on screen.
  static int LevelOf(const DrawnPiece& piece, const glm::vec4& depthRow, float focal) {
    // Flat-sided shapes have no round outline to refine, so they take level 0.
    if (piece.Shape == UnitShape::Box || piece.Shape == UnitShape::Plane) return 0;
    const glm::mat4& m = piece.World;
    // The clip w of the piece's centre, which for a perspective view is its distance in front of
    // the camera.
    const float w = glm::dot(depthRow, m[3]);
    // The unit shape's radius is half its width along each axis its slices go round: a
    // cylinder's or cone's height does not bend its outline, a sphere's stacks do.
    const glm::vec3 squared(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                            glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
    const float across = std::max(squared.x, squared.z); // widths squared
    // For column lengths 2, 5 and 1 the squares are 4, 25 and 1: a cylinder gets radius 1 from its
    // wider side, a sphere 2.5 from its tallest axis.
    const float radius = 0.5f * std::sqrt(piece.Shape == UnitShape::Sphere ? std::max(across, squared.y) : across);
    // Near or across the camera's plane the size on screen is unbounded.
    if (w <= radius) return 0;
    const float pixels = radius * focal / w;
    // Starts at the coarsest level and steps finer until the radius fits. A piece of 8.3 pixels is
    // too large for six slices, whose limit is about 7.5, so it moves on to the next finer level.
    int level = PrimitiveMesh::CoarsestLevel(piece.Shape);
    while (level > 0 && pixels > DetailRadius[static_cast<size_t>(level)]) --level;
    return level;
  }

  // Calls draw(piece) for each unit primitive of each mesh the view draws and can see, in the
  // meshes' order; counts the meshes it skips.
  template <typename Draw>
  void ForEachVisiblePiece(std::span<MeshRenderer* const> meshes, const MeshView& view, RenderStats& stats, Draw&& draw) {
    const glm::mat4& viewProj = view.ViewProj;
    const Frustum frustum = Frustum::FromViewProjection(viewProj);
    // A length r at clip depth w spans r * focal / w pixels: a perspective view-projection's
    // second row is the vertical focal length times a unit vector, its last row gives w.
    const glm::vec4 depthRow(viewProj[0][3], viewProj[1][3], viewProj[2][3], viewProj[3][3]);
    // With a 60 degree field of view the row's length is 1 / tan(30 degrees), about 1.732, so a
    // view 960 pixels high gives about 831. A radius of 0.5 at depth 50 then spans some 8.3
    // pixels.
    const float focal = 0.5f * view.Height * glm::length(glm::vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1]));
    const glm::vec3 eye = view.Eye;
    // Siblings come in runs (a pile's units): their parent's transform is worked out once a run.
    const SceneObject* parent = nullptr;
    // Identity goes with the null parent above, so leading objects without a parent need no
    // special case.
    glm::mat4 parentWorld(1.0f);
    for (MeshRenderer* renderer : meshes) {
      const Mesh* mesh = renderer->GetMesh();
      const SceneObject& object = renderer->Object();
      // Masking with 31 keeps the shift within the 32 bits of the culling mask: layer 3 tests bit
      // 3, and layer 33 would test bit 1.
      if (mesh == nullptr || (view.CullingMask & (1u << (object.Layer & 31))) == 0) continue;
      if (object.Parent() != parent) {
        parent = object.Parent();
        parentWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
      }
      glm::mat4 model = parent ? parentWorld * object.LocalMatrix() : object.LocalMatrix();
      // Scaling the first three columns applies the deformation in the mesh's own space, before
      // its rotation, and leaves its position alone. It comes before the culling test so that the
      // bounds are deformed too.
      const glm::vec3 deform = renderer->DeformScale();
      model[0] *= deform.x;
      model[1] *= deform.y;
      model[2] *= deform.z;
      if (Culling && !frustum.Intersects(mesh->Bounds().Transformed(model))) {
        ++stats.MeshesCulled;
        continue;
      }
      DrawnPiece piece;
      // White with a UvScale of 1 is the untextured case. Both are replaced together or not at
      // all, so untextured pieces can share a batch even when their materials' texture scales
      // differ.
      piece.Texture = Textures.White();
      if (const Material* material = renderer->SharedMaterial.get()) {
        if (const GLuint found = Textures.FindFor(*material)) {
          piece.Texture = found;
          piece.UvScale = material->TextureScale;
        }
      }
      const glm::vec4 color = renderer->DrawnColor();
      piece.Emission = glm::vec3(renderer->DrawnEmission());
      for (const MeshPart& part : mesh->Parts()) {
        // The part is turned first and then moved by its offset, both within the mesh's space.
        glm::mat4 partLocal = glm::mat4_cast(part.Rotation);
        partLocal[3] = glm::vec4(part.Offset, 1.0f);
        const glm::mat4 partMatrix = model * partLocal;
        piece.Color = color * part.Tint;
        std::array<PrimitivePiece, 3> pieces;
        const int count = PiecesOf(part, pieces);
        for (int i = 0; i < count; ++i) {
          piece.World = partMatrix * pieces[static_cast<size_t>(i)].Transform;
          const float det = glm::determinant(glm::mat3(piece.World));
          // An even scale below 0.0001 has a determinant under 1e-12. Such a piece covers nothing
          // worth drawing, and the inverse taken below would divide by almost zero.
          if (std::abs(det) < 1e-12f) continue; // flattened to nothing
          piece.Mirrored = det < 0.0f;
          piece.Shape = pieces[static_cast<size_t>(i)].Shape;
          piece.Level = DetailBySize ? LevelOf(piece, depthRow, focal) : 0;
          piece.Drawn = &Meshes.At(piece.Shape, piece.Level);
          // Normals need the inverse transpose to stay at right angles to a surface under uneven
          // scale: stretching by (2, 1, 1) scales them by (0.5, 1, 1).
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
};

// Makes no GL objects; Create does that afterwards. The context's lifetime is noted at once, so
// the destructor can tell whether there is still anything to release.
GlRenderer::GlRenderer(GlSurface& surface, bool instancing)
    : _surface(surface), _gpu(std::make_unique<Gpu>()), _instancing(instancing) {
  _gpu->Context = surface.Lifetime();
}

GlRenderer::~GlRenderer() {
  if (_gpu->Context.expired()) return; // the context took its objects with it
  // Another context may be current by now, and GL deletes names in whichever one is.
  _surface.MakeCurrent();
  _gpu->Release();
}

// Returns null on failure, with the reason in *error if the caller gave one. After the version
// check, a failure also destroys the half-built renderer, which releases what it had made.
std::unique_ptr<GlRenderer> GlRenderer::Create(GlSurface& surface, std::string* error, GlRendererSettings settings) {
  auto fail = [error](std::string why) {
    if (error) *error = "renderer: " + std::move(why);
    return std::unique_ptr<GlRenderer>();
  };
  surface.MakeCurrent();
  const bool desktop = epoxy_is_desktop_gl();
  const int version = epoxy_gl_version();
  // The version comes as major times ten plus minor, so 33 is 3.3, and the message takes it apart
  // again with / 10 and % 10.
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
  // Programs come first because they are the parts that can refuse to build; the buffers and
  // textures below report no failure here.
  if (!g.BuildPrograms(&why) || !g.Terrain.Build(&why)) return fail(why);
  g.Meshes.Build();
  g.ParticleQuads.Build();
  g.LineRibbons.Build();
  g.UiQuads.Build();
  g.Textures.Build();
  // A font that fails to load does not fail Create: the renderer then works without text.
  g.Atlases.Build(settings.FontPath, std::move(settings.Icons));
  // The captured reference stays valid when the renderer's pointer is handed to the caller,
  // because Gpu is on the heap and owns the batcher that holds this function.
  g.Batcher.FindTexture = [&g](const std::string& name) { return g.Textures.Find(name); };
  g.Batcher.SetIcons(g.Atlases.Icons());
  g.Cameras.reserve(8);

  // glGetString can return null, which std::string must not be given.
  const auto text = [](GLenum name) {
    const auto* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  renderer->_description = text(GL_VERSION) + " on " + text(GL_RENDERER);
  // Mesa's software rasterisers bin a whole frame before their threads shade any of it.
  const std::string device = text(GL_RENDERER);
  const bool software = device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos;
  // A flush hands over the work so far, letting a software rasteriser start shading while the rest
  // is still being sent. It takes both the setting and such a device; otherwise 0 turns pacing
  // off.
  g.FlushEvery = settings.PaceFlushes && software ? 8000 : 0;
  // GL keeps an error until it is read, so one check here covers the set-up calls above.
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR)
    return fail("OpenGL error " + std::to_string(glError) + " while setting up");
  LogInfo("renderer: {}", renderer->_description);
  return renderer;
}

glm::ivec2 GlRenderer::Size() const { return _surface.DrawableSize(); }

void GlRenderer::SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
  // The cast comes first so that the product is worked out in size_t and cannot overflow an int. A
  // 2 x 2 texture needs 16 bytes; too few are refused before Put, which leaves a texture already
  // under that name as it was.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    LogError("renderer: texture '{}' of {} × {} needs {} bytes of RGBA, got {}", name, width, height,
             static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, rgba.size());
    return;
  }
  _gpu->Textures.Put(name, width, height, rgba.data());
}

void GlRenderer::Render(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui) {
  assert(!_gpu->Context.expired() && "the renderer's surface was destroyed before it");
  _stats = {};
  Gpu& g = *_gpu;
  const glm::ivec2 size = _surface.DrawableSize();
  // The statistics are already zero here, and the last frame stays in the buffer, where ReadPixels
  // can still get it.
  if (size.x <= 0 || size.y <= 0) return; // minimised
  const glm::vec2 screen(size);

  const DirectionalLight* sun = DirectionalLight::Active(registry);
  // Without a light the colour is black, so the direction adds nothing, but it is still a unit
  // vector for the shaders.
  const Lighting light{sun ? sun->Direction() : glm::vec3(0.0f, -1.0f, 0.0f),
                       sun ? sun->Color * sun->Intensity : glm::vec3(0.0f),
                       sun ? sun->Ambient : DirectionalLight::FallbackAmbient};
  // Must come before the frame is bound, because drawing a picture binds its own buffer and sets
  // its own viewport. It also lets this frame's materials find the new textures.
  DrawPictures(registry, light);

  g.Frame.Bind(size);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor box and the depth mask, so both are opened before clearing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Gives a black ground when there is no camera, or when the first one clears only depth.
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Cameras by Depth; an insertion sort keeps enable order among equals and never allocates.
  g.Cameras.clear();
  for (Camera* camera : registry.Cameras.Items()) {
    // Walks back past greater depths only, so equals stay in order: with depths 0 and 5 in the
    // list, another 0 goes between them.
    auto at = g.Cameras.end();
    while (at != g.Cameras.begin() && (*(at - 1))->Depth > camera->Depth) --at;
    g.Cameras.insert(at, camera);
  }

  for (Camera* camera : g.Cameras) {
    if (camera->Clear == CameraClear::Color) {
      // Alpha is forced to 1 whatever the camera's colour holds, because the frame is taken to be
      // opaque when it is saved.
      glClearColor(camera->ClearColor.r, camera->ClearColor.g, camera->ClearColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      // Keeps the picture of the cameras before and lets this one draw over it, however near their
      // objects were.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 viewProj = camera->ViewProjection(screen);
    // The inverse of the view matrix is the camera's pose, so its last column is the eye's
    // position.
    const MeshView view{viewProj, glm::vec3(glm::inverse(camera->ViewMatrix())[3]), camera->CullingMask, screen.y};
    DrawMeshes(registry.Meshes.Items(), view, light);
    const auto fields = g.Terrain.Draw(registry, *camera, viewProj, {light.Direction, light.Color, light.Ambient});
    _stats.DrawCalls += fields.DrawCalls;
    _stats.TerrainCellsUploaded += fields.CellsUploaded;
    DrawLines(registry, *camera, viewProj);
    DrawParticles(registry, *camera, viewProj);
  }

  DrawInterface(registry, ui, size);
  glBindVertexArray(0);
  // From here ReadPixels and Screenshot have a frame to give.
  g.Frame.MarkDrawn();

  if (_surface.Presents()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.Frame.Id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so GL_NEAREST copies pixel for pixel.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, g.Frame.Id());
  }
}

// Redraws the pictures whose version has changed and stores each as a named texture. The light is
// the scene's, but a changed light alone does not cause a redraw.
void GlRenderer::DrawPictures(const RenderRegistry& registry, const Lighting& light) {
  Gpu& g = *_gpu;
  // An unchanged stamp means every picture was found up to date, so the usual frame ends here
  // without a lookup.
  if (registry.PictureStamp == g.PicturesSeen) return;
  for (Picture* picture : registry.Pictures.Items()) {
    // Keeps both sides within 1 and 4096, so 0 x 5000 becomes 1 x 4096. The buffer, viewport and
    // texture below all use this size.
    const glm::ivec2 size = glm::clamp(picture->Size, glm::ivec2(1), glm::ivec2(4096));
    auto drawn = g.PictureVersions.find(picture->Texture);
    if (drawn != g.PictureVersions.end() && drawn->second == picture->Version()) continue;
    g.PictureMeshes.clear();
    picture->CollectMeshes(g.PictureMeshes);
    const PictureLens lens = picture->Frame(g.PictureMeshes);
    g.PictureFrame.Bind(size);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::vec4 background = picture->Background;
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The mask has all 32 bits set, so a picture shows its meshes whatever layer they are on.
    DrawMeshes(g.PictureMeshes, {lens.ViewProjection, lens.Eye, 0xFFFFFFFFu, static_cast<float>(size.y)}, light);
    // The pixels go through memory so that the picture can be stored like any other named texture,
    // which materials find by name.
    g.PictureFrame.Read(g.PicturePixels);
    g.Textures.Put(picture->Texture, size.x, size.y, g.PicturePixels.data());
    g.PictureVersions.insert_or_assign(picture->Texture, picture->Version());
    ++_stats.Pictures;
  }
  // Set after the loop, once every picture has been drawn or found current.
  g.PicturesSeen = registry.PictureStamp;
}

// Lit meshes, depth tested and written.
void GlRenderer::DrawMeshes(std::span<MeshRenderer* const> meshes, const MeshView& view, const Lighting& light) {
  Gpu& g = *_gpu;
  const glm::mat4& viewProj = view.ViewProj;
  // Sets the whole state again, because the line, particle and interface passes leave blending on
  // and face culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  glFrontFace(GL_CCW);

  // Without instancing each piece is one draw call in the meshes' order, with all its values sent
  // as uniforms.
  if (!_instancing) {
    glUseProgram(g.Lit.Id());
    glUniformMatrix4fv(g.LitU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.LitU.LightDir, 1, glm::value_ptr(light.Direction));
    glUniform3fv(g.LitU.LightColor, 1, glm::value_ptr(light.Color));
    glUniform3fv(g.LitU.Ambient, 1, glm::value_ptr(light.Ambient));
    glUniform1i(g.LitU.Texture, 0);
    // Follows the front face set in GL, starting from the GL_CCW above, so the state changes only
    // where mirrored and plain pieces meet.
    bool mirrored = false;
    g.ForEachVisiblePiece(meshes, view, _stats, [&](const DrawnPiece& piece) {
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
      // Sends every face of the shape; GL's own culling drops those turned away.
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
  // The batch of the last piece, tried first for the next one. For pieces A, A, B, A the list is
  // searched for the first, third and fourth; the second matches at once.
  size_t batch = 0;
  g.ForEachVisiblePiece(meshes, view, _stats, [&](const DrawnPiece& piece) {
    // Runs of the same mesh and material are the common case (a pile of one crop).
    if (batch >= g.Batches.size() || !g.Batches[batch].Takes(piece)) {
      // A plain search from the start that ends at the matching batch, or at the list's size,
      // where a new batch is then added.
      batch = 0;
      while (batch < g.Batches.size() && !g.Batches[batch].Takes(piece)) ++batch;
      if (batch == g.Batches.size())
        g.Batches.push_back({piece.Drawn, piece.Indices, piece.Texture, piece.UvScale, piece.Mirrored, 0, 0});
    }
    ++g.Batches[batch].Count;
    g.Keys.push_back(
        {static_cast<uint32_t>(batch), glm::dot(depthRow, piece.World[3]), static_cast<uint32_t>(g.Gathered.size())});
    // The emission rides in the unused fourth components of the normal matrix's columns, which
    // saves an attribute.
    const glm::mat3& n = piece.Normal;
    const glm::vec3& e = piece.Emission;
    g.Gathered.push_back(
        {piece.World, {glm::vec4(n[0], e.x), glm::vec4(n[1], e.y), glm::vec4(n[2], e.z)}, piece.Color});
  });
  // Nothing to draw, and the front face is still GL_CCW for the next pass.
  if (g.Gathered.empty()) return;

  // Laid out batch by batch, each batch nearest first, so the depth test spares the shading of
  // what lies behind (a pile's lower layers under its top).
  size_t first = 0;
  // A running sum of the counts: batches of 3, 2 and 4 pieces start at 0, 3 and 5. It matches the
  // sorted order because keys sort by batch index first.
  for (MeshBatch& b : g.Batches) {
    b.First = first;
    first += b.Count;
  }
  // Sorting moves the small keys about; each large instance is then copied just once, to its final
  // place.
  std::sort(g.Keys.begin(), g.Keys.end());
  g.Ordered.resize(g.Gathered.size());
  for (size_t i = 0; i < g.Keys.size(); ++i) g.Ordered[i] = g.Gathered[g.Keys[i].Index];

  // Uniforms stay with their program, so both get the view and light once and the loop can switch
  // freely. The textured one is bound last, to agree with the starting value of textured.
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
  // All batches go up in one upload, and each draw then points at its own stretch of it.
  g.Meshes.StreamInstances(g.Ordered);
  int sinceFlush = 0;
  for (const MeshBatch& b : g.Batches) {
    _stats.MeshPieces += static_cast<int>(b.Count);
    // The skip also keeps a zero out of the division by triangles below. The pieces still count in
    // the statistics.
    if (b.Indices.Count == 0) continue; // seen from inside: everything turned away
    const GlUnitMesh& unit = *b.Drawn;
    glBindVertexArray(unit.InstancedVao);
    glFrontFace(b.Mirrored ? GL_CW : GL_CCW);
    // The white texture marks an untextured batch, which takes the program without texture reads.
    // The program changes only when the kind of batch does.
    if (const bool wanted = b.Texture != g.Textures.White(); wanted != textured) {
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
    // With 8000 and a box of 12 triangles a part is 666 instances, so 1500 boxes go as 666, 666
    // and 168. The max keeps a shape of more than 8000 triangles moving one instance at a time.
    // Without pacing the whole batch is one part.
    const size_t part = g.FlushEvery > 0 ? static_cast<size_t>(std::max(1, g.FlushEvery / triangles)) : b.Count;
    for (size_t done = 0; done < b.Count; done += part) {
      const size_t count = std::min(part, b.Count - done);
      // Moves the instance attributes to this part's first instance, as the GL versions supported
      // here have no draw call that takes a starting instance.
      g.Meshes.PointInstances(b.First + done);
      glDrawElementsInstanced(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT,
                              Offset(static_cast<size_t>(from) * sizeof(uint16_t)), static_cast<GLsizei>(count));
      ++_stats.DrawCalls;
      sinceFlush += triangles * static_cast<int>(count);
      // The count carries over between batches, so small ones add up: three of 3000 triangles
      // flush after the third, at 9000.
      if (g.FlushEvery > 0 && sinceFlush >= g.FlushEvery) {
        glFlush();
        sinceFlush = 0;
      }
    }
    _stats.MeshTriangles += triangles * static_cast<int>(b.Count);
  }
  // Later passes and the next mesh pass expect the usual winding.
  glFrontFace(GL_CCW);
}

// Guide lines over the ground: depth tested so what stands in front hides them, blended, and
// writing no depth so they never hide one another.
void GlRenderer::DrawLines(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj) {
  Gpu& g = *_gpu;
  g.LineCorners.clear();
  // One line's corners at a time; each line overwrites the last after its count has been copied
  // out.
  std::array<LineVertex, LineRenderer::MaxVertices> corners;
  for (LineRenderer* line : registry.Lines.Items()) {
    if ((camera.CullingMask & (1u << (line->Object().Layer & 31))) == 0) continue;
    const size_t count = line->Triangles(corners);
    g.LineCorners.insert(g.LineCorners.end(), corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // Leaves before touching any state, so a scene without visible lines costs no GL calls.
  if (g.LineCorners.empty()) return;
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque frame stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(g.Lines.Id());
  glUniformMatrix4fv(g.LinesViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  g.LineRibbons.Prepare(g.LineCorners);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(g.LineCorners.size()));
  // A depth clear obeys this mask, so leaving it off would keep the old depths when the next
  // camera clears.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  ++_stats.DrawCalls;
  _stats.LineTriangles += static_cast<int>(g.LineCorners.size() / 3);
}

// Soft billboards, blended over the meshes without writing depth.
void GlRenderer::DrawParticles(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj) {
  Gpu& g = *_gpu;
  g.ParticleInstances.clear();
  for (ParticleSystem* system : registry.Particles.Items()) {
    if ((camera.CullingMask & (1u << (system->Object().Layer & 31))) == 0) continue;
    for (const Particle& p : system->Particles()) {
      // Two vec4s per particle, in the order the vertex array reads them: position with size in w,
      // then colour.
      g.ParticleInstances.emplace_back(p.Position, system->SizeOf(p));
      g.ParticleInstances.push_back(system->ColorOf(p));
    }
  }
  if (!g.ParticleInstances.empty()) {
    // Two entries make one particle, so 40 entries are 20 instances.
    const auto count = static_cast<GLsizei>(g.ParticleInstances.size() / 2);
    const glm::mat4 view = camera.ViewMatrix();
    // The rows of the view's rotation are the camera's axes in world space. Spreading the quads
    // along the first two turns every particle to face the camera.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(g.Particles.Id());
    glUniformMatrix4fv(g.ParticleU.ViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(g.ParticleU.Right, 1, glm::value_ptr(right));
    glUniform3fv(g.ParticleU.Up, 1, glm::value_ptr(up));
    g.ParticleQuads.Prepare(g.ParticleInstances);
    // Four corners as a strip make one quad, repeated for each particle.
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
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
  // With no camera flagged main, the last one drawn serves. The list is the one Render sorted for
  // this frame, so this must run after that.
  if (main == nullptr && !g.Cameras.empty()) main = g.Cameras.back();
  const glm::mat4 mainViewProj = main ? main->ViewProjection(screen) : glm::mat4(1.0f);
  // A null matrix tells the batcher that there is no camera to place world-space canvases with.
  g.Batcher.Begin(screen, main ? &mainViewProj : nullptr, g.Atlases.Font(), g.Atlases.FontTexture());
  for (const UiDrawCommand& command : ui) g.Batcher.Add(command);
  const auto& vertices = g.Batcher.Vertices();
  _stats.UiQuads = static_cast<int>(g.Batcher.QuadCount());
  if (!vertices.empty()) {
    // Glyphs are baked when looked up, so the upload waits until all commands have been added and
    // comes before the first draw that samples them.
    g.Atlases.UploadNewGlyphs();
    g.UiQuads.Prepare(vertices, g.Batcher.QuadCount());
    glUseProgram(g.Ui.Id());
    glUniform1i(g.UiU.Texture, 0);
    // Icons sample their own unit, so they never break a run of text and shapes.
    glUniform1i(g.UiU.Icons, 1);
    glActiveTexture(GL_TEXTURE1);
    // Without icons the unit gets the white texture, so the shader's second sampler still has
    // something bound.
    glBindTexture(GL_TEXTURE_2D, g.Atlases.IconTexture() != 0 ? g.Atlases.IconTexture() : g.Textures.White());
    // Unit 0 must be active again, because the texture binds below go to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Bottom and top are swapped to make y run downwards: pixel (0, 0) maps to the top-left corner
    // of the screen.
    const glm::mat4 screenTransform = glm::ortho(0.0f, screen.x, screen.y, 0.0f, -1.0f, 1.0f);
    // World canvases are drawn first, tested against the scene's depth, and the screen's batches
    // then go over everything without a test. Within each pass the batches keep their order, which
    // decides what covers what.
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
          // GL counts the box from the bottom edge: on a screen 960 high, a rectangle at y 100 and
          // 50 high starts at 960 - 100 - 50 = 810.
          glScissor(r.x, size.y - r.y - r.w, r.z, r.w);
        } else {
          glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.Texture != 0 ? batch.Texture : g.Textures.White());
        // Six indices a quad: a batch starting at quad 10 begins at index 60, which is byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.QuadCount * 6), GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.FirstQuad) * 6 * sizeof(uint32_t)));
        ++_stats.DrawCalls;
      }
    }
    // A scissor left on would also clip the copy to the surface at the end of Render.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
  }
}

// Waits until GL has carried out everything sent so far, and does nothing once the context is
// gone.
void GlRenderer::Finish() {
  if (!_gpu->Context.expired()) glFinish();
}

// Gives the last finished frame, top row first. When it returns false, because nothing has been
// drawn at this size or the context is gone, rgba and size are left as they were.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
  const Gpu& g = *_gpu;
  if (!g.Frame.HoldsFrame() || g.Context.expired()) return false;
  size = g.Frame.Size();
  g.Frame.Read(rgba);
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
  // Copies three bytes of every four: pixel 2 goes from byte 8 of the source to byte 6 of the
  // result.
  for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) std::copy_n(&rgba[i], 3, &rgb[j]);
  return WritePng(path, size.x, size.y, 3, rgb, error);
}

} // namespace engine
