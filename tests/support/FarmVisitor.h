#pragma once
// A body tagged "Player" that steps into and out of a farm's panel volume, as the farmer does,
// for tests of the base's volumes without the farmer's walking.
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace testing_support {

class FarmVisitor {
public:
  explicit FarmVisitor(engine::Scene& scene, std::string tag = "Player") : _object(scene.CreateObject("Visitor")) {
    _object.Tag = std::move(tag);
    _object.SetActive(false);
    _object.AddComponent<engine::Rigidbody>().SetType(engine::RigidbodyType::Dynamic);
    _object.AddComponent<engine::CircleCollider>().SetRadius(0.4f);
  }
  // Appears at the point (it joins the world there); the enter comes with the next physics step.
  void EnterAt(glm::vec3 point) {
    _object.SetActive(false);
    _object.LocalPosition = point;
    _object.SetActive(true);
  }
  // Leaves the world; the exit comes with the next physics step.
  void Leave() { _object.SetActive(false); }

private:
  engine::SceneObject& _object;
};

} // namespace testing_support
