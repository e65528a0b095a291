#pragma once
// A perspective camera at its object's transform, looking along the object's -z with +y up (the
// rotation glm::quatLookAt gives). Screen points are pixels, origin top-left, y down, like the
// pointer. Every enabled, active camera draws, lowest Depth first; Main() is the one the world-space
// interface and the pointer's rays go through.
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

struct RenderRegistry;

struct Ray {
  glm::vec3 Origin{0.0f};
  glm::vec3 Direction{0.0f, 0.0f, -1.0f}; // unit length
  glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

enum class CameraClear { Color, DepthOnly };

class Camera : public Component {
public:
  // Vertical field of view, degrees.
  float FieldOfView = 60.0f;
  // Metres from the camera.
  float NearClip = 0.3f;
  float FarClip = 1000.0f;
  CameraClear Clear = CameraClear::Color;
  glm::vec4 ClearColor{0.53f, 0.75f, 0.92f, 1.0f};
  bool IsMain = true;
  int Depth = 0;
  // Layers (bit n for SceneObject::Layer n) this camera draws.
  uint32_t CullingMask = 0xFFFFFFFFu;

  // The first enabled, active camera flagged main (in enable order); null when there is none.
  static Camera* Main(const RenderRegistry& registry);
  // The size in pixels of the renderer of this camera's scene.
  glm::vec2 ScreenSize() const;

  glm::vec3 Forward() const;
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  glm::mat4 ViewProjection(glm::vec2 screen) const;

  // x, y: pixels; z: metres in front of the camera (negative behind it, where x and y mean nothing).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return WorldToScreenPoint(world, ScreenSize()); }
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(glm::vec2 point) const { return ScreenPointToRay(point, ScreenSize()); }
  Ray ScreenPointToRay(glm::vec2 point, glm::vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
};

} // namespace engine
