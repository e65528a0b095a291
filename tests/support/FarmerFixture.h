#pragma once
// The farmer alone on open ground: its body and model as the game builds them, a full-screen
// joystick (radius 100 px, no dead zone of its own), a main camera looking down from behind at
// about 50 degrees, the event manager's input switch and a sound manager that counts footsteps.
#include "engine/render/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiFixture.h"
#include "game/presentation/SoundLibrary.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/PlayerController.h"
#include "game/progression/ProgressionBuilder.h"
#include "game/services/EventManager.h"

#include <glm/gtc/quaternion.hpp>

namespace testing_support {

class FarmerFixture : public UiFixture {
protected:
  static constexpr glm::vec2 Centre{270.0f, 480.0f};
  static constexpr float StickRadius = 100.0f;

  void SetUp() override {
    UiFixture::SetUp();
    LoadScene([this](engine::Scene& scene) {
      events = &scene.CreateObject("EventManager").AddComponent<game::EventManager>();
      sound = &scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
      sound->Sounds = game::SoundLibrary::Sounds();
      auto& canvas = MakeCanvas(scene);
      auto& area = Box(canvas, "Joystick", 0, 0, 0, 0);
      area.Stretch();
      stick = &area.Object().AddComponent<engine::Joystick>();
      stick->Radius = StickRadius;
      camera = &scene.CreateObject("Camera");
      LookFrom({0.0f, 17.0f, 13.0f});
      camera->AddComponent<engine::Camera>();
      player = &game::BuildFarmer(scene, nullptr, glm::vec3(0.0f), 6.0f, stick);
      player->_canMove = true;
    });
  }

  // Puts the camera at `offset` from the origin, looking at it. Straight down, the screen's top is
  // +x, the one choice whose forward comes out exactly (0, -1, 0) in floats.
  void LookFrom(glm::vec3 offset) {
    camera->LocalPosition = offset;
    const glm::vec3 up = offset.x == 0.0f && offset.z == 0.0f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    camera->LocalRotation = glm::quatLookAt(glm::normalize(-offset), up);
  }

  // The finger goes down at the centre and pushes by `push` radii (y up); `frames` frames run.
  void Press(glm::vec2 push, int frames) {
    In().QueuePointer(engine::PointerPhase::Down, Centre.x, Centre.y);
    Push(push, frames);
  }
  void Push(glm::vec2 push, int frames) {
    const glm::vec2 at = Centre + glm::vec2(push.x, -push.y) * StickRadius;
    In().QueuePointer(engine::PointerPhase::Move, at.x, at.y);
    Frames(frames);
  }
  void Lift(int frames = 1) {
    In().QueuePointer(engine::PointerPhase::Up, Centre.x, Centre.y);
    Frames(frames);
  }

  engine::Rigidbody& Body() { return *player->Object().GetComponent<engine::Rigidbody>(); }
  glm::vec3 Velocity() { return Body().Velocity(); }
  int Footsteps() const { return sound->PlayedCount(game::SoundEnum::Walk); }

  game::EventManager* events = nullptr;
  game::SoundManager* sound = nullptr;
  engine::Joystick* stick = nullptr;
  engine::SceneObject* camera = nullptr;
  game::PlayerController* player = nullptr;
};

} // namespace testing_support
