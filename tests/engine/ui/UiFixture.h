#pragma once
// A headless engine with a 540 x 960 screen (one pixel per canvas unit) and helpers that place
// widgets by their pixel rectangle, top-left origin, as the screen reads them.
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

#include <string>

namespace testing_support {

class UiFixture : public EngineFixture {
protected:
  engine::UiSystem& Ui() { return engine->Ui(); }
  engine::Input& In() { return engine->Input(); }

  static engine::SceneObject& MakeCanvas(engine::Scene& scene, std::string name = "Canvas", int sortOrder = 0) {
    auto& object = scene.CreateObject(std::move(name));
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().SortOrder = sortOrder;
    return object;
  }
  // A widget at a pixel rectangle of its parent (x, y from the parent's top-left corner).
  static engine::RectTransform& Box(engine::SceneObject& parent, std::string name, float x, float y, float w, float h) {
    auto& object = parent.OwnerScene().CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.AnchorMin = rect.AnchorMax = {0.0f, 1.0f};
    rect.Pivot = {0.0f, 1.0f};
    rect.SizeDelta = {w, h};
    rect.AnchoredPosition = {x, -y};
    return rect;
  }
  // A box that blocks the finger.
  static engine::Image& Panel(engine::SceneObject& parent, std::string name, float x, float y, float w, float h) {
    return Box(parent, std::move(name), x, y, w, h).Object().AddComponent<engine::Image>();
  }

  // Each queues one pointer change and runs the frame that applies it.
  void Down(glm::vec2 p) { Step(engine::PointerPhase::Down, p); }
  void Move(glm::vec2 p) { Step(engine::PointerPhase::Move, p); }
  void Up(glm::vec2 p) { Step(engine::PointerPhase::Up, p); }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  void Step(engine::PointerPhase phase, glm::vec2 p) {
    In().QueuePointer(phase, p.x, p.y);
    Frames(1);
  }

  static void ExpectRect(const engine::UiRect& r, glm::vec2 min, glm::vec2 max, const std::string& what = {}) {
    EXPECT_NEAR(r.Min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(r.Min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(r.Max.x, max.x, 1e-3f) << what;
    EXPECT_NEAR(r.Max.y, max.y, 1e-3f) << what;
  }
  engine::UiRect ScreenRect(const engine::RectTransform& rect) {
    Ui().Refresh();
    auto r = rect.ScreenRect();
    EXPECT_TRUE(r.has_value()) << rect.Object().Name << " was not laid out";
    return r.value_or(engine::UiRect{});
  }
};

} // namespace testing_support
