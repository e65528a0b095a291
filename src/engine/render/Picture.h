#pragma once
// A picture of a subject, drawn into a named texture that images show by that name (a shop card's
// harvester). The subject is drawn as it would look shown: it and each descendant that is active
// itself, whatever its parents are, so a subject kept hidden in the scene never shows in a
// camera's view of the world. The picture frames it: the lens looks at the centre of the sphere
// round the subject's meshes from ViewDirection, close enough for the sphere to fill the shorter
// side of the picture (more with Zoom above 1), and the scene's directional light lights it.
// Around the subject the picture holds Background; alpha 0 leaves it clear.
//
// A renderer that draws frames draws a picture when it first finds it enabled, and again after
// each Retake; the rest of the time a picture costs it nothing. A renderer that draws nothing (a
// headless run) makes no texture, and an image naming it draws as a plain rectangle.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class MeshRenderer;
class SceneObject;

// Where a picture's lens stands and what it sees.
struct PictureLens {
  glm::mat4 ViewProjection{1.0f};
  glm::vec3 Eye{0.0f};
};

class Picture : public Component {
public:
  // The texture's name, as an image's sprite names it.
  std::string Texture;
  // Pixels.
  glm::ivec2 Size{256, 256};
  Ref<SceneObject> Subject;
  // World direction from the subject toward the lens; not straight up or down.
  glm::vec3 ViewDirection{0.0f, 0.0f, 1.0f};
  // Vertical field of view, degrees.
  float FieldOfView = 30.0f;
  float Zoom = 1.0f;
  glm::vec4 Background{0.0f};

  // Draws it again at the next frame a renderer draws: the subject turned or changed.
  void Retake();
  // Moves on with each Retake; a renderer draws a version once.
  uint64_t Version() const { return _version; }

  // The subject's mesh renderers that draw, in hierarchy order, appended to `meshes`.
  void CollectMeshes(std::vector<MeshRenderer*>& meshes) const;
  // The lens that frames those meshes; a lens looking at the subject's origin when none has a mesh.
  PictureLens Frame(const std::vector<MeshRenderer*>& meshes) const;

  void OnEnable() override;
  void OnDisable() override;

private:
  uint64_t _version = 0;
};

} // namespace engine
