// One frame of the renderer's test scene (ground, box, camera, sun, an interface panel with a
// label) at 540 x 960 under SDL's offscreen driver: Mesa's software OpenGL, so this measures the
// CPU side of the renderer plus llvmpipe's rasterising, not a phone's GPU.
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

} // namespace
