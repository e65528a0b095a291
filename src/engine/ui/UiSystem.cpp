/*
 * Drives the interface's input step and keeps the lists of canvases and joysticks. ProcessInput
 * lays out first, dispatches each pointer sample with a fresh layout after it, sends typed text to
 * the focused field, lays out again and steps the joysticks last. Registering a canvas or resizing
 * lays nothing out at once; it marks the structure dirty for a later Update.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

UiSystem::UiSystem(SceneManager& scenes) : _scenes(scenes) {
  _nodes.reserve(512);
  _scratch.reserve(64);
}

void UiSystem::SetEnabled(bool enabled) { _enabled = enabled; }

void UiSystem::SetScreenSize(int width, int height) {
  // A 0 x 0 window counts as 1 x 1, so the stored size stays above zero.
  const glm::vec2 screen{static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  if (screen == _screen) return;
  _screen = screen;
  _structureDirty = true;
}

void UiSystem::Register(Canvas& canvas) {
  // Registering twice keeps one entry, yet the canvas still gets a fresh, higher order number.
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
  canvas._order = _nextCanvasOrder++;
  canvas._ui = this;
  _structureDirty = true;
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase(_canvases, &canvas);
  // The last layout may still name it; nothing may read it once it is gone.
  _nodes.clear();
  _order.clear();
  _scrollNodes.clear();
  _driverNodes.clear();
  ++_stamp;
  _structureDirty = true;
}

void UiSystem::Register(Joystick& joystick) {
  if (std::find(_joysticks.begin(), _joysticks.end(), &joystick) == _joysticks.end()) _joysticks.push_back(&joystick);
}

void UiSystem::Unregister(Joystick& joystick) { std::erase(_joysticks, &joystick); }

SceneObject* UiSystem::FindWidget(std::string_view path) const { return _scenes.FindPath(path); }

void UiSystem::ProcessInput(const Input& input) {
  Update(true);
  // Cleared before the samples, so the flag speaks of this step's presses alone.
  _pressOnWidget = false;
  for (const PointerSample& sample : input.PointerSamples()) {
    _pointer = sample.Position;
    switch (sample.Phase) {
    case PointerPhase::Down:
      PointerDown(sample.Position);
      break;
    case PointerPhase::Move:
      PointerMove(sample.Position);
      break;
    case PointerPhase::Up:
      PointerUp(sample.Position);
      break;
    }
    // The handlers may have moved, shown or hidden widgets.
    Update(false);
  }
  _pointer = input.PointerPosition();
  if (_enabled) TypeIntoFocus(input);
  Update(false);
  // A joystick's Step may show or hide objects, which may enable or disable joysticks.
  for (size_t i = 0; i < _joysticks.size(); ++i) _joysticks[i]->Step(*this, input);
}

} // namespace engine
