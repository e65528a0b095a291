#include "engine/render/LineRenderer.h"

#include "engine/scene/RenderRegistry.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cassert>

namespace engine {

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  assert(index >= 0 && index < PositionCount && "a line has two points");
  _points[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  assert(index >= 0 && index < PositionCount && "a line has two points");
  return _points[static_cast<size_t>(index)];
}

size_t LineRenderer::Triangles(std::span<LineVertex, MaxVertices> out) const {
  const glm::vec3 tip = _points[0];
  const glm::vec3 span = _points[1] - tip;
  const float length = glm::length(span);
  if (length < 0.01f || Width <= 0.0f) return 0;
  const glm::vec3 forward = span / length; // from the target toward the walker
  const glm::vec3 across = glm::cross(forward, glm::vec3(0.0f, 1.0f, 0.0f));
  const float acrossLength = glm::length(across);
  if (acrossLength < 1e-4f) return 0; // straight up or down: no ground to lie on
  const glm::vec3 half = across / acrossLength * (0.5f * Width);

  size_t n = 0;
  auto corner = [&](glm::vec3 at, float along) { out[n++] = {at, Color, along, std::max(DashLength, 0.0f)}; };
  const float head = std::clamp(ArrowLength, 0.0f, length);
  if (head > 0.0f) {
    const glm::vec3 base = tip + forward * head;
    corner(tip, -head);
    corner(base + 2.0f * half, -1e-3f);
    corner(base - 2.0f * half, -1e-3f);
  }
  if (head < length) {
    const glm::vec3 from = tip + forward * head;
    const glm::vec3 to = _points[1];
    const float reach = length - head;
    corner(from - half, 0.0f);
    corner(from + half, 0.0f);
    corner(to + half, reach);
    corner(from - half, 0.0f);
    corner(to + half, reach);
    corner(to - half, reach);
  }
  return n;
}

void LineRenderer::OnEnable() { Services().RenderRegistry().Lines.Add(this); }

void LineRenderer::OnDisable() { Services().RenderRegistry().Lines.Remove(this); }

} // namespace engine
