#pragma once
// The floating on-screen joystick. It appears where the finger goes down, if the press lands in
// its area (its object's RectTransform, or the whole screen without one) and on no widget; its
// direction is (finger - origin) / radius, y up, clamped to length 1, and zero within DeadZone
// of the origin; it lets go with the finger, and while the interface's input is switched off.
// The UiSystem steps it at the input step, before any update reads it.
//
// Its Background and Handle images, when set, follow the finger (they should be descendants of
// the joystick's object); they never block the finger, and are hidden while it is released
// when HideWhenReleased is set.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace engine {

class Image;
class Input;
class UiSystem;

class Joystick : public Component {
public:
  // Canvas units of the canvas it is under (pixels when it is under none).
  float Radius = 100.0f;
  // Fraction of Radius.
  float DeadZone = 0.0f;
  Ref<Image> Background;
  Ref<Image> Handle;
  bool HideWhenReleased = true;

  // Length at most 1; zero while released.
  glm::vec2 Direction() const { return _direction; }
  bool IsHeld() const { return _held; }
  // Pixels: where the finger went down.
  glm::vec2 Origin() const { return _origin; }
  // Radius in pixels at the last layout.
  float RadiusPixels() const { return _radiusPixels; }

  // The direction for a finger `offset` pixels from the origin (y down, as on screen).
  glm::vec2 DirectionFor(glm::vec2 offset, float radiusPixels) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class UiSystem;
  void Step(UiSystem& ui, const Input& input);
  void Release();
  void ShowParts(bool shown);

  glm::vec2 _direction{0.0f};
  glm::vec2 _origin{0.0f};
  float _radiusPixels = 100.0f;
  bool _held = false;
};

} // namespace engine
