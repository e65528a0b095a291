#include "engine/render/Picture.h"

#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/RenderRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void Collect(const SceneObject& object, std::vector<MeshRenderer*>& meshes) {
  for (const auto& component : object.Components())
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component.get()); mesh && !mesh->IsDestroyed() && mesh->Enabled())
      meshes.push_back(mesh);
  for (const SceneObject* child : object.Children())
    if (child->ActiveSelf()) Collect(*child, meshes);
}

} // namespace

void Picture::Retake() { _version = ++Services().RenderRegistry().PictureStamp; }

void Picture::CollectMeshes(std::vector<MeshRenderer*>& meshes) const {
  if (const SceneObject* subject = Subject.Get()) Collect(*subject, meshes);
}

PictureLens Picture::Frame(const std::vector<MeshRenderer*>& meshes) const {
  const SceneObject* subject = Subject.Get();
  const glm::mat4 subjectWorld = subject ? subject->LocalToWorld() : glm::mat4(1.0f);
  // Measured in the subject's own frame, so a subject turning on its stand keeps its size.
  const glm::mat4 toSubject = glm::inverse(subjectWorld);
  glm::vec3 low(0.0f), high(0.0f);
  std::vector<BoundingSphere> spheres;
  spheres.reserve(meshes.size());
  for (const MeshRenderer* renderer : meshes) {
    const Mesh* mesh = renderer->GetMesh();
    if (!mesh) continue;
    glm::mat4 model = toSubject * renderer->Object().LocalToWorld();
    const glm::vec3 deform = renderer->DeformScale();
    model[0] *= deform.x;
    model[1] *= deform.y;
    model[2] *= deform.z;
    const BoundingSphere sphere = mesh->Bounds().Transformed(model);
    low = spheres.empty() ? sphere.Center - sphere.Radius : glm::min(low, sphere.Center - sphere.Radius);
    high = spheres.empty() ? sphere.Center + sphere.Radius : glm::max(high, sphere.Center + sphere.Radius);
    spheres.push_back(sphere);
  }
  const glm::vec3 centre = 0.5f * (low + high);
  float radius = 0.0f;
  for (const BoundingSphere& s : spheres) radius = std::max(radius, glm::length(s.Center - centre) + s.Radius);
  const float scale = std::max({glm::length(glm::vec3(subjectWorld[0])), glm::length(glm::vec3(subjectWorld[1])),
                                glm::length(glm::vec3(subjectWorld[2]))});
  radius = std::max(radius * scale, 0.01f);

  const float aspect = Size.y > 0 ? static_cast<float>(Size.x) / static_cast<float>(Size.y) : 1.0f;
  const float halfHeight = glm::radians(std::clamp(FieldOfView, 1.0f, 170.0f)) * 0.5f;
  const float halfWidth = std::atan(std::tan(halfHeight) * aspect);
  const float distance = radius / (std::sin(std::min(halfHeight, halfWidth)) * std::max(Zoom, 0.01f));
  const glm::vec3 target(subjectWorld * glm::vec4(centre, 1.0f));
  const glm::vec3 toward =
      glm::length(ViewDirection) > 1e-6f ? glm::normalize(ViewDirection) : glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 eye = target + toward * distance;
  const float nearClip = std::max(distance - radius * 1.5f, distance * 0.01f);
  const glm::mat4 projection = glm::perspective(halfHeight * 2.0f, aspect, nearClip, distance + radius * 1.5f);
  return {projection * glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f)), eye};
}

void Picture::OnEnable() {
  RenderRegistry& registry = Services().RenderRegistry();
  registry.Pictures.Add(this);
  // Enabled again, it keeps its version: a renderer that drew it has nothing to redo.
  ++registry.PictureStamp;
  if (_version == 0) _version = registry.PictureStamp;
}

void Picture::OnDisable() { Services().RenderRegistry().Pictures.Remove(this); }

} // namespace engine
