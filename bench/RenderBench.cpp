// Frames drawn by the OpenGL renderer at 540 x 960 under SDL's offscreen driver: Mesa's software
// OpenGL, so these measure the CPU side of the renderer plus llvmpipe's rasterising, not a
// phone's GPU.
#include "BenchGame.h"

#include "app/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/quaternion.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using glm::vec3;

engine::SceneObject& Widget(engine::SceneObject& parent, glm::vec2 at, glm::vec2 size) {
  auto& object = parent.OwnerScene().CreateObject("Widget", &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.AnchorMin = rect.AnchorMax = rect.Pivot = {0.0f, 1.0f};
  rect.SizeDelta = size;
  rect.AnchoredPosition = {at.x, -at.y};
  return object;
}

void BuildTestScene(engine::Scene& scene) {
  auto& camera = scene.CreateObject("Camera");
  camera.LocalPosition = {0.0f, 6.0f, 8.0f};
  camera.LocalRotation = glm::quatLookAt(glm::normalize(-camera.LocalPosition), vec3(0.0f, 1.0f, 0.0f));
  camera.AddComponent<engine::Camera>();
  auto& sun = scene.CreateObject("Sun");
  sun.LocalRotation = glm::quatLookAt(glm::normalize(vec3(-0.3f, -1.0f, -0.5f)), vec3(0.0f, 1.0f, 0.0f));
  sun.AddComponent<engine::DirectionalLight>();
  auto mesh = [&scene](engine::MeshPart part, vec3 at, glm::vec4 color) {
    auto& object = scene.CreateObject("Mesh");
    object.LocalPosition = at;
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Primitive(part));
    renderer.SharedMaterial = engine::Material::Make(color);
  };
  mesh(engine::MeshPart::Plane(40.0f, 40.0f), {}, {0.3f, 0.6f, 0.2f, 1.0f});
  mesh(engine::MeshPart::Box(vec3(1.0f)), {0.0f, 0.5f, 0.0f}, {0.8f, 0.25f, 0.2f, 1.0f});
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  auto& panel = Widget(canvas, {20.0f, 20.0f}, {500.0f, 100.0f});
  panel.AddComponent<engine::Image>().color = {0.1f, 0.2f, 0.9f, 1.0f};
  Widget(panel, {0.0f, 0.0f}, {500.0f, 100.0f}).AddComponent<engine::Text>().text = "Acrefield 1,250";
}

