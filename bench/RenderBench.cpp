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

enum class Units { None, InView, MostlyOutOfView };

// The game's base as a new game shows it, headless, drawn every frame by an OpenGL renderer of its
// own, with 1000 crop units in four piles of ten layers of five by five around the middle of the
// view: each unit is its own object, all sharing one mesh and one material.
//
// At the phone's 540 x 960 the software renderer spends most of a frame shading pixels, which a
// phone's GPU does beside the CPU; a 54 x 96 frame of the same scene leaves mostly what each piece
// costs before its pixels: gathering, submitting and transforming its vertices (which Mesa's
// software pipeline does once per instance, so instancing saves less there than on a GPU).
struct RenderedBase : bench::BenchGame {
  static constexpr int UnitCount = 1000;

  RenderedBase(const char* name, bool instancing, Units units, glm::ivec2 size) : BenchGame(name) {
    context = engine::OffscreenContext::Create(size, &error);
    if (!context || !Boot()) return;
    engine::GlRendererSettings settings;
    settings.Instancing = instancing;
    auto renderer = engine::GlRenderer::Create(*context, &error, settings);
    if (!renderer) {
      host.reset();
      return;
    }
    gl = renderer.get();
    host->Engine().SetRenderer(std::move(renderer));
    // The camera settles on the farmer before the piles go where it looks.
    Settle();
    if (units != Units::None) AddPiles(units);
    Settle(30);
    gl->Finish();
  }
  // The host goes before the context its renderer draws into.
  ~RenderedBase() { host.reset(); }

  void AddPiles(Units units) {
    auto& engine = host->Engine();
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    // Where the middle of the picture meets the ground.
    const engine::Camera* camera = engine::Camera::Main(engine.RenderRegistry());
    const glm::vec2 screen(context->DrawableSize());
    const engine::Ray ray = camera->ScreenPointToRay(screen * 0.5f, screen);
    const vec3 middle = ray.GetPoint(-ray.Origin.y / ray.Direction.y);
    auto unit = engine::Mesh::Primitive(engine::MeshPart::Box({0.3f, 0.2f, 0.3f}));
    auto crop = engine::Material::Make({0.9f, 0.75f, 0.25f, 1.0f});
    for (int i = 0; i < UnitCount; ++i) {
      const int pile = i / 250, inPile = i % 250;
      vec3 at = middle + vec3(pile % 2 ? 1.0f : -2.6f, 0.0f, pile / 2 ? 1.0f : -2.6f);
      at += vec3(0.32f * static_cast<float>(inPile % 5), 0.1f + 0.21f * static_cast<float>(inPile / 25),
                 0.32f * static_cast<float>(inPile / 5 % 5));
      // Nine in ten far off to the side, as piles elsewhere in the base would be.
      if (units == Units::MostlyOutOfView && i % 10 != 0) at.x += 300.0f;
      auto& object = scene.CreateObject("BenchUnit");
      object.LocalPosition = at;
      auto& renderer = object.AddComponent<engine::MeshRenderer>();
      renderer.SetMesh(unit);
      renderer.SharedMaterial = crop;
    }
  }

  std::unique_ptr<engine::OffscreenContext> context;
  engine::GlRenderer* gl = nullptr;
};

constexpr glm::ivec2 Phone{540, 960};
constexpr glm::ivec2 Small{54, 96};

void BM_RenderedBaseFrame(benchmark::State& state, bool instancing, Units units, glm::ivec2 size) {
  RenderedBase base("acrefield-render-bench", instancing, units, size);
  if (!base.host) return state.SkipWithError(base.error.c_str());
  for (auto _ : state) {
    base.host->Frame();
    base.gl->Finish();
  }
  const engine::RenderStats& frame = base.gl->LastFrame();
  state.counters["draw_calls"] = frame.DrawCalls;
  state.counters["pieces"] = frame.MeshPieces;
  state.counters["culled"] = frame.MeshesCulled;
  state.SetLabel(base.gl->Description());
}
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced, true, Units::None, Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece, false, Units::None, Phone)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_1000_units, true, Units::InView, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_1000_units, false, Units::InView, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_1000_units_900_out_of_view, true, Units::MostlyOutOfView, Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_1000_units_900_out_of_view, false, Units::MostlyOutOfView,
                  Phone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_54x96, true, Units::None, Small)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_54x96, false, Units::None, Small)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, instanced_1000_units_54x96, true, Units::InView, Small)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderedBaseFrame, one_call_a_piece_1000_units_54x96, false, Units::InView, Small)
    ->Unit(benchmark::kMillisecond);

} // namespace
