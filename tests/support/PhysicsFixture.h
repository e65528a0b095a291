#pragma once
// A scene with its physics world and no engine around it, stepped by hand at the fixed step.
// Its services record holds only the world, as the engine's copy for a scene would.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class PhysicsFixture : public ::testing::Test {
protected:
  static constexpr float FixedStep = 0.02f;

  PhysicsFixture() { services.SetPhysics(&world); }
  void SetUp() override { scene.Activate(); }
  // The scene unloads while its world still runs, as it does in the game.
  void TearDown() override { scene.DestroyAll(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(FixedStep);
  }

  engine::SceneObject& Object(std::string name, glm::vec3 position, std::string tag = "Untagged") {
    engine::SceneObject& object = scene.CreateObject(std::move(name));
    object.LocalPosition = position;
    object.Tag = std::move(tag);
    return object;
  }
  engine::Rigidbody& Body(engine::SceneObject& object, engine::RigidbodyType type = engine::RigidbodyType::Dynamic) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetType(type);
    return body;
  }
  engine::BoxCollider& Box(engine::SceneObject& object, glm::vec3 size, bool trigger = false) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  engine::CircleCollider& Circle(engine::SceneObject& object, float radius, glm::vec3 offset = glm::vec3(0.0f)) {
    auto& circle = object.AddComponent<engine::CircleCollider>();
    circle.SetRadius(radius);
    circle.SetOffset(offset);
    return circle;
  }

  engine::Services services;
  engine::Scene scene{1, "Physics", &services};
  engine::PhysicsWorld world{scene};
};

} // namespace testing_support
