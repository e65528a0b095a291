#pragma once
// The OpenGL renderer (3.3 core, or ES 3.0 with the same shaders). Each frame, first the pictures
// it has not drawn in their versions (each into a frame buffer of its size, read back into its
// named texture: rare, so the read-back's wait does not matter), then into a frame buffer of its
// own the size of its surface: every enabled camera in Depth order (clear, lit meshes, terrains,
// guide lines, particle billboards), the world-space interface through the main camera, then the
// screen-space interface; the frame is then copied to the surface when it presents.
// Screenshots read that frame buffer, so they show the last frame whatever happened to the window
// since.
//
// Lighting: one directional light (the first enabled one), its ambient, and each object's
// emission added on top. Meshes are the unit primitives, built once per shape and level of detail
// (round shapes small on screen need fewer slices); each camera skips the meshes whose bounding
// sphere lies outside its view, and draws the rest one call per unit primitive, level and material
// state, in the order those first appear. Steady frames allocate nothing.
//
// The passes are here; what they draw with lives apart: the GLSL in GlShaderSources, the GPU
// caches in classes of their own (GlFrameBuffer, GlUnitMeshes, GlTextureCache, GlParticleQuads,
// GlUiQuads, GlInterfaceAtlases) and the terrains' pass in GlTerrainPass.
//
// Made and used on the thread whose context is current; its surface must outlive it (if the
// surface goes first, the renderer only forgets its GL objects: they went with the context).
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
class GlSurface;
class IconAtlas;
class MeshRenderer;

struct GlRendererSettings {
  // The interface's font; without it text is not drawn (the error is logged).
  std::filesystem::path FontPath = ACREFIELD_FONT_PATH;
  // Meshes drawn one call per unit mesh and material state, with each piece's transform and
  // colours as instance data. Off, each piece is its own call with its own uniforms (the same
  // pixels, far slower: kept to measure the difference).
  bool Instancing = true;
  // Round shapes small on screen drawn with fewer slices, as many as keep their outline within
  // three quarters of a pixel of the true one. Off, every piece has the full 24 slices.
  bool DetailBySize = true;
  // Meshes outside the camera's view skipped. Off, every mesh is drawn.
  bool Culling = true;
  // On a software rasteriser, the frame handed over every few thousand triangles so its threads
  // shade while the meshes are still being sent (a GPU's driver paces itself).
  bool PaceFlushes = true;
  // The pictures of "icon:<Name>" sprites, uploaded once as a texture of their own; without them
  // icons are lettered discs.
  std::shared_ptr<const IconAtlas> Icons;
};

struct RenderStats {
  int DrawCalls = 0;
  int MeshPieces = 0;    // unit primitives drawn
  int MeshTriangles = 0; // their triangles, before back faces are culled
  int MeshesCulled = 0;  // mesh renderers skipped as outside a camera's view (counted per camera)
  int Particles = 0;
  int Pictures = 0; // drawn into their textures
  int LineTriangles = 0; // guide lines' ribbons and arrow heads
  int UiQuads = 0;
  size_t TerrainCellsUploaded = 0; // cells of detail layers sent to the GPU
};

class GlRenderer : public Renderer {
public:
  // Makes the surface's context current. Null, with the reason in *error, when the context is
  // older than OpenGL 3.3 / ES 3.0 or a shader does not build.
  static std::unique_ptr<GlRenderer> Create(GlSurface& surface, std::string* error, GlRendererSettings settings = {});
  ~GlRenderer() override;

  std::string_view Name() const override { return "opengl"; }
  glm::ivec2 Size() const override;
  void Render(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui) override;
  bool Screenshot(const std::filesystem::path& path, std::string* error) override;
  void SetTexture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) override;

  // Waits until the driver has finished drawing everything asked of it (benchmarks time whole
  // frames with it; Render alone only queues the work).
  void Finish();
  // The last frame: RGBA, top row first. False before the first frame.
  bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;
  const RenderStats& LastFrame() const { return _stats; }
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 on llvmpipe": what the driver says it is.
  const std::string& Description() const { return _description; }

private:
  struct Gpu;
  // The directional light of the frame, or the fallback when there is none.
  struct Lighting {
    glm::vec3 Direction;
    glm::vec3 Color;
    glm::vec3 Ambient;
  };
  GlRenderer(GlSurface& surface, bool instancing);
  // What a pass of lit meshes looks through: a camera's view, or a picture's lens.
  struct MeshView {
    glm::mat4 ViewProj{1.0f};
    glm::vec3 Eye{0.0f};
    uint32_t CullingMask = 0xFFFFFFFFu;
    float Height = 1.0f; // pixels of the target drawn into
  };
  // The frame's passes: the pictures due, then for each camera the lit meshes, the guide lines and the particles;
  // then the interface.
  void DrawPictures(const RenderRegistry& registry, const Lighting& light);
  void DrawMeshes(std::span<MeshRenderer* const> meshes, const MeshView& view, const Lighting& light);
  void DrawLines(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj);
  void DrawParticles(const RenderRegistry& registry, const Camera& camera, const glm::mat4& viewProj);
  void DrawInterface(const RenderRegistry& registry, const std::vector<UiDrawCommand>& ui, glm::ivec2 size);

  GlSurface& _surface;
  std::unique_ptr<Gpu> _gpu;
  RenderStats _stats;
  std::string _description;
  bool _instancing;
};

} // namespace engine