// Only the renderer's three-object test scene, not the game.
void BM_RenderTestSceneFrame(benchmark::State& state) {
  std::string error;
  auto context = engine::OffscreenContext::Create({540, 960}, &error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    engine::Engine engine(engine::EngineSettings{}, std::make_unique<engine::MemoryStore>());
    auto renderer = engine::GlRenderer::Create(*context, &error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::GlRenderer* gl = renderer.get();
    engine.SetRenderer(std::move(renderer));
    engine.Scenes().Register(0, "RenderBench", BuildTestScene);
    engine.Scenes().LoadNow(0);
    for (int i = 0; i < 10; ++i) engine.RunFrame(1.0 / 60.0); // past start-up and first uploads
    gl->Finish();
    for (auto _ : state) {
      engine.RunFrame(1.0 / 60.0);
      gl->Finish();
    }
    state.counters["draw_calls"] = gl->LastFrame().DrawCalls;
    state.counters["ui_quads"] = gl->LastFrame().UiQuads;
    state.SetLabel(gl->Description());
  }
}
BENCHMARK(BM_RenderTestSceneFrame)->Unit(benchmark::kMillisecond);

// The game's base as a new game shows it, headless, drawn every frame by an OpenGL renderer of its
// own. With units, the three crop piles hold 400, 300 and 300 units read from their pile files,
// each unit the pile's own model from content, and the camera stands where the farmer sees them.
//
// At the phone's 540 x 960 the software renderer spends much of a frame shading pixels, which a
// phone's GPU does beside the CPU; a 54 x 96 frame of the same scene leaves mostly what each piece
// costs before its pixels: gathering, submitting and transforming its vertices.
struct RenderedBase : bench::BenchGame {
  RenderedBase(const char* name, engine::GlRendererSettings settings, bool units, glm::ivec2 size) : BenchGame(name) {
    if (units) {
      std::filesystem::create_directories(folder / "Resource");
      for (const auto& [id, amount] : {std::pair{"WheatPile", 400}, {"LavenderPile", 300}, {"SunFlowerPile", 300}})
        std::ofstream(folder / "Resource" / (std::string(id) + ".json")) << "{\n    \"amount\": " << amount << "\n}";
    }
    context = engine::OffscreenContext::Create(size, &error);
    if (!context || !Boot()) return;
    auto renderer = engine::GlRenderer::Create(*context, &error, settings);
    if (!renderer) {
      host.reset();
      return;
    }
    gl = renderer.get();
    host->Engine().SetRenderer(std::move(renderer));
    // The farmer walks up to the piles and the camera settles on him.
    engine::Scene& scene = *host->Engine().Scenes().ActiveScene();
    if (auto* farmer = scene.Find("Player")) farmer->SetPosition({1.0f, 0.0f, 11.0f});
    Settle(180);
    gl->Finish();
  }
  // The host goes before the context its renderer draws into.
  ~RenderedBase() { host.reset(); }

  std::unique_ptr<engine::OffscreenContext> context;
  engine::GlRenderer* gl = nullptr;
};

constexpr glm::ivec2 Phone{540, 960};
constexpr glm::ivec2 Small{54, 96};

engine::GlRendererSettings Drawing(bool instancing, bool detailBySize, bool culling = true, bool paced = true) {
  engine::GlRendererSettings settings;
  settings.Instancing = instancing;
  settings.DetailBySize = detailBySize;
  settings.Culling = culling;
  settings.PaceFlushes = paced;
  return settings;
}
// The renderer as it draws, and the reference: each piece its own call at full detail, nothing
// culled, the frame handed over once.
const engine::GlRendererSettings Fast = Drawing(true, true);
const engine::GlRendererSettings OneCallAPiece = Drawing(false, false, false, false);

void BM_RenderedBaseFrame(benchmark::State& state, engine::GlRendererSettings settings, bool units, glm::ivec2 size) {
  RenderedBase base("acrefield-render-bench", std::move(settings), units, size);
  if (!base.host) return state.SkipWithError(base.error.c_str());
  for (auto _ : state) {
    base.host->Frame();
    base.gl->Finish();
  }
  const engine::RenderStats& frame = base.gl->LastFrame();
  state.counters["draw_calls"] = frame.DrawCalls;
  state.counters["pieces"] = frame.MeshPieces;
  state.counters["triangles"] = frame.MeshTriangles;
  state.counters["culled"] = frame.MeshesCulled;
  state.SetLabel(base.gl->Description());
}
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced, Fast, false, Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece, OneCallAPiece, false, Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_1000_units, Fast, true, Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_1000_units, OneCallAPiece, true, Phone)
    ->Unit(benchmark::kMillisecond);
// What each part of the difference gives: the reference with fewer slices, instancing at full detail,
// the frame handed over once, and the reference culled.
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_by_size_1000_units, Drawing(false, true), true, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_full_detail_1000_units, Drawing(true, false), true, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_one_flush_1000_units, Drawing(true, true, true, false), true, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_culled_1000_units, Drawing(false, false, true, false), true,
                  Phone)
    ->Unit(benchmark::kMillisecond);
// The renderer against the reference on the same frames, turn about in each iteration: a machine
// whose speed drifts from second to second slows both alike. The time is the renderer's frame
// (the game's frame included); the reference draws what that frame drew.
void BM_RenderedBaseSpeedup(benchmark::State& state, glm::ivec2 size) {
  RenderedBase base("acrefield-render-bench", Fast, true, size);
  if (!base.host) return state.SkipWithError(base.error.c_str());
  auto reference = engine::GlRenderer::Create(*base.context, &base.error, OneCallAPiece);
  if (!reference) return state.SkipWithError(base.error.c_str());
  engine::Engine& engine = base.host->Engine();
  using Clock = std::chrono::steady_clock;
  double fast = 0.0, slow = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    base.host->Frame();
    base.gl->Finish();
    const Clock::time_point drawn = Clock::now();
    reference->Render(engine.RenderRegistry(), engine.UiDrawCommands());
    reference->Finish();
    const double seconds = std::chrono::duration<double>(drawn - start).count();
    fast += seconds;
    slow += std::chrono::duration<double>(Clock::now() - drawn).count();
    state.SetIterationTime(seconds);
  }
  state.counters["reference_ms"] = benchmark::Counter(slow * 1e3 / static_cast<double>(state.iterations()));
  state.counters["times_faster"] = slow / fast;
  state.counters["triangles"] = base.gl->LastFrame().MeshTriangles;
  state.counters["reference_triangles"] = reference->LastFrame().MeshTriangles;
  state.SetLabel(base.gl->Description());
}
BENCHMARK_CAPTURE(BM_RenderedBaseSpeedup, 1000_units, Phone)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_54x96, Fast, false, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_54x96, OneCallAPiece, false, Small)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_1000_units_54x96, Fast, true, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_1000_units_54x96, OneCallAPiece, true, Small)
    ->Unit(benchmark::kMillisecond);

} // namespace
